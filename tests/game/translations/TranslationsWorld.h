#pragma once
// TranslationsWorld: the part of the main scene the translation tests need — a "Game" node with
// the translation store and its downloader below it (and Game itself when asked), on fake
// platform services, with the packaged table copied from the fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/events/Connection.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/FakeHttp.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "fixtures/ScratchFolder.h"
#include "game/core/Game.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/sheet_downloader/SheetDocuments.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations::testing {

inline std::string FixturePath(const std::string& name) {
    return std::string(KQ_SOURCE_DIR) + "/tests/fixtures/game/translations/" + name;
}

// The packaged table of the fixtures, as its lookups read.
inline constexpr int kEnglish = I18n::kEnglish;
inline constexpr int kPolish = I18n::kPolish;
inline constexpr int kSpanish = I18n::kSpanish;
inline constexpr int kGerman = I18n::kGerman;
inline constexpr int kFrench = I18n::kFrench;
inline constexpr int kUkrainian = I18n::kUkrainian;
inline constexpr int kDutch = 9;  // a device language the game has no texts for

class TranslationsWorld {
public:
    // Where the live sheet is asked for; FakeHttp answers what a test scripts for this prefix.
    static constexpr const char* kSheetsUrl = "https://sheets.test/v4/spreadsheets/";

    enum class WithGame { No, Yes };

    explicit TranslationsWorld(WithGame withGame = WithGame::No)
        : m_world(engine::Services{MakePlatform()}),
          m_driver(m_world),
          m_gameNode(m_world.AddRoot(BuildGameNode(withGame))),
          m_i18n(*m_gameNode.GetComponent<I18n>()),
          m_downloader(*m_gameNode.GetComponentInChildren<Plugins::SheetDownloader::Downloader>()) {
        m_languageChanged = m_i18n.LanguageChanged().Subscribe([this] { ++m_languageChanges; });
        UsePackagedTable(*engine::Files::ReadText(FixturePath("offlineData.json")));
    }
    TranslationsWorld(const TranslationsWorld&) = delete;
    TranslationsWorld& operator=(const TranslationsWorld&) = delete;

    void UsePackagedTable(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteTextAtomic(m_folder / "assets/offlineData.json", text));
    }
    void RemovePackagedTable() { std::remove((m_folder / "assets/offlineData.json").c_str()); }

    // One frame as the app runs it: the HTTP client is polled, then the world steps.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_http->Update();
            m_driver.RunFrames(1);
        }
    }
    void RunSeconds(double seconds) { m_driver.RunSeconds(seconds); }
    // Enough frames for any load of these tests to complete.
    void FinishLoads() { RunFrames(4); }

    engine::World& World() { return m_world; }
    engine::Node& GameNode() { return m_gameNode; }
    I18n& Store() { return m_i18n; }
    Plugins::SheetDownloader::Downloader& Downloader() { return m_downloader; }
    engine::MemoryPrefs& Prefs() { return *m_prefs; }
    engine::FakeDevice& Device() { return *m_device; }
    engine::FakeHttp& Http() { return *m_http; }
    const engine::ScratchFolder& Folder() const { return m_folder; }
    engine::ScopedLogCapture& Log() { return m_log; }
    int LanguageChanges() const { return m_languageChanges; }
    // LanguageChanged is an Event of the store; the counter subscribes under this key.
    const void* Key() const { return this; }

private:
    engine::Platform MakePlatform() {
        EXPECT_TRUE(engine::Files::EnsureFolder(m_folder / "assets"));
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.files = std::make_shared<engine::Files>(m_folder / "assets", m_folder / "data");
        platform.http = m_http;
        platform.settings = Plugins::SheetDownloader::testing::SheetSettings(m_folder, kSheetsUrl);
        return platform;
    }

    static std::unique_ptr<engine::Node> BuildGameNode(WithGame withGame) {
        auto node = std::make_unique<engine::Node>("Game");
        if (withGame == WithGame::Yes) {
            node->AddComponent<Game>();
        }
        node->AddComponent<I18n>();
        // Six columns, as the game's main scene sets it.
        node->CreateChild("Downloader")
            .AddComponent<Plugins::SheetDownloader::Downloader>()
            .SetSupportedLanguages(6);
        return node;
    }

    engine::ScopedLogCapture m_log;
    engine::ScratchFolder m_folder;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::FakeHttp> m_http = std::make_shared<engine::FakeHttp>();
    engine::World m_world;
    engine::FixedStepDriver m_driver;
    engine::Node& m_gameNode;
    I18n& m_i18n;
    Plugins::SheetDownloader::Downloader& m_downloader;
    int m_languageChanges = 0;
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::Translations::testing
