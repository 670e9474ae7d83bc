// The settings panel: which controls each window type shows, the sound and music toggles with
// their pictures, the language preview on the panel's own texts and its commit on every way out,
// the escape stack, and reset progress.
#include "engine/events/Connection.h"
#include "game/ui/UISettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/core/BackKey.h"
#include "game/core/MyInput.h"
#include "game/quick_actions/MenusWorld.h"
#include "game/scenes/LevelTestWorld.h"
#include "game/ui/UILanguageLabel.h"

namespace Vendra::UI {
namespace {

using Vendra::testing::MenusWorld;

constexpr int kEnglish = 10;
constexpr int kPolish = 27;
constexpr int kSpanish = 34;
constexpr int kGerman = 15;
constexpr int kFrench = 14;
constexpr int kUkrainian = 38;

class UISettingsTest : public ::testing::Test {
protected:
    UISettingsTest() {
        m_languageChanged =
            m_world.Store().LanguageChanged().Subscribe([this] { ++m_languageChanges; });
        m_world.StartUp();
        m_world.RunSeconds(2.2);  // the first table's texts have faded in
    }

    UISettings& Panel() { return m_world.Get<UISettings>("UI/Settings"); }
    engine::Node& PanelNode() { return *m_world.Find("UI/Settings"); }
    UILanguageLabel& Label() { return m_world.Get<UILanguageLabel>("UI/Settings/Language"); }
    std::string TextOf(const std::string& path) {
        return m_world.Get<engine::Text>(path).GetText();
    }
    void Press(const char* arrow) {
        m_world.Get<engine::Button>(std::string("UI/Settings/Language/") + arrow).Press();
    }
    // The picture file a toggle shows: "on.svg" (Enabled) or "off.svg" (Disabled).
    std::string Picture(const char* toggle) {
        const auto& sprite =
            m_world.Get<engine::Image>(std::string("UI/Settings/") + toggle).SpriteAssetRef();
        return sprite ? sprite->Path() : "none";
    }
    void OpenAndSettle(ESettingsWindowType type) {
        Panel().Open(type);
        m_world.RunSeconds(0.6);
    }

