// The shipped scenes, booted as the game boots them: assets/scenes/splash.json and main.json with
// the real asset database (pictures, sprites, clips, materials, sounds) over fake platform services,
// drawn by the headless software renderer. The tests walk the start-up road and the menus the way
// a player does - taps at a control's centre on the device screen, and the keyboard alone - and
// write pictures of the main menu and a category menu into the build folder (mainscene_*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssetLoaders.h"
#include "engine/ui/UiSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ECategoryMenu.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/I18n.h"
#include "game/ui/CategoryButton.h"
#include "game/ui/CategoryMenu.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SceneButton.h"
#include "game/ui/UIManager.h"

namespace Vendra {
namespace {

using Data::ECategoryMenu;

const std::string kAssets = std::string(KQ_SOURCE_DIR) + "/assets";
const std::vector<std::string> kCategories = {"HandlingEmotions", "EngagingCooperation",
                                              "ResolvingConflicts", "PraiseAndAppreciation"};

class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest() : m_platform(MakePlatform()) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        AnalyticsStuff::AnalyticsManager::ResetForTests();
        engine::AudioBackend::SetCurrent(&m_audio);
        m_device->SetScreenSize(1920, 1080);
        engine::Canvas::SetScreenSize({1920, 1080});
        engine::UiAssetLoaders::Register(m_assets);
        engine::AudioAssetLoaders::Register(m_assets);
        m_renderer = engine::Renderer::CreateHeadless(1920, 1080);
        m_ui = std::make_unique<engine::UiSystem>(m_world, m_renderer.get());
        m_ui->SetAutoDraw(false);
        engine::SceneFile::RegisterScene(m_world, 0, "Splash", kAssets + "/scenes/splash.json",
                                         &m_assets);
        engine::SceneFile::RegisterScene(m_world, 1, "Main", kAssets + "/scenes/main.json",
                                         &m_assets);
    }
    ~MainSceneTest() override {
        m_ui.reset();
        engine::AudioBackend::SetCurrent(nullptr);
        AnalyticsStuff::AnalyticsManager::ResetForTests();
    }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.files = m_files;
        platform.customAnalytics = m_custom;
        platform.sdkAnalytics = m_sdk;
        return platform;
    }

    // From the splash to the main menu at rest: the splash fades for 2 s, the table arrives a few
    // frames into the main scene, the intro plays and the main menu flies in.
    void BootToMainMenu() {
        ASSERT_TRUE(m_world.LoadScene(0));
        m_driver.RunSeconds(8.0);
        ASSERT_EQ(m_world.ActiveSceneIndex(), 1);
        ASSERT_EQ(Menus().CurrentMenu(), Menus().MainMenu.Get());
    }

    engine::Node& Find(const std::string& path) {
        engine::Node* node = m_world.ActiveScene()->Find(path);
        if (node == nullptr) {
            ADD_FAILURE() << "no node " << path;
            static engine::Node missing;
            return missing;
        }
        return *node;
    }
    UI::UIManager& Menus() { return *UI::UIManager::Instance(); }
    Data::CategoryOwner& Category(int index) {
        return *Data::ScenesDataBase::Instance()->CategoriesData[static_cast<size_t>(index)];
    }
    std::string Translate(const std::string& key) {
        return Game::Instance()->I18n()->GetTranslation(key);
    }

    // A press and release without movement at the centre of `node` on the device screen.
    void Tap(engine::Node& node) {
        const engine::Rect box = engine::CanvasSpace::DeviceBounds(node);
        const engine::Vector2 centre{box.x + box.width / 2, box.y + box.height / 2};
        m_ui->Events().PointerDown(centre);
        m_driver.RunFrames(1);
        m_ui->Events().PointerUp(centre);
        m_driver.RunFrames(1);
    }
    // Moves the keyboard focus with Next until `target` has it; false when it never does.
    bool FocusWithKeyboard(const engine::Button& target) {
        for (int presses = 0; presses < 80; ++presses) {
            if (m_ui->Events().Navigator().Focused() == &target) {
                return true;
            }
            m_ui->Events().KeyPressed(engine::NavigationKey::Next);
            m_driver.RunFrames(1);
        }
        return false;
    }

    void SavePicture(const std::string& name) {
        m_ui->DrawNow();
        const engine::ImageData picture = m_renderer->ReadPixels({0, 0, 1920, 1080});
        EXPECT_TRUE(engine::PngWriter::Save(picture, std::string(KQ_BINARY_DIR) + "/" + name, false));
    }

    // Every text under `node` that is drawn (active, enabled, not transparent) must lie inside the
    // screen and show no raw translation key.
    void ExpectTextsOnScreenAndTranslated(engine::Node& node) {
        for (engine::Text* text : node.GetComponentsInChildren<engine::Text>()) {
            if (!text->IsEnabled() || text->GetColor().a <= 0.0f || text->GetText().empty()) {
                continue;
            }
            const engine::Rect box = engine::CanvasSpace::DeviceBounds(text->GetNode());
            EXPECT_GE(box.x, -1.0f) << text->GetNode().GetName() << ": " << text->GetText();
            EXPECT_LE(box.x + box.width, 1921.0f) << text->GetNode().GetName();
            EXPECT_GE(box.y, -1.0f) << text->GetNode().GetName();
            EXPECT_LE(box.y + box.height, 1081.0f) << text->GetNode().GetName();
            EXPECT_EQ(text->GetText().find('_'), std::string::npos)
                << text->GetNode().GetName() << " shows a key: " << text->GetText();
        }
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::Files> m_files = std::make_shared<engine::Files>(kAssets, kAssets);
    std::shared_ptr<engine::FakeAnalytics> m_custom = std::make_shared<engine::FakeAnalytics>();
    std::shared_ptr<engine::FakeAnalytics> m_sdk = std::make_shared<engine::FakeAnalytics>();
    engine::ScopedPlatform m_platform;
    engine::SilentAudioBackend m_audio;
    engine::AssetDatabase m_assets{kAssets};
    engine::World m_world;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::UiSystem> m_ui;
    engine::FixedStepDriver m_driver{m_world};
};

