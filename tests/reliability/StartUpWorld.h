#pragma once
// StartUpWorld: the part of the main scene that reads what a previous run left behind - the
// translation store with its downloader, the sound owner and the progress registry (four
// categories of two levels) - over whatever preferences store and folders a reliability test
// hands it, started by Game itself: the stored or device language chosen before the first frame,
// the record applied at the end of it. It counts DataLoaded and LanguageChanged, and captures
// the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/events/Connection.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/translations/I18n.h"

namespace kq_reliability {

inline std::string SourcePath(const std::string& relative) {
    return std::string(KQ_SOURCE_DIR) + "/" + relative;
}

// The four-row table of the fixtures ("Menu_Play" -> "Play", "Graj", "Jugar", ...).
inline std::string FixtureTable() {
    return engine::Files::ReadText(SourcePath("tests/fixtures/game/translations/offlineData.json"))
        .value_or("");
}

struct StartUpServices {
    std::shared_ptr<engine::Prefs> prefs;
    std::string assetsFolder;
    std::string dataFolder;
    std::shared_ptr<engine::Http> http;          // may be null
    std::shared_ptr<engine::Settings> settings;  // may be null
    int deviceLanguage = 10;
    Vendra::Translations::I18n::DataSource source = Vendra::Translations::I18n::DataSource::Offline;
};

class StartUpWorld {
public:
    static constexpr int kCategories = 4;
    static constexpr int kLevels = 2;

    explicit StartUpWorld(StartUpServices services)
        : m_http(services.http),
          m_world(engine::Services{MakePlatform(services)}),
          m_driver(m_world) {
        auto root = std::make_unique<engine::Node>("Game");
        root->AddComponent<Vendra::Game>();
        m_i18n = &root->AddComponent<Vendra::Translations::I18n>();
        m_i18n->SetTranslationsSource(services.source);
        m_downloader = &root->CreateChild("Downloader")
                            .AddComponent<Vendra::Plugins::SheetDownloader::Downloader>();
        m_audio = &root->AddComponent<Vendra::Audios::Audio>();
        engine::Node& registryNode = root->CreateChild("Registry");
        m_registry = &registryNode.AddComponent<Vendra::Data::ScenesDataBase>();
        for (int c = 0; c < kCategories; ++c) {
            const auto type = static_cast<Vendra::Data::ECategoryMenu>(c);
            engine::Node& categoryNode =
                registryNode.CreateChild(Vendra::Data::CategoryName(type) + "Data");
            auto& category = categoryNode.AddComponent<Vendra::Data::CategoryOwner>();
            category.Type = type;
            for (int l = 0; l < kLevels; ++l) {
                auto& level = categoryNode.CreateChild("Scene" + std::to_string(l))
                                  .AddComponent<Vendra::Data::LevelOwner>();
                level.TranslationKey = "Menu_Play";
                category.Levels.emplace_back(&level);
            }
            m_registry->CategoriesData.emplace_back(&category);
        }
        m_heard += m_registry->DataLoaded().Subscribe([this] { ++m_dataLoaded; });
        m_heard += m_i18n->LanguageChanged().Subscribe([this] { ++m_languageChanges; });
        m_world.AddRoot(std::move(root));
    }
    StartUpWorld(const StartUpWorld&) = delete;
    StartUpWorld& operator=(const StartUpWorld&) = delete;

    // Frames as the app runs them: the HTTP client is polled, then the world steps.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (m_http) {
                m_http->Update();
            }
            m_driver.RunFrames(1);
        }
    }

    Vendra::Translations::I18n& Store() { return *m_i18n; }
    Vendra::Plugins::SheetDownloader::Downloader& Downloader() { return *m_downloader; }
    Vendra::Audios::Audio& Sound() { return *m_audio; }
    Vendra::Data::ScenesDataBase& Registry() { return *m_registry; }
    engine::Platform& Platform() { return m_world.GetServices().platform; }
    Vendra::Data::LevelOwner& Level(int category, int level) {
        return *m_registry->CategoriesData[static_cast<size_t>(category)]
                    ->Levels[static_cast<size_t>(level)];
    }
    // "S"/"-" for success and "F"/"-" for favourite per level, categories separated by "|".
    std::string Flags() {
        std::string text;
        for (int c = 0; c < kCategories; ++c) {
            text += c == 0 ? "" : "|";
            for (int l = 0; l < kLevels; ++l) {
                text += std::string(Level(c, l).Success() ? "S" : "-") +
                        (Level(c, l).IsFavorite() ? "F" : "-");
            }
        }
        return text;
    }
    int DataLoadedCount() const { return m_dataLoaded; }
    int LanguageChanges() const { return m_languageChanges; }
    engine::ScopedLogCapture& Log() { return m_log; }
    // True when an error line holding `fragment` was written.
    bool LoggedError(const std::string& fragment) {
        for (const auto& entry : m_log.Sink().Entries()) {
            if (entry.level == engine::LogLevel::Error &&
                entry.line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    static engine::Platform MakePlatform(const StartUpServices& services) {
        engine::Platform platform;
        platform.prefs = services.prefs;
        auto device = std::make_shared<engine::FakeDevice>();
        device->SetSystemLanguage(services.deviceLanguage);
        platform.device = device;
        platform.files =
            std::make_shared<engine::Files>(services.assetsFolder, services.dataFolder);
        platform.http = services.http;
        platform.settings = services.settings;
        return platform;
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::Http> m_http;
    engine::World m_world;
    engine::FixedStepDriver m_driver;
    Vendra::Translations::I18n* m_i18n = nullptr;
    Vendra::Plugins::SheetDownloader::Downloader* m_downloader = nullptr;
    Vendra::Audios::Audio* m_audio = nullptr;
    Vendra::Data::ScenesDataBase* m_registry = nullptr;
    int m_dataLoaded = 0;
    int m_languageChanges = 0;
    engine::Connections m_heard;
};

}  // namespace kq_reliability