    MenusWorld m_world;
    int m_languageChanges = 0;
    engine::Connection m_languageChanged;
};

TEST_F(UISettingsTest, EachWindowTypeShowsItsOwnControls) {
    struct Case {
        ESettingsWindowType type;
        bool restart;
        bool reset;
        bool language;
    };
    const Case cases[] = {{ESettingsWindowType::MainMenu, false, true, true},
                          {ESettingsWindowType::Playmode, true, false, false}};
    for (const Case& c : cases) {
        OpenAndSettle(c.type);
        EXPECT_TRUE(PanelNode().ActiveSelf());
        EXPECT_EQ(m_world.Find("UI/Settings/Restart")->ActiveSelf(), c.restart);
        EXPECT_EQ(m_world.Find("UI/Settings/Reset")->ActiveSelf(), c.reset);
        EXPECT_EQ(m_world.Find("UI/Settings/Language")->ActiveSelf(), c.language);
        Panel().Hide();
        m_world.RunSeconds(0.6);
        EXPECT_FALSE(PanelNode().ActiveSelf());
    }
}

TEST_F(UISettingsTest, GrowsOutOfTheSettingsButtonAndShrinksBackIntoIt) {
    const engine::Vector3 button = m_world.Find("UI/SettingsButton")->WorldPosition();
    EXPECT_FALSE(PanelNode().ActiveSelf());
    Panel().OpenFromMainMenu();
    EXPECT_EQ(PanelNode().WorldPosition(), button);
    EXPECT_TRUE(m_world.Find("UI/Blur")->ActiveSelf());
    m_world.RunSeconds(0.6);
    EXPECT_EQ(PanelNode().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(PanelNode().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    Panel().Hide();
    m_world.RunSeconds(0.25);
    EXPECT_TRUE(PanelNode().ActiveSelf());
    m_world.RunSeconds(0.35);
    EXPECT_FALSE(PanelNode().ActiveSelf());
    EXPECT_FALSE(m_world.Find("UI/Blur")->ActiveSelf());
    EXPECT_EQ(PanelNode().LocalScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(PanelNode().WorldPosition(), button);
}

TEST_F(UISettingsTest, TogglesShowTheMutedFlagAndOnlyMutingClicks) {
    EXPECT_EQ(Picture("Sound"), "off.svg") << "first start: both channels audible";
    EXPECT_EQ(Picture("Music"), "off.svg");
    OpenAndSettle(ESettingsWindowType::MainMenu);

    struct Step {
        std::function<void(UISettings&)> toggle;
        const char* key;
        const char* stored;
        const char* toggleName;
        const char* picture;
        int clicks;
    };
    const Step steps[] = {
        {&UISettings::ToggleSound, "soundMutedKey", "true", "Sound", "on.svg", 1},
        {&UISettings::ToggleSound, "soundMutedKey", "false", "Sound", "off.svg", 0},
        {&UISettings::ToggleMusic, "musicMutedKey", "true", "Music", "on.svg", 1},
        {&UISettings::ToggleMusic, "musicMutedKey", "false", "Music", "off.svg", 1},
    };
    for (const Step& step : steps) {
        const int clicks = m_world.Clicks();
        step.toggle(Panel());
        EXPECT_EQ(m_world.Prefs().GetString(step.key), step.stored) << step.key;
        EXPECT_EQ(Picture(step.toggleName), step.picture) << step.key << " " << step.stored;
        EXPECT_EQ(m_world.Clicks() - clicks, step.clicks) << step.key << " " << step.stored;
    }
}

TEST_F(UISettingsTest, MutingMusicFadesTheSoundtrackOut) {
    auto& soundtrack = m_world.Get<engine::AudioSource>("Game/Audio/Soundtrack");
    ASSERT_FLOAT_EQ(soundtrack.Volume(), 1.0f);
    OpenAndSettle(ESettingsWindowType::Playmode);
    Panel().ToggleMusic();
    m_world.RunSeconds(0.25);
    EXPECT_GT(soundtrack.Volume(), 0.0f);
    EXPECT_LT(soundtrack.Volume(), 1.0f);
    m_world.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(soundtrack.Volume(), 0.0f);
}

TEST_F(UISettingsTest, StepsPreviewOnlyThePanelsTextsAndWrapBothWays) {
    OpenAndSettle(ESettingsWindowType::MainMenu);
    struct Step {
        const char* arrow;
        int language;
        const char* title;
        const char* name;
    };
    const Step steps[] = {{"Next", kPolish, "Ustawienia", "Polski"},
                          {"Next", kSpanish, "Ajustes", "Espanol"},
                          {"Next", kGerman, "Einstellungen", "Deutsch"},
                          {"Next", kFrench, "Paramètres", "Français"},
                          {"Next", kUkrainian, "Налаштування", "Українська"},
                          {"Next", kEnglish, "Settings", "English"},
                          {"Prev", kUkrainian, "Налаштування", "Українська"}};
    for (const Step& step : steps) {
        Press(step.arrow);
        EXPECT_EQ(Label().LanguageOnShow(), step.language);
        EXPECT_EQ(TextOf("UI/Settings/Title"), step.title);
        EXPECT_EQ(TextOf("UI/Settings/Language/Name"), step.name);
        EXPECT_EQ(TextOf("Elsewhere"), "Settings") << "texts outside the panel keep the language";
        EXPECT_EQ(m_world.Store().CurrentLanguage(), kEnglish);
    }
}

TEST_F(UISettingsTest, SteppingBackToTheCurrentLanguageCommitsAndReloadsNothing) {
    OpenAndSettle(ESettingsWindowType::MainMenu);
    const int changes = m_languageChanges;
    m_world.Prefs().ClearWrites();
    Press("Next");
    Press("Prev");
    Panel().Hide();
    m_world.RunSeconds(1.0);
    EXPECT_EQ(m_languageChanges, changes);
    EXPECT_TRUE(m_world.Prefs().Writes().empty());
    EXPECT_EQ(m_world.Store().CurrentLanguage(), kEnglish);
}

TEST_F(UISettingsTest, EveryWayOutClosesThePanelPopsItsBackActionAndCommitsThePreview) {
    struct Road {
        const char* name;
        std::function<void(UISettings&)> leave;
    };
    const Road roads[] = {
        {"close control", &UISettings::Hide},
        {"back key", [](UISettings&) { BackKey::Press(); }},
        {"reset progress", &UISettings::ResetProgress},
        {"restart", &UISettings::RestartCurrentLevel},
        {"back to menu", &UISettings::BackToMainMenu},
    };
    int language = kEnglish;
    for (const Road& road : roads) {
        const size_t actions = MyInput::EscapeActionCount();
        OpenAndSettle(ESettingsWindowType::MainMenu);
        EXPECT_EQ(MyInput::EscapeActionCount(), actions + 1) << road.name;
        Press("Next");
        language = Label().LanguageOnShow();
        const int clicks = m_world.Clicks();
        road.leave(Panel());
        m_world.RunSeconds(0.6);
        EXPECT_FALSE(PanelNode().ActiveSelf()) << road.name;
        // The panel's action is gone; the one on top now is the main menu's, pushed again when
        // the committed language's table restarted the menus.
        EXPECT_EQ(MyInput::EscapeActionCount(), actions + 1) << road.name;
        EXPECT_GE(m_world.Clicks(), clicks + 1) << road.name;
        EXPECT_EQ(m_world.Store().CurrentLanguage(), language) << road.name;
        EXPECT_EQ(m_world.Prefs().GetInt("CurrentLanguage"), language) << road.name;
    }
    // The committed language reaches the whole game once its table is in and the texts faded.
    m_world.RunSeconds(2.2);
    const std::map<int, std::string> titles = {
        {kEnglish, "Settings"},     {kPolish, "Ustawienia"}, {kSpanish, "Ajustes"},
        {kGerman, "Einstellungen"}, {kFrench, "Paramètres"}, {kUkrainian, "Налаштування"}};
    EXPECT_EQ(TextOf("Elsewhere"), titles.at(language));
}

TEST_F(UISettingsTest, ResetProgressClearsEveryMarkAtOnceAndKeepsTheOtherSettings) {
    m_world.Category(0).Levels[0]->SetLevelStatus(true, true);
    m_world.Category(1).Levels[1]->SetLevelStatus(true, false);
    ASSERT_TRUE(m_world.Prefs().HasKey("KQData"));
    m_world.Prefs().SetInt("Feedback_completed_count", 5);
    m_world.Prefs().SetString("Feedback_data", "{}");
    Panel().ToggleSound();

    OpenAndSettle(ESettingsWindowType::MainMenu);
    Panel().ResetProgress();
    EXPECT_FALSE(m_world.Prefs().HasKey("KQData"));
    for (int c = 0; c < 4; ++c) {
        for (const auto& level : m_world.Category(c).Levels) {
            EXPECT_FALSE(level->Success());
            EXPECT_FALSE(level->IsFavorite());
        }
    }
    EXPECT_EQ(m_world.Prefs().GetInt("Feedback_completed_count"), 5);
    EXPECT_TRUE(m_world.Prefs().HasKey("Feedback_data"));
    EXPECT_EQ(m_world.Prefs().GetString("soundMutedKey"), "true");
    m_world.RunSeconds(0.6);
    EXPECT_FALSE(PanelNode().ActiveSelf());
}

TEST(UILanguageLabelTest, TheArrowsWaitForTheFirstTableAndStartFromTheStoresLanguage) {
    MenusWorld world;
    world.Device().SetSystemLanguage(kSpanish);
    auto& label = world.Get<UILanguageLabel>("UI/Settings/Language");
    int previews = 0;
    const engine::Connection previewed =
        label.LanguagePreview().Subscribe([&previews](int) { ++previews; });
    world.Get<engine::Button>("UI/Settings/Language/Next").Press();
    EXPECT_EQ(previews, 0);

    world.StartUp();
    world.Get<UISettings>("UI/Settings").OpenFromMainMenu();
    ASSERT_EQ(world.Store().CurrentLanguage(), kSpanish);
    EXPECT_EQ(label.LanguageOnShow(), kSpanish);
    world.Get<engine::Button>("UI/Settings/Language/Next").Press();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(label.LanguageOnShow(), kGerman) << "next after Spanish is German";
}

// The panel opened in a running scene, over the level loader's test world.
class UISettingsInSceneTest : public ::testing::Test {
protected:
    UISettingsInSceneTest() {
        const char* panel = R"({"name": "Panel", "children": [
            {"name": "SettingsButton", "position": [-800, 450]},
            {"name": "Settings", "components": [{"type": "UISettings", "fields": {
                "m_settingsButton": {"ref": "SettingsButton"},
                "m_restartSceneButton": {"ref": "Settings/Restart"},
                "m_resetProgressButton": {"ref": "Settings/Reset"}}}],
             "children": [{"name": "Restart"}, {"name": "Reset"}]}]})";
        std::optional<engine::Template> tree =
            engine::SceneFile::Parse(panel, "settings-in-scene", engine::AssetResolver());
        EXPECT_TRUE(tree.has_value());
        m_panel = tree ? m_world.world.AddRoot(tree->Instantiate())
                             .Find("Settings")
                             ->GetComponent<UISettings>()
                       : nullptr;
        m_world.driver.RunFrames(1);
    }

    kq_test::LevelTestWorld m_world;
    UISettings* m_panel = nullptr;
};

TEST_F(UISettingsInSceneTest, BackToTheMenuEndsTheSceneAsNotSucceededWithItsFade) {
    ASSERT_NE(m_panel, nullptr);
    const size_t beforeScene = MyInput::EscapeActionCount();
    ASSERT_NE(m_world.Play(), nullptr);
    m_panel->Open(ESettingsWindowType::Playmode);
    m_world.Seconds(0.6);

    m_panel->BackToMainMenu();
    EXPECT_EQ(MyInput::EscapeActionCount(), beforeScene)
        << "the panel's and the scene's back actions are both gone";
    EXPECT_TRUE(m_world.RunUntil([this] { return m_world.Current() == nullptr; }));
    EXPECT_GT(m_world.Cover(), 0.0f) << "the scene ends behind the fade";
    EXPECT_TRUE(m_world.RunUntil([this] { return m_world.ui->MenusVisible(); }));
    EXPECT_FALSE(m_world.Level(kq_test::LevelTestWorld::kScene1).Success());
    EXPECT_EQ(m_world.Saves(), 0);
    m_world.Seconds(0.6);
    EXPECT_FALSE(m_panel->GetNode().ActiveSelf());
}

TEST_F(UISettingsInSceneTest, RestartClosesThePanelAndEntersTheSceneAnew) {
    ASSERT_NE(m_panel, nullptr);
    auto* first = m_world.Play();
    ASSERT_NE(first, nullptr);
    const engine::Ref<Vendra::UI::Scenes::LevelController> firstRef = first;
    m_panel->Open(ESettingsWindowType::Playmode);
    m_world.Seconds(0.6);
    m_panel->RestartCurrentLevel();
    EXPECT_TRUE(m_world.RunUntil(
        [&] { return !firstRef && m_world.Current() != nullptr && m_world.Cover() == 0.0f; }));
    EXPECT_FALSE(m_panel->GetNode().ActiveSelf());
    EXPECT_EQ(m_world.Saves(), 0);
}

}  // namespace
}  // namespace Vendra::UI