TEST_F(MainSceneTest, StartUpEndsOnTheMainMenuWithFourTranslatedTiles) {
    ASSERT_NE(m_renderer, nullptr);
    BootToMainMenu();
    EXPECT_FALSE(m_log.Contains("content:")) << "the scene files load without a content error";

    // The intro has played and handed over: its node is off, the main menu is on screen, and the
    // splash logo and credits line are gone.
    EXPECT_FALSE(Find("Canvas/Menus/Intro").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Menus/MainMenu").ActiveInHierarchy());
    EXPECT_FALSE(Find("Canvas/Menus/BufferLogo").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Menus/Credits").ActiveSelf());

    // The intro's copy of the title ended exactly where the menu's own title stands.
    const engine::Rect copy = engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/Intro/Title"));
    const engine::Rect title = engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/MainMenu/Title"));
    EXPECT_NEAR(copy.x, title.x, 2.0f);
    EXPECT_NEAR(copy.y, title.y, 2.0f);
    EXPECT_NEAR(copy.width, title.width, 2.0f);

    // Four tiles in category order, each showing its category's translated name, and each card
    // hidden (fully transparent) while nothing of the category is completed.
    engine::Node& tiles = Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles");
    ASSERT_EQ(tiles.ChildCount(), kCategories.size());
    for (size_t i = 0; i < kCategories.size(); ++i) {
        SCOPED_TRACE(kCategories[i]);
        engine::Node& tile = *tiles.Child(i);
        auto* button = tile.GetComponent<UI::CategoryButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(static_cast<size_t>(button->TargetCategory), i);
        const std::string name = tile.Find("Name")->GetComponent<engine::Text>()->GetText();
        EXPECT_EQ(name, Translate("Category_" + kCategories[i]));
        EXPECT_NE(name, "Category_" + kCategories[i]);
        for (engine::Graphic* graphic : tile.Find("Card")->GetComponentsInChildren<engine::Graphic>()) {
            EXPECT_EQ(graphic->GetColor().a, 0.0f) << graphic->GetNode().GetName();
        }
        EXPECT_EQ(Category(static_cast<int>(i)).GetScenesCount(), 3);
    }
    ExpectTextsOnScreenAndTranslated(Find("Canvas/Menus/MainMenu"));
    SavePicture("mainscene_main_menu.png");
}

TEST_F(MainSceneTest, ATapOnEachTileOpensItsCategoryMenuAndTheBackButtonReturns) {
    BootToMainMenu();
    for (size_t i = 0; i < kCategories.size(); ++i) {
        SCOPED_TRACE(kCategories[i]);
        Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + kCategories[i]));
        m_driver.RunSeconds(1.5);
        auto* menu = Menus().CategoryMenu(static_cast<ECategoryMenu>(i));
        ASSERT_EQ(Menus().CurrentMenu(), menu);
        ASSERT_TRUE(menu->GetNode().ActiveInHierarchy());
        EXPECT_FALSE(Find("Canvas/Menus/MainMenu").ActiveSelf());

        // The scene buttons, named from their position digit, start the category's levels in
        // order; the focused first scene's name and pro tips are on screen.
        const std::string menuPath = "Canvas/Menus/" + kCategories[i] + "Menu";
        auto* list =
            Find(menuPath + "/List/Scroll/Viewport/Content").GetComponent<UI::CategoryScrollMenu>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->LevelsList.size(), 3u);
        for (size_t j = 0; j < list->LevelsList.size(); ++j) {
            UI::SceneButton& scene = *list->LevelsList[j];
            EXPECT_EQ(scene.GetNode().GetName().front(), static_cast<char>('1' + j));
            EXPECT_EQ(scene.Owner.Get(), Category(static_cast<int>(i)).Levels[j].Get());
        }
        EXPECT_TRUE(list->LevelsList[0]->Focused());
        Data::LevelOwner& first = *Category(static_cast<int>(i)).Levels[0];
        EXPECT_EQ(Find(menuPath + "/SceneName/Curve").GetComponent<engine::Text>()->GetText(),
                  first.LevelName);
        std::vector<std::string> shownTips;
        for (engine::Text* text : Find(menuPath + "/Tips").GetComponentsInChildren<engine::Text>()) {
            shownTips.push_back(text->GetText());
        }
        ASSERT_EQ(shownTips.size(), first.AttachedProTips.size());
        for (size_t t = 0; t < shownTips.size(); ++t) {
            EXPECT_EQ(shownTips[t], first.AttachedProTips[t]->TextValue);
        }
        ExpectTextsOnScreenAndTranslated(menu->GetNode());
        if (i == 0) {
            SavePicture("mainscene_category_menu.png");
        }

        Tap(Find("Canvas/Menus/CategoryStuff/Back"));
        m_driver.RunSeconds(1.0);
        EXPECT_EQ(Menus().CurrentMenu(), Menus().MainMenu.Get());
        EXPECT_FALSE(Find("Canvas/Menus/CategoryStuff").ActiveSelf());
    }
}

