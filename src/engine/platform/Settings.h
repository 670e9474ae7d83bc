#pragma once
// Settings: the values the game needs that are neither content nor preferences - the
// application id, the support mail address, the store page the player rates the game on, and the
// spreadsheet (id, service URL, API key) that the translation table is downloaded from. The app
// loads them once at start-up and hands them to the game.
//
// Sources:
//   - <assets>/settings.json: {"applicationId", "supportEmail", "storeUrl", "spreadsheetId",
//     "sheetsBaseUrl", "otlpEndpoint", "otlpBatchSeconds"}. otlpEndpoint is the studio's collector
//     for analytics uploads (an http or https URL; none by default, and anything else means no
//     upload); otlpBatchSeconds how long events gather before they are sent (10 by default, 1 to
//     3600). Missing or broken: an error line, and every value keeps its default. A field that is
//     missing or not a string keeps its default alone; so does a storeUrl that is not an https URL
//     (it is handed to the desktop's URL handler, which opens other schemes differently or not at
//     all).
//   - The API key never comes from the repository or the assets: $KINQUEST_SHEETS_API_KEY when set
//     and not empty, else {"sheetsApiKey": "..."} in $XDG_CONFIG_HOME/kinquest/secrets.json
//     (~/.config when XDG_CONFIG_HOME is unset or not absolute). Without either the key is empty
//     and "sheets API key not configured" is logged.
// No log line ever holds the key, nor an excerpt of a file it may stand in; the key is registered
// with the log as a secret, so that outside text quoting it back is redacted too.
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

class Settings {
public:
    static constexpr const char* kDefaultApplicationId = "com.vendra.kinquest";
    static constexpr const char* kDefaultSupportEmail = "support@kinquest.example";
    static constexpr const char* kDefaultStoreUrl = "https://kinquest.example/";
    static constexpr const char* kDefaultSheetsBaseUrl =
        "https://sheets.googleapis.com/v4/spreadsheets/";
    static constexpr const char* kApiKeyVariable = "KINQUEST_SHEETS_API_KEY";

    // The same environment lookup the language reading takes; tests pass a map.
    using Environment = SystemLanguage::Environment;

    static Settings Load(const std::string& assetsFolder,
                         const Environment& environment = SystemLanguage::ProcessEnvironment);

    // Every value at its default, the key empty.
    Settings() = default;

    const std::string& ApplicationId() const { return m_applicationId; }
    const std::string& SupportEmail() const { return m_supportEmail; }
    const std::string& StoreUrl() const { return m_storeUrl; }
    const std::string& SpreadsheetId() const { return m_spreadsheetId; }
    const std::string& SheetsBaseUrl() const { return m_sheetsBaseUrl; }
    // Empty when not configured.
    const std::string& SheetsApiKey() const { return m_sheetsApiKey; }
    // Empty: no upload.
    const std::string& OtlpEndpoint() const { return m_otlpEndpoint; }
    int OtlpBatchSeconds() const { return m_otlpBatchSeconds; }

private:
    void ReadSettingsFile(const std::string& path);
    void ReadApiKey(const Environment& environment);

    std::string m_applicationId = kDefaultApplicationId;
    std::string m_supportEmail = kDefaultSupportEmail;
    std::string m_storeUrl = kDefaultStoreUrl;
    std::string m_spreadsheetId;
    std::string m_sheetsBaseUrl = kDefaultSheetsBaseUrl;
    std::string m_sheetsApiKey;
    std::string m_otlpEndpoint;
    int m_otlpBatchSeconds = 10;
};

}  // namespace engine
