#include "engine/platform/Settings.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Parses without exceptions. A parse error's own text quotes the bytes it stopped at, which may be
// a key, so failures are reported without it.
std::optional<Json> ParseObject(const std::string& text) {
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

void ReadStringField(const Json& settings, const char* name, const std::string& path,
                     std::string& target) {
    const auto field = settings.find(name);
    if (field == settings.end()) {
        return;
    }
    if (!field->is_string()) {
        Log::Warning("[Settings] " + std::string(name) + " in " + path +
                     " is not a string; using the default");
        return;
    }
    target = field->get<std::string>();
}

// "https://" and a host, nothing a handler could read as more than one argument or an option.
bool IsHttpsUrl(const std::string& url) {
    constexpr std::string_view kScheme = "https://";
    if (!url.starts_with(kScheme) || url.size() == kScheme.size()) {
        return false;
    }
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ConfigHome(const Settings::Environment& environment) {
    if (std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
        configHome && configHome->starts_with('/')) {
        return *configHome;
    }
    if (std::optional<std::string> home = environment("HOME"); home && !home->empty()) {
        return Files::JoinPath(*home, ".config");
    }
    return std::nullopt;
}

bool IsHttpUrl(const std::string& url) {
    return (url.starts_with("http://") && url.size() > 7) ||
           (url.starts_with("https://") && url.size() > 8);
}

void ReadOtlpFields(const Json& settings, const std::string& path, std::string& endpointOut,
                    int& batchSecondsOut) {
    std::string endpoint;
    ReadStringField(settings, "otlpEndpoint", path, endpoint);
    if (!endpoint.empty() && !IsHttpUrl(endpoint)) {
        Log::Warning("[Settings] otlpEndpoint in " + path +
                     " is not an http or https URL; analytics are not uploaded");
        endpoint.clear();
    }
    endpointOut = endpoint;
    if (const auto seconds = settings.find("otlpBatchSeconds"); seconds != settings.end()) {
        if (seconds->is_number_integer() && *seconds >= 1 && *seconds <= 3600) {
            batchSecondsOut = seconds->get<int>();
        } else {
            Log::Warning("[Settings] otlpBatchSeconds in " + path +
                         " is not a whole number from 1 to 3600; using the default");
        }
    }
}

}  // namespace

Settings Settings::Load(const std::string& assetsFolder, const Environment& environment) {
    Settings settings;
    settings.ReadSettingsFile(Files::JoinPath(assetsFolder, "settings.json"));
    settings.ReadApiKey(environment ? environment
                                    : Environment(SystemLanguage::ProcessEnvironment));
    // Registered before anything can quote it back: see Log's note on secrets.
    Log::AddSecret(settings.m_sheetsApiKey);
    return settings;
}

void Settings::ReadSettingsFile(const std::string& path) {
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        Log::Error("[Settings] cannot read " + path + "; using the default settings");
        return;
    }
    const std::optional<Json> settings = ParseObject(*text);
    if (!settings) {
        Log::Error("[Settings] " + path +
                   " is not a valid JSON object; using the default settings");
        return;
    }
    ReadStringField(*settings, "applicationId", path, m_applicationId);
    ReadStringField(*settings, "supportEmail", path, m_supportEmail);
    std::string storeUrl = m_storeUrl;
    ReadStringField(*settings, "storeUrl", path, storeUrl);
    if (IsHttpsUrl(storeUrl)) {
        m_storeUrl = storeUrl;
    } else {
        Log::Warning("[Settings] storeUrl in " + path + " is not an https URL; using " +
                     kDefaultStoreUrl);
    }
    ReadStringField(*settings, "spreadsheetId", path, m_spreadsheetId);
    ReadStringField(*settings, "sheetsBaseUrl", path, m_sheetsBaseUrl);
    ReadOtlpFields(*settings, path, m_otlpEndpoint, m_otlpBatchSeconds);
    if (settings->contains("sheetsApiKey")) {
        Log::Warning("[Settings] " + path +
                     " holds a sheetsApiKey; it is ignored - keep the key in $" + kApiKeyVariable +
                     " or the secrets file, out of the repository");
    }
}

void Settings::ReadApiKey(const Environment& environment) {
    if (std::optional<std::string> key = environment(kApiKeyVariable); key && !key->empty()) {
        m_sheetsApiKey = *key;
        return;
    }
    if (std::optional<std::string> configHome = ConfigHome(environment)) {
        const std::string path = Files::JoinPath(*configHome, "kinquest/secrets.json");
        if (const std::optional<std::string> text = Files::ReadText(path)) {
            const std::optional<Json> secrets = ParseObject(*text);
            if (secrets && secrets->contains("sheetsApiKey") &&
                secrets->at("sheetsApiKey").is_string()) {
                m_sheetsApiKey = secrets->at("sheetsApiKey").get<std::string>();
            } else {
                Log::Warning("[Settings] " + path + " holds no string sheetsApiKey");
            }
        }
    }
    if (m_sheetsApiKey.empty()) {
        Log::Warning("[Settings] sheets API key not configured (set $" +
                     std::string(kApiKeyVariable) +
                     " or sheetsApiKey in <config home>/kinquest/secrets.json)");
    }
}

}  // namespace engine
