// The whole start-up road from the scene files of tests/fixtures/game/startup: the splash starts
// the analytics check, fades for two seconds and loads the main scene; the main scene's root object
// starts the language and the table load, the registry applies the saved progress (pro tips attach
// before DataLoaded) and the packaged table arrives a few frames later. A listener that subscribes
// in its own first-frame step, as the app-shortcut manager does, must hear both DataLoaded and
// LanguageChanged wherever its node sits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/events/Connection.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/pro_tips/ProTip.h"
#include "game/pro_tips/ProTipManager.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"

namespace Vendra {
namespace {

// Stands where the app-shortcut manager stands: it subscribes to both start-up events in its own
// first-frame step. Its node is the scene's last, so the registry's first-frame step runs before
// its own: the registry must still hold DataLoaded back until it has subscribed.
class StartUpListener : public engine::Component {
public:
    void Start() override {
        m_heard += Data::ScenesDataBase::Instance()->DataLoaded().Subscribe(
            [this] { heard.push_back("DataLoaded"); });
        m_heard += Game::Instance()->I18n()->LanguageChanged().Subscribe(
            [this] { heard.push_back("LanguageChanged"); });
    }
    std::vector<std::string> heard;

private:
    engine::Connections m_heard;
};
KQ_REGISTER_COMPONENT(StartUpListener);

const std::string kFixture = std::string(KQ_SOURCE_DIR) + "/tests/fixtures/game/startup";

class StartUpFromSceneFilesTest : public ::testing::Test {
protected:
    StartUpFromSceneFilesTest() : m_world(engine::Services{MakePlatform()}) {
        AnalyticsStuff::AnalyticsManager::ResetForTests();
        engine::SceneFile::RegisterScene(m_world, 0, "Splash",
                                         m_files->AssetPath("scenes/splash.json"));
        engine::SceneFile::RegisterScene(m_world, 1, "Main",
                                         m_files->AssetPath("scenes/main.json"));
    }
    ~StartUpFromSceneFilesTest() override { AnalyticsStuff::AnalyticsManager::ResetForTests(); }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.files = m_files;
        platform.customAnalytics = m_custom;
        platform.sdkAnalytics = m_sdk;
        return platform;
    }

    // Boots from the splash and runs `seconds` of game time.
    void Boot(double seconds) {
        ASSERT_TRUE(m_world.LoadScene(0));
        m_driver.RunSeconds(seconds);
    }

    // The position of the first log line starting with `prefix`; -1 when there is none.
    long LineOf(const std::string& prefix) const {
        const std::vector<std::string> lines = m_log.Lines();
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(prefix, 0) == 0 || line.find("] " + prefix) != std::string::npos;
        });
        return found == lines.end() ? -1 : static_cast<long>(found - lines.begin());
    }

    Data::LevelOwner& Level(int category, int level) {
        return *Data::ScenesDataBase::Instance()
                    ->CategoriesData[static_cast<size_t>(category)]
                    ->Levels[static_cast<size_t>(level)];
    }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = m_world.ActiveScene()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::Files> m_files = std::make_shared<engine::Files>(kFixture, kFixture);
    std::shared_ptr<engine::FakeAnalytics> m_custom = std::make_shared<engine::FakeAnalytics>();
    std::shared_ptr<engine::FakeAnalytics> m_sdk = std::make_shared<engine::FakeAnalytics>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
};

