#pragma once
// Helpers shared by the table download tests: sheet-shaped documents, a scratch assets folder with
// the settings of a spreadsheet, and a recorder of Downloaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/Connection.h"
#include "engine/platform/FakeEnvironment.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "fixtures/ScratchFolder.h"
#include "game/plugins/sheet_downloader/Downloader.h"

namespace Vendra::Plugins::SheetDownloader::testing {

// A 39-character key like the real ones; no log line may ever hold it.
inline constexpr const char* kApiKey = "AIzaTESTKEYTESTKEYTESTKEYTESTKEY1234567";
inline constexpr const char* kSpreadsheetId = "1AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abcdEF";

// The document the sheet service sends (and the packaged file holds) around `values`, given as
// JSON text.
inline std::string SheetDocument(const std::string& values) {
    return R"({"range":"Translations!A1:D1000","majorDimension":"ROWS","values":)" + values + "}";
}

// Settings as the app would load them from an assets folder, pointing at `baseUrl`.
inline std::shared_ptr<engine::Settings> SheetSettings(const engine::ScratchFolder& folder,
                                                       const std::string& baseUrl) {
    const std::string settingsFolder = folder / "settings";
    EXPECT_TRUE(engine::Files::EnsureFolder(settingsFolder));
    EXPECT_TRUE(engine::Files::WriteTextAtomic(
        settingsFolder + "/settings.json", R"({"spreadsheetId":")" + std::string(kSpreadsheetId) +
                                               R"(","sheetsBaseUrl":")" + baseUrl + R"("})"));
    return std::make_shared<engine::Settings>(engine::Settings::Load(
        settingsFolder, engine::EnvironmentOf({{engine::Settings::kApiKeyVariable, kApiKey}})));
}

// What one Downloaded carried.
struct Received {
    bool success;
    Downloader::Table table;
    std::string error;
};

// Subscribes to a downloader's Downloaded for its lifetime and keeps what arrives.
class DownloadRecorder {
public:
    explicit DownloadRecorder(Downloader& downloader)
        : m_downloaded(
              downloader.Downloaded().Subscribe([this](const Downloader::DownloadResult& result) {
                  m_received.push_back({result.Success(), result.Dictionary(), result.Error()});
              })) {}
    DownloadRecorder(const DownloadRecorder&) = delete;
    DownloadRecorder& operator=(const DownloadRecorder&) = delete;

    const std::vector<Received>& All() const { return m_received; }

private:
    std::vector<Received> m_received;
    engine::Connection m_downloaded;
};

}  // namespace Vendra::Plugins::SheetDownloader::testing
