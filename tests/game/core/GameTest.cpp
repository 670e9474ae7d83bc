// Game: its accessors find each service where the node layout puts it and keep it, and its first
// steps run in order: keep the screen awake, choose and store the language, report the start.
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Audio.h"
#include "game/core/GameCenterManager.h"
#include "game/plugins/screenshot/ScreenshotMaker.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/pro_tips/ProTipManager.h"
#include "game/quick_actions/QuickActionsManager.h"
#include "game/translations/I18n.h"

namespace Vendra {
namespace {

using AnalyticsStuff::AnalyticsManager;

// Notes, at the moment StartApp arrives, what the earlier start-up steps have done.
class StartAppWitness : public engine::FakeAnalytics {
public:
    StartAppWitness(engine::FakeDevice& device, engine::MemoryPrefs& prefs)
        : m_device(device), m_prefs(prefs) {}
    void LogEvent(const std::string& name,
                  const std::vector<engine::AnalyticsParameter>& parameters) override {
        if (name == "StartApp") {
            keptAwakeBefore = m_device.KeptAwake();
            languageStoredBefore = m_prefs.GetInt("CurrentLanguage", -1);
        }
        FakeAnalytics::LogEvent(name, parameters);
    }
    bool keptAwakeBefore = false;
    int languageStoredBefore = -1;

private:
    engine::FakeDevice& m_device;
    engine::MemoryPrefs& m_prefs;
};

class GameTest : public ::testing::Test {
protected:
    GameTest() : m_world(engine::Services{MakePlatform()}) {
        AnalyticsManager::ResetForTests();
        m_device->SetSystemLanguage(engine::SystemLanguage::kSpanish);
    }
    ~GameTest() override { AnalyticsManager::ResetForTests(); }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.customAnalytics = m_analytics;
        platform.sdkAnalytics = m_analytics;
        return platform;
    }

    // Game + I18n (with its Downloader below) on one node; the other services below it.
    Game& BuildGame(bool withServices = true) {
        auto root = std::make_unique<engine::Node>("Game");
        Game& game = root->AddComponent<Game>();
        root->AddComponent<Translations::I18n>();
        root->CreateChild("Downloader").AddComponent<Plugins::SheetDownloader::Downloader>();
        if (withServices) {
            engine::Node& services = root->CreateChild("Services");
            services.AddComponent<Audios::Audio>();
            services.CreateChild("Tips").AddComponent<Translations::ProTipManager>();
            services.AddComponent<GameCenter::GameCenterManager>();
        }
        m_root = &m_world.AddRoot(std::move(root));
        return game;
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<StartAppWitness> m_analytics =
        std::make_shared<StartAppWitness>(*m_device, *m_prefs);
    engine::World m_world;
    engine::Node* m_root = nullptr;
};

TEST_F(GameTest, AccessorsFindEachServiceWhereTheLayoutPutsIt) {
    Game& game = BuildGame();
    ASSERT_EQ(Game::Instance(), &game);
    EXPECT_EQ(game.I18n(), m_root->GetComponent<Translations::I18n>());
    EXPECT_EQ(game.Audio(), m_root->GetComponentInChildren<Audios::Audio>());
    EXPECT_EQ(game.ProTipsManager(), m_root->GetComponentInChildren<Translations::ProTipManager>());
    EXPECT_EQ(game.GameCenterManager(),
              m_root->GetComponentInChildren<GameCenter::GameCenterManager>());
    EXPECT_NE(game.Audio(), nullptr);
    EXPECT_EQ(game.Scenes(), nullptr) << "the level loader is a content reference only";
}

TEST_F(GameTest, AMissedLookupIsTriedAgainAndAFoundOneIsKept) {
    Game& game = BuildGame(/*withServices=*/false);
    EXPECT_EQ(game.Audio(), nullptr);

    engine::Node& late = m_root->CreateChild("LateServices");
    Audios::Audio& audio = late.AddComponent<Audios::Audio>();
    EXPECT_EQ(game.Audio(), &audio);

    // A second Audio placed before the first one in the tree does not replace the kept one.
    auto earlier = std::make_unique<engine::Node>("Earlier");
    earlier->AddComponent<Audios::Audio>();
    m_root->AddChild(std::move(earlier), 0);
    EXPECT_EQ(game.Audio(), &audio);
}

TEST_F(GameTest, ThePlainServicesAreMadeOnceAndKeptForTheRun) {
    Game& game = BuildGame();
    Plugins::ScreenshotMaker& screenshots = game.ScreenshotMaker();
    KinQuest::QuickActions::QuickActionsManager& shortcuts = game.QuickActions();
    EXPECT_EQ(&game.ScreenshotMaker(), &screenshots);
    EXPECT_EQ(&game.QuickActions(), &shortcuts);
}

TEST_F(GameTest, AnI18nBelowGamesNodeIsNotGamesOwn) {
    auto root = std::make_unique<engine::Node>("Game");
    Game& game = root->AddComponent<Game>();
    root->CreateChild("Child").AddComponent<Translations::I18n>();
    m_world.AddRoot(std::move(root));
    EXPECT_EQ(game.I18n(), nullptr);
}

TEST_F(GameTest, FirstStepsRunInOrderBeforeTheFirstFrame) {
    AnalyticsManager::Initialize(m_world.GetServices().platform);
    BuildGame();
    engine::FixedStepDriver(m_world).RunFrames(1);

    ASSERT_EQ(m_analytics->Events().size(), 2u) << "StartApp to each of the two services";
    EXPECT_EQ(m_analytics->Events()[0].name, "StartApp");
    EXPECT_TRUE(m_analytics->keptAwakeBefore);
    EXPECT_EQ(m_analytics->languageStoredBefore, engine::SystemLanguage::kSpanish);
}

TEST_F(GameTest, QuittingReportsTheEndToBothServices) {
    AnalyticsManager::Initialize(m_world.GetServices().platform);
    BuildGame();
    engine::FixedStepDriver(m_world).RunFrames(1);
    m_analytics->ClearEvents();

    m_world.NotifyApplicationQuit();
    ASSERT_EQ(m_analytics->Events().size(), 2u);
    EXPECT_EQ(m_analytics->Events()[0].name, "CloseApp");
    EXPECT_EQ(m_analytics->Events()[1].name, "Close App");
}

TEST_F(GameTest, ExitGameAsksThePlatformToQuit) {
    BuildGame().ExitGame();
    EXPECT_TRUE(m_device->QuitRequested());
}

TEST_F(GameTest, WithoutATranslationStoreStartUpGoesOn) {
    AnalyticsManager::Initialize(m_world.GetServices().platform);
    auto root = std::make_unique<engine::Node>("Game");
    root->AddComponent<Game>();
    m_world.AddRoot(std::move(root));
    engine::FixedStepDriver(m_world).RunFrames(1);
    EXPECT_TRUE(m_device->KeptAwake());
    EXPECT_EQ(m_analytics->Events().size(), 2u);
}

}  // namespace
}  // namespace Vendra