TEST_F(StartUpFromSceneFilesTest, AFirstStartRunsEveryStepInOrder) {
    Boot(4.0);

    ASSERT_EQ(m_world.ActiveSceneIndex(), 1) << "the main scene has replaced the splash";
    const long analytics = LineOf("Analytics: dependency check started");
    const long startUp = LineOf("Game: main scene start-up");
    const long noSavedGames = LineOf("No saved games");
    const long loaded = LineOf("Load result: True :  : 9");
    ASSERT_GE(analytics, 0);
    EXPECT_LT(analytics, startUp);
    EXPECT_LT(startUp, noSavedGames);
    EXPECT_LT(noSavedGames, loaded);
    EXPECT_EQ(LineOf("[Multilang]"), -1) << "the fixture's table has no bad rows";

    // The analytics check had passed before the main scene started, so StartApp reached both.
    ASSERT_FALSE(m_custom->Events().empty());
    EXPECT_EQ(m_custom->Events().front().name, "StartApp");
    ASSERT_FALSE(m_sdk->Events().empty());
    EXPECT_EQ(m_sdk->Events().front().name, "StartApp");
    EXPECT_TRUE(m_device->KeptAwake());
    EXPECT_EQ(m_prefs->GetInt("CurrentLanguage", 0), 10);

    auto* listener = Find("StartUpListener").GetComponent<StartUpListener>();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"DataLoaded", "LanguageChanged"}));

    // The tips attached in creation order before DataLoaded, and their texts followed the table.
    const auto& tantrumTips = Level(0, 0).AttachedProTips;
    ASSERT_EQ(tantrumTips.size(), 2u);
    EXPECT_EQ(tantrumTips[0]->TextValue, "Name the feeling first.");
    EXPECT_EQ(tantrumTips[1]->TextValue, "Stay close and calm.");
    EXPECT_EQ(Level(1, 0).AttachedProTips.size(), 1u);
    EXPECT_TRUE(Level(0, 1).AttachedProTips.empty());
    EXPECT_EQ(Game::Instance()->ProTipsManager()->ProTips.size(), 3u);
    EXPECT_EQ(Game::Instance()->Scenes(), Find("Scenes").GetComponent<Scene::Scenes>())
        << "the level loader is the content's reference";

    EXPECT_EQ(Level(0, 0).LevelName, "The tantrum");
    EXPECT_EQ(Level(0, 0).OwnerCategory(), Data::ECategoryMenu::HandlingEmotions);
    EXPECT_EQ(Level(2, 0).OwnerCategory(), Data::ECategoryMenu::ResolvingConflicts);
    EXPECT_FALSE(Level(0, 0).Success());

    // The soundtrack plays from the first frame at full volume.
    engine::Node& soundtrack = Find("Game/Audio/Soundtrack");
    EXPECT_TRUE(soundtrack.ActiveSelf());
    EXPECT_FLOAT_EQ(soundtrack.GetComponent<engine::AudioSource>()->Volume(), 1.0f);
}

TEST_F(StartUpFromSceneFilesTest, TheTitleShowsItsKeyThenFadesToItsText) {
    Boot(2.0);
    ASSERT_EQ(m_world.ActiveSceneIndex(), 0) << "the splash still covers the first two seconds";
    for (int frame = 0; frame < 10 && m_world.ActiveSceneIndex() != 1; ++frame) {
        m_driver.RunFrames(1);
    }
    ASSERT_EQ(m_world.ActiveSceneIndex(), 1);
    auto* title = Find("Canvas/Title").GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Menu_Play") << "the table is still empty";

    m_driver.RunSeconds(1.5);
    EXPECT_EQ(title->GetText(), "Play");
    EXPECT_LT(title->GetColor().a, 1.0f) << "fading back in";
    m_driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(title->GetColor().a, 1.0f);
}

TEST_F(StartUpFromSceneFilesTest, ARestartAppliesTheSavedRecordAndTheStoredLanguage) {
    m_prefs->SetString(
        "KQData", R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":true},)"
                  R"({"Id":1,"Success":false,"IsFavorite":false}]},)"
                  R"({"Type":1,"Levels":[{"Id":0,"Success":true,"IsFavorite":false}]}]})");
    m_prefs->SetInt("CurrentLanguage", 27);
    m_prefs->SetString("musicMutedKey", "true");
    Boot(4.0);

    EXPECT_EQ(LineOf("No saved games"), -1);
    EXPECT_GE(LineOf("Load saved data: "), 0);
    EXPECT_TRUE(Level(0, 0).Success());
    EXPECT_TRUE(Level(0, 0).IsFavorite());
    EXPECT_FALSE(Level(0, 1).Success());
    EXPECT_TRUE(Level(1, 0).Success());
    EXPECT_FALSE(Level(2, 0).Success()) << "a category the record does not hold starts clear";
    EXPECT_EQ(Data::ScenesDataBase::Instance()
                  ->GetCategoryOwner(Data::ECategoryMenu::HandlingEmotions)
                  ->GetCompletedScenesCount(),
              1);

    EXPECT_EQ(Level(0, 1).LevelName, "Pora spać");
    EXPECT_EQ(Level(0, 0).AttachedProTips[0]->TextValue, "Najpierw nazwij uczucie.");
    EXPECT_FLOAT_EQ(Find("Game/Audio/Soundtrack").GetComponent<engine::AudioSource>()->Volume(),
                    0.0f);
}

}  // namespace
}  // namespace Vendra