TEST_F(MainSceneTest, TheKeyboardAloneOpensACategoryAndStartsAScene) {
    BootToMainMenu();
    auto* tile = Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/ResolvingConflicts")
                     .GetComponent<engine::Button>();
    ASSERT_TRUE(FocusWithKeyboard(*tile));
    m_ui->Events().KeyPressed(engine::NavigationKey::Submit);
    m_driver.RunSeconds(1.5);
    ASSERT_EQ(Menus().CurrentMenu(), Menus().CategoryMenu(ECategoryMenu::ResolvingConflicts));

    // Moving the keyboard focus to the second scene brings it to the middle of the list, where
    // the list focuses it too; Enter then starts exactly that scene.
    auto* list = Find("Canvas/Menus/ResolvingConflictsMenu/List/Scroll/Viewport/Content")
                     .GetComponent<UI::CategoryScrollMenu>();
    ASSERT_EQ(list->LevelsList.size(), 3u);
    UI::SceneButton& second = *list->LevelsList[1];
    ASSERT_TRUE(FocusWithKeyboard(*second.GetNode().GetComponent<engine::Button>()));
    m_driver.RunSeconds(1.5);
    ASSERT_TRUE(second.Focused());
    EXPECT_FALSE(m_prefs->HasKey("LastCategory"));
    m_ui->Events().KeyPressed(engine::NavigationKey::Submit);
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_prefs->GetInt("LastCategory", -1), static_cast<int>(ECategoryMenu::ResolvingConflicts));
    EXPECT_TRUE(m_log.Contains(second.Owner->LevelPath())) << "the loader was asked for that scene";
}

}  // namespace
}  // namespace Vendra
namespace Vendra { namespace {
TEST_F(MainSceneTest, TmpDebug) {
    ASSERT_TRUE(m_world.LoadScene(0));
    m_driver.RunSeconds(2.2);
    for (const char* p : {"Canvas/Menus/Intro/Title/Pop", "Canvas/Menus/Intro/Title", "Canvas/Menus/Intro/Emblem"}) {
        auto& n = Find(p);
        auto s = n.LocalScale();
        auto b = engine::CanvasSpace::DeviceBounds(n);
        printf("%s scale %f %f active %d bounds %f %f %f %f\n", p, s.x, s.y, n.ActiveInHierarchy(), b.x, b.y, b.width, b.height);
    }
}
}}
