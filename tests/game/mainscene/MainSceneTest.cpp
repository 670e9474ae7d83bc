// The shipped scenes, booted as the game boots them: assets/scenes/splash.json and main.json with
// the real asset database (pictures, sprites, clips, materials, sounds) over fake platform
// services, drawn by the headless software renderer. The tests walk the menus the way a player
// does - taps at a control's centre on the device screen, and the keyboard alone - and check that
// every text fits its box in all three languages. They write pictures of the main menu, a category
// menu, the card window, the settings panel and the feedback question into the build folder
// (mainscene_*.png) to look at after a layout change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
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
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScreenShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssetLoaders.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/ScratchFolder.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/RecordedEvents.h"
#include "game/core/BackKey.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ECategoryMenu.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/effects/AlphaBlendingAnimation.h"
#include "game/effects/PointerParallax.h"
#include "game/pro_tips/ProTip.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/CategoryButton.h"
#include "game/ui/CategoryMenu.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/DebriefView.h"
#include "game/ui/HighContrastBox.h"
#include "game/ui/IFeedbackFlow.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PanelScaleController.h"
#include "game/ui/PointerInput.h"
#include "game/ui/SceneButton.h"
#include "game/ui/TestCatUIButton.h"
#include "game/ui/UIAccessibilityPage.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMinHeightAspectRatio.h"
#include "game/ui/UIScaleAspectRatio.h"
#include "game/ui/UIYourData.h"

namespace Vendra {
namespace {

using Data::ECategoryMenu;

const std::string kAssets = std::string(KQ_SOURCE_DIR) + "/assets";
const std::vector<std::string> kCategories = {"HandlingEmotions", "EngagingCooperation",
                                              "ResolvingConflicts", "PraiseAndAppreciation"};

class MainSceneTest : public ::testing::Test {
protected:
    MainSceneTest() : m_world(engine::Services{MakePlatform()}) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        AnalyticsStuff::AnalyticsManager::ResetForTests();
        m_world.GetServices().audio = &m_audio;
        engine::UiAssetLoaders::Register(m_assets);
        engine::AudioAssetLoaders::Register(m_assets);
        UseScreen({1920, 1080});
        engine::SceneFile::RegisterScene(m_world, 0, "Splash", kAssets + "/scenes/splash.json",
                                         &m_assets);
        engine::SceneFile::RegisterScene(m_world, 1, "Main", kAssets + "/scenes/main.json",
                                         &m_assets);
    }
    ~MainSceneTest() override {
        m_ui.reset();
        AnalyticsStuff::AnalyticsManager::ResetForTests();
    }

    // The device screen, the canvases and the renderer at `shape`; the next scene load lays out
    // for it.
    void UseScreen(engine::ScreenShapes::Shape shape) {
        m_ui.reset();
        m_device->SetScreenSize(shape.width, shape.height);
        engine::Canvas::SetScreenSize(
            {static_cast<float>(shape.width), static_cast<float>(shape.height)});
        m_renderer = engine::Renderer::CreateHeadless(shape.width, shape.height);
        m_ui = std::make_unique<engine::UiSystem>(m_world, m_renderer.get());
        m_ui->SetAutoDraw(false);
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

    // The warnings and errors logged so far: content that the game has to work around says so
    // there (an animation event without a method, a missing material, a broken reference).
    std::vector<std::string> Complaints() {
        std::vector<std::string> lines;
        for (const auto& entry : m_log.Sink().Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                lines.push_back(entry.line);
            }
        }
        return lines;
    }

    void SavePicture(const std::string& name) {
        m_ui->DrawNow();
        const engine::ImageData picture = m_renderer->ReadPixels({0, 0, 1920, 1080});
        EXPECT_TRUE(
            engine::PngWriter::Save(picture, std::string(KQ_BINARY_DIR) + "/" + name, false));
    }

    // Every text under `node` that is drawn (active, enabled, not transparent) must lie inside the
    // screen, keep all its lines inside its box (a box too small drops lines silently) and show no
    // raw translation key.
    void ExpectTextsOnScreenAndTranslated(engine::Node& node) {
        for (engine::Text* text : node.GetComponentsInChildren<engine::Text>()) {
            if (!text->IsEnabled() || text->GetColor().a <= 0.0f || text->GetText().empty()) {
                continue;
            }
            // Judged by the layout drawn, as the game's state judges it: a preferred height
            // with slack let a label pass whose last line the layout dropped.
            text->GetMesh();
            EXPECT_FALSE(text->LayoutIsCut())
                << text->GetNode().GetName() << " does not fit its box: " << text->GetText();
            // A pill button's label reads on one line: two cramped lines in a button look
            // broken. (The category tiles' captions are made for two lines.)
            const engine::Node* parent = text->GetNode().Parent();
            if (parent && parent->GetComponent<engine::Button>() &&
                text->GetNode().GetName() == "Label" &&
                text->GetText().find('\n') == std::string::npos) {
                EXPECT_LE(text->Layout().lines.size(), 1u)
                    << "the button label wraps: " << text->GetText();
            }
            const engine::Rect box = engine::CanvasSpace::DeviceBounds(text->GetNode());
            const engine::Vector2 screen = engine::Canvas::ScreenSize();
            if (box.x >= screen.x || box.x + box.width <= 0.0f) {
                continue;  // wholly off the screen: a sliding label at rest, not shown
            }
            EXPECT_GE(box.x, -1.0f) << text->GetNode().GetName() << ": " << text->GetText();
            EXPECT_LE(box.x + box.width, screen.x + 1.0f) << text->GetNode().GetName();
            EXPECT_GE(box.y, -1.0f) << text->GetNode().GetName();
            EXPECT_LE(box.y + box.height, screen.y + 1.0f) << text->GetNode().GetName();
            EXPECT_EQ(text->GetText().find('_'), std::string::npos)
                << text->GetNode().GetName() << " shows a key: " << text->GetText();
        }
    }

    // Opens the "Your data" page with `button` and checks its texts, each label of the upload
    // switch, every status line and the delete question; closes it with the back key.
    // The counts of the "Your data" page in the current language take its own plural forms.
    void ExpectWordedCounts() {
        struct Case {
            int language;
            long long count;
            const char* times;
            const char* total;
        };
        const Case cases[] = {
            {Translations::I18n::kEnglish, 1, "1 time", "1 event recorded"},
            {Translations::I18n::kEnglish, 12, "12 times", "12 events recorded"},
            {Translations::I18n::kPolish, 1, "1 raz", "1 zapisane zdarzenie"},
            {Translations::I18n::kPolish, 3, "3 razy", "3 zapisane zdarzenia"},
            {Translations::I18n::kPolish, 12, "12 razy", "12 zapisanych zdarzeń"},
            {Translations::I18n::kPolish, 22, "22 razy", "22 zapisane zdarzenia"},
            {Translations::I18n::kUkrainian, 21, "21 раз", "21 записана подія"},
            {Translations::I18n::kUkrainian, 3, "3 рази", "3 записані події"},
            {Translations::I18n::kUkrainian, 11, "11 разів", "11 записаних подій"},
            {Translations::I18n::kFrench, 0, "0 fois", "0 événement enregistré"},
            {Translations::I18n::kFrench, 2, "2 fois", "2 événements enregistrés"},
            {Translations::I18n::kGerman, 1, "1 Mal", "1 gespeichertes Ereignis"},
            {Translations::I18n::kSpanish, 5, "5 veces", "5 eventos guardados"},
        };
        const Translations::I18n& i18n = *Game::Instance()->I18n();
        for (const Case& c : cases) {
            if (c.language == i18n.CurrentLanguage()) {
                EXPECT_EQ(i18n.GetPluralTranslation("YourData_Times[n]", c.count), c.times);
                EXPECT_EQ(i18n.GetPluralTranslation("YourData_Total[n]", c.count), c.total);
            }
        }
    }

    void ExpectYourDataFits(engine::Node& button) {
        Tap(button);
        engine::Node& page = Find("Canvas/YourData");
        ASSERT_TRUE(page.ActiveInHierarchy());
        ExpectTextsOnScreenAndTranslated(page);
        engine::Node& upload = *page.Find("Panel/Upload");
        upload.SetActive(true);
        for (const bool on : {true, false}) {
            upload.Find("On")->SetActive(on);
            upload.Find("Off")->SetActive(!on);
            m_driver.RunFrames(1);
            ExpectTextsOnScreenAndTranslated(upload);
        }
        ExpectWordedCounts();
        // The longest worded counts the page can show: a large total, then a count per event.
        const Translations::I18n& i18n = *Game::Instance()->I18n();
        std::string counts = i18n.GetPluralTranslation("YourData_Total[n]", 1225) + "\n";
        for (const long long n : {1, 2, 5, 22, 25, 112, 1000}) {
            counts += "ProTipOpened  " + i18n.GetPluralTranslation("YourData_Times[n]", n) + "\n";
        }
        page.Find("Panel/Counts")->GetComponent<engine::Text>()->SetText(counts);
        m_driver.RunFrames(1);
        ExpectTextsOnScreenAndTranslated(*page.Find("Panel/Counts"));
        auto* status = page.Find("Panel/Status")->GetComponent<engine::Text>();
        for (const char* key : {"YourData_ExportFailed", "YourData_Deleted",
                                "YourData_DeleteFailed", "YourData_Nothing"}) {
            status->SetText(Translate(key));
            m_driver.RunFrames(1);
            ExpectTextsOnScreenAndTranslated(*page.Find("Panel/Status"));
        }
        // A path as long as a usual one (without the '_' the key check looks for).
        status->SetText(Translate("YourData_Exported") +
                        "\n/home/someone/.local/share/kinquest/analytics-export.jsonl");
        m_driver.RunFrames(1);
        ExpectTextsOnScreenAndTranslated(*page.Find("Panel/Status"));
        Tap(*page.Find("Panel/Delete"));
        ExpectTextsOnScreenAndTranslated(*page.Find("Panel/DeleteConfirm"));
        Tap(*page.Find("Panel/DeleteConfirm/No"));
        BackKey::Press();
        m_driver.RunFrames(2);
        EXPECT_FALSE(page.ActiveSelf());
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::Files> m_files = std::make_shared<engine::Files>(kAssets, kAssets);
    std::shared_ptr<engine::FakeAnalytics> m_custom = std::make_shared<engine::FakeAnalytics>();
    std::shared_ptr<engine::FakeAnalytics> m_sdk = std::make_shared<engine::FakeAnalytics>();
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
    EXPECT_EQ(Complaints(), std::vector<std::string>{}) << "the scenes load and start quietly";

    // The intro has played and handed over: its node is off, the main menu is on screen, and the
    // splash logo and credits line are gone.
    EXPECT_FALSE(Find("Canvas/Menus/Intro").ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Menus/MainMenu").ActiveInHierarchy());
    EXPECT_FALSE(Find("Canvas/Menus/BufferLogo").ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Menus/Credits").ActiveSelf());

    // The intro's copy of the title ended exactly where the menu's own title stands.
    const engine::Rect copy = engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/Intro/Title"));
    const engine::Rect title =
        engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/MainMenu/Title"));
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
        for (engine::Graphic* graphic :
             tile.Find("Card")->GetComponentsInChildren<engine::Graphic>()) {
            EXPECT_EQ(graphic->GetColor().a, 0.0f) << graphic->GetNode().GetName();
        }
        EXPECT_GE(Category(static_cast<int>(i)).GetScenesCount(), 3);
        EXPECT_EQ(static_cast<size_t>(Category(static_cast<int>(i)).GetScenesCount()),
                  Category(static_cast<int>(i)).Levels.size());
    }
    ExpectTextsOnScreenAndTranslated(Find("Canvas/Menus/MainMenu"));
    SavePicture("mainscene_main_menu.png");
}

TEST_F(MainSceneTest, TapsOpenEveryCategoryMenuGoBackAndStartAScene) {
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
        ASSERT_EQ(list->LevelsList.size(), Category(static_cast<int>(i)).Levels.size());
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
        for (engine::Text* text :
             Find(menuPath + "/Tips").GetComponentsInChildren<engine::Text>()) {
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

    // A plain tap on the focused scene button starts that scene.
    Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/PraiseAndAppreciation"));
    m_driver.RunSeconds(1.5);
    auto* list = Find("Canvas/Menus/PraiseAndAppreciationMenu/List/Scroll/Viewport/Content")
                     .GetComponent<UI::CategoryScrollMenu>();
    ASSERT_TRUE(list->LevelsList[0]->Focused());
    Tap(list->LevelsList[0]->GetNode());
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_prefs->GetInt("LastCategory", -1),
              static_cast<int>(ECategoryMenu::PraiseAndAppreciation));
    EXPECT_TRUE(m_log.Contains(list->LevelsList[0]->Owner->LevelPath()));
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
    ASSERT_EQ(list->LevelsList.size(),
              Category(static_cast<int>(ECategoryMenu::ResolvingConflicts)).Levels.size());
    UI::SceneButton& second = *list->LevelsList[1];
    ASSERT_TRUE(FocusWithKeyboard(*second.GetNode().GetComponent<engine::Button>()));
    m_driver.RunSeconds(1.5);
    ASSERT_TRUE(second.Focused());
    EXPECT_FALSE(m_prefs->HasKey("LastCategory"));
    m_ui->Events().KeyPressed(engine::NavigationKey::Submit);
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_prefs->GetInt("LastCategory", -1),
              static_cast<int>(ECategoryMenu::ResolvingConflicts));
    EXPECT_TRUE(m_log.Contains(second.Owner->LevelPath())) << "the loader was asked for that scene";
}

// One scene of the first category finished at an earlier run.
const char* const kOneSceneDone =
    R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},)"
    R"({"Id":1,"Success":false,"IsFavorite":false},{"Id":2,"Success":false,"IsFavorite":false}]}]})";

TEST_F(MainSceneTest, AFinishedSceneShowsItsCardWhichOpensTheCardWindow) {
    m_prefs->SetString("KQData", kOneSceneDone);
    BootToMainMenu();
    const std::string tiles = "Canvas/Menus/MainMenu/Strip/Scroll/Tiles/";
    engine::Node& card = Find(tiles + "HandlingEmotions/Card");
    const std::string of = "/" + std::to_string(Category(0).Levels.size());
    EXPECT_EQ(card.Find("Score")->GetComponent<engine::Text>()->GetText(), "1" + of);
    EXPECT_EQ(card.Find("Picture")->GetComponent<engine::Graphic>()->GetColor().a, 1.0f);
    EXPECT_EQ(Find(tiles + "EngagingCooperation/Card/Picture")
                  .GetComponent<engine::Graphic>()
                  ->GetColor()
                  .a,
              0.0f);
    SavePicture("mainscene_main_menu_progress.png");

    // Finishing another scene of the category counts it and starts the card's pulse.
    Category(0).Levels[1]->SetLevelStatus(true, false);
    EXPECT_EQ(card.Find("Score")->GetComponent<engine::Text>()->GetText(), "2" + of);
    float largest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        m_driver.RunFrames(1);
        largest = std::max(largest, card.LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "the notification pulse plays on the card";

    Tap(card);
    m_driver.RunSeconds(1.0);
    engine::Node& window = Find("Canvas/Card");
    ASSERT_TRUE(window.ActiveInHierarchy());
    EXPECT_TRUE(Find("Canvas/Blur").ActiveInHierarchy());
    EXPECT_EQ(Menus().CurrentMenu(), Menus().MainMenu.Get()) << "the window is not a menu";
    EXPECT_EQ(Find("Canvas/Card/Staff/Title").GetComponent<engine::Text>()->GetText(),
              Translate("Category_HandlingEmotions"));
    EXPECT_NEAR(card.LocalScale().x, 1.0f, 1e-3f) << "opening the card stops the pulse";
    Data::LevelOwner& first = *Category(0).Levels[0];
    EXPECT_EQ(Find("Canvas/Card/Staff/LevelName").GetComponent<engine::Text>()->GetText(),
              first.LevelName);
    // One entry per pro tip with a break between two entries, none after the last.
    engine::Node& list = Find("Canvas/Card/Staff/Tips");
    ASSERT_EQ(list.ChildCount(), 2 * first.AttachedProTips.size() - 1);
    for (size_t i = 0; i < list.ChildCount(); ++i) {
        const bool entry = i % 2 == 0;
        EXPECT_EQ(list.Child(i)->GetComponent<engine::Text>() != nullptr, entry) << i;
    }
    ExpectTextsOnScreenAndTranslated(window);
    SavePicture("mainscene_card_window.png");

    // Paging on to the next scene of the category, then the back key closes the window.
    Tap(Find("Canvas/Card/Buttons/Next"));
    m_driver.RunFrames(2);
    EXPECT_EQ(Find("Canvas/Card/Staff/LevelName").GetComponent<engine::Text>()->GetText(),
              Category(0).Levels[1]->LevelName);
    BackKey::Press();
    m_driver.RunSeconds(1.0);
    EXPECT_FALSE(window.ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Blur").ActiveSelf());
}

TEST_F(MainSceneTest, TheDebriefPageOpensFromTheCardOfAPlayedSceneAndAfterAnEnding) {
    BootToMainMenu();
    // The first scene of the category has a debrief; until it is played its card shows no "Why?".
    Data::LevelOwner& played = *Category(1).Levels[0];
    ASSERT_FALSE(played.DebriefKey.empty());
    engine::Node& why = Find("Canvas/Card/Buttons/Why");
    played.SetLevelStatus(true, false);
    Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/EngagingCooperation/Card"));
    m_driver.RunSeconds(1.0);
    ASSERT_TRUE(why.ActiveInHierarchy());
    Tap(Find("Canvas/Card/Buttons/Next"));
    m_driver.RunFrames(2);
    EXPECT_FALSE(why.ActiveSelf()) << "a scene not yet played keeps its debrief for later";
    Tap(Find("Canvas/Card/Buttons/Previous"));
    m_driver.RunFrames(2);

    // From the card: every part and the repair, but no answer to speak of.
    Tap(why);
    m_driver.RunFrames(2);
    engine::Node& panel = Find("Canvas/Debrief/Page/Panel");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    const auto body = [&](const std::string& part) {
        return panel.Find(part + "/Body")->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(panel.Find("Title")->GetComponent<engine::Text>()->GetText(), played.LevelName);
    EXPECT_EQ(body("Child"), Translate(played.DebriefKey + "_Child"));
    EXPECT_EQ(body("Repair"), Translate(played.DebriefKey + "_Repair"));
    EXPECT_TRUE(panel.Find("Repair")->ActiveSelf());
    EXPECT_FALSE(panel.Find("Choice")->ActiveSelf());
    ExpectTextsOnScreenAndTranslated(panel);
    SavePicture("mainscene_debrief_card.png");

    // After endings: a wrong one shows the repair and its own line; the right one no repair, its
    // line in the repair's place.
    UI::DebriefView& page = *Find("Canvas/Debrief").GetComponent<UI::DebriefView>();
    const engine::Vector2 repairPlace = panel.Find("Repair")->AnchoredPosition();
    const engine::Vector2 choicePlace = panel.Find("Choice")->AnchoredPosition();
    page.Open(played.DebriefKey, 2, false);
    m_driver.RunFrames(2);
    EXPECT_TRUE(panel.Find("Repair")->ActiveSelf());
    EXPECT_EQ(body("Choice"), Translate(played.DebriefKey + "_Choice_Right"));
    EXPECT_EQ(panel.Find("Choice")->AnchoredPosition().y, choicePlace.y);
    page.Open(played.DebriefKey, 0, true);
    m_driver.RunFrames(2);
    EXPECT_FALSE(panel.Find("Repair")->ActiveSelf());
    EXPECT_EQ(body("Choice"), Translate(played.DebriefKey + "_Choice_Left"));
    EXPECT_EQ(panel.Find("Choice")->AnchoredPosition().y, repairPlace.y);

    // The back key closes the page first, then the card window.
    BackKey::Press();
    m_driver.RunFrames(2);
    EXPECT_FALSE(panel.ActiveInHierarchy());
    EXPECT_TRUE(Find("Canvas/Card").ActiveSelf());
    BackKey::Press();
    m_driver.RunSeconds(1.0);
    EXPECT_FALSE(Find("Canvas/Card").ActiveSelf());
}

TEST_F(MainSceneTest, TheMenuBackgroundsCrossFadeAndDriftWithThePointerUnlessMotionIsReduced) {
    BootToMainMenu();
    std::vector<engine::Node*> backgrounds = {&Find("Canvas/Menus/MainMenu/Background")};
    for (const std::string& category : kCategories) {
        auto layers = Find("Canvas/Menus/" + category + "Menu")
                          .GetComponentsInChildren<KinQuest::Effects::PointerParallax>(true);
        ASSERT_EQ(layers.size(), 1u) << category;
        backgrounds.push_back(&layers[0]->GetNode());
    }
    for (engine::Node* background : backgrounds) {
        EXPECT_NE(background->GetComponent<KinQuest::Effects::AlphaBlendingAnimation>(), nullptr)
            << background->Path();
    }

    // The main menu's picture fades towards the next one.
    engine::Node& background = *backgrounds[0];
    auto& fading = *background.GetComponent<KinQuest::Effects::AlphaBlendingAnimation>();
    ASSERT_NE(fading.BlendMaterial(), nullptr);
    const float before = fading.BlendMaterial()->GetFloat("_blend");
    m_driver.RunSeconds(2.0);
    EXPECT_GT(std::abs(fading.BlendMaterial()->GetFloat("_blend") - before), 0.1f);

    // The pointer in the top-right corner draws the far layer down and to the left, and back.
    const engine::Vector2 base =
        background.GetComponent<KinQuest::Effects::PointerParallax>()->BasePos();
    UI::PointerInput::Move({1920.0f, 0.0f});
    m_driver.RunSeconds(1.0);
    EXPECT_NEAR(background.AnchoredPosition().x, base.x - 22.0f, 0.5f);
    EXPECT_NEAR(background.AnchoredPosition().y, base.y - 14.0f, 0.5f);
    UI::PointerInput::Move({960.0f, 540.0f});
    m_driver.RunSeconds(1.0);
    EXPECT_NEAR(background.AnchoredPosition().x, base.x, 0.5f);

    // With reduced motion the layer stays put from the next time the menu shows.
    m_prefs->SetString("ReducedMotion", "true");
    background.SetActive(false);
    background.SetActive(true);
    UI::PointerInput::Move({0.0f, 1080.0f});
    m_driver.RunSeconds(1.0);
    EXPECT_NEAR(background.AnchoredPosition().x, base.x, 0.01f);
    EXPECT_NEAR(background.AnchoredPosition().y, base.y, 0.01f);
    UI::PointerInput::Clear();
}

TEST_F(MainSceneTest, ResettingProgressFromTheSettingsPanelAsksFirst) {
    m_prefs->SetString("KQData", kOneSceneDone);
    BootToMainMenu();
    Tap(Find("Canvas/Menus/MainMenu/Footer/Settings"));
    m_driver.RunSeconds(1.0);
    engine::Node& panel = Find("Canvas/Settings/Panel");
    ASSERT_TRUE(panel.ActiveInHierarchy());
    EXPECT_TRUE(panel.Find("Language")->ActiveSelf());
    EXPECT_TRUE(panel.Find("ResetProgress")->ActiveSelf());
    EXPECT_FALSE(panel.Find("PlayControls")->ActiveSelf());
    ExpectTextsOnScreenAndTranslated(panel);
    SavePicture("mainscene_settings.png");

    // Reset, then Cancel: nothing is lost.
    Tap(*panel.Find("ResetProgress/Button"));
    engine::Node& question = *panel.Find("ResetProgress/Confirm");
    ASSERT_TRUE(question.ActiveInHierarchy());
    ExpectTextsOnScreenAndTranslated(question);
    Tap(*question.Find("No"));
    EXPECT_FALSE(question.ActiveSelf());
    EXPECT_TRUE(m_prefs->HasKey("KQData"));
    EXPECT_TRUE(Category(0).Levels[0]->Success());
    EXPECT_TRUE(panel.ActiveInHierarchy());

    // Reset, then Erase: the record is gone, the scene is no longer completed, the panel closes.
    Tap(*panel.Find("ResetProgress/Button"));
    Tap(*question.Find("Yes"));
    m_driver.RunSeconds(1.0);
    EXPECT_FALSE(m_prefs->HasKey("KQData"));
    EXPECT_FALSE(Category(0).Levels[0]->Success());
    EXPECT_FALSE(Find("Canvas/Settings").ActiveSelf());
    EXPECT_FALSE(question.ActiveSelf());
}

// The first scene of every category finished, so that every category's card is shown.
std::string FirstSceneOfEachCategoryDone() {
    std::string record = R"({"Categories":[)";
    for (int type = 0; type < 4; ++type) {
        record += std::string(type ? "," : "") + R"({"Type":)" + std::to_string(type) +
                  R"(,"Levels":[{"Id":0,"Success":true,"IsFavorite":false}]})";
    }
    return record + "]}";
}

// On every screen shape, in each of the six languages, every screen's texts fit: every scene of
// every category, focused in turn by taps on its unfocused neighbour (its name and all of its pro
// tips), the card window on every scene of every category, the settings panel with its reset
// question and its "Your data" page, the upload question, and the three views of the feedback
// panel.
class MainSceneOnEveryScreen : public MainSceneTest,
                               public ::testing::WithParamInterface<engine::ScreenShapes::Shape> {};

TEST_P(MainSceneOnEveryScreen, EveryScreenFitsItsTextsInEveryLanguage) {
    m_prefs->SetString("KQData", FirstSceneOfEachCategoryDone());
    {
        const engine::ScreenShapes::Shape shape = GetParam();
        UseScreen(shape);
        for (const int language : Translations::I18n::kLanguages) {
            SCOPED_TRACE(language);
            m_prefs->SetInt("CurrentLanguage", language);
            // A fresh boot for each language, as a player who picked it would see it.
            BootToMainMenu();
            for (size_t i = 0; i < kCategories.size(); ++i) {
                SCOPED_TRACE(kCategories[i]);
                Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + kCategories[i]));
                m_driver.RunSeconds(1.5);
                const std::string menuPath = "Canvas/Menus/" + kCategories[i] + "Menu";
                auto* list = Find(menuPath + "/List/Scroll/Viewport/Content")
                                 .GetComponent<UI::CategoryScrollMenu>();
                ASSERT_NE(list, nullptr);
                for (size_t j = 0; j < list->LevelsList.size(); ++j) {
                    if (j > 0) {
                        Tap(list->LevelsList[j]->GetNode());
                        m_driver.RunSeconds(1.5);
                    }
                    ASSERT_TRUE(list->LevelsList[j]->Focused()) << "scene " << j + 1;
                    ExpectTextsOnScreenAndTranslated(Find(menuPath));
                }
                // Back to the first scene, so the next visit starts where a new player starts.
                Tap(list->LevelsList[1]->GetNode());
                m_driver.RunSeconds(1.5);
                Tap(list->LevelsList[0]->GetNode());
                m_driver.RunSeconds(1.5);
                Tap(Find("Canvas/Menus/CategoryStuff/Back"));
                m_driver.RunSeconds(1.0);
            }
            ExpectTextsOnScreenAndTranslated(Find("Canvas/Menus/MainMenu"));

            for (size_t i = 0; i < kCategories.size(); ++i) {
                SCOPED_TRACE(kCategories[i]);
                Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + kCategories[i] + "/Card"));
                m_driver.RunSeconds(1.0);
                ASSERT_TRUE(Find("Canvas/Card").ActiveInHierarchy());
                for (int page = 0; page < Category(static_cast<int>(i)).GetScenesCount(); ++page) {
                    SCOPED_TRACE(page);
                    ExpectTextsOnScreenAndTranslated(Find("Canvas/Card"));
                    Tap(Find("Canvas/Card/Buttons/Next"));
                    m_driver.RunFrames(2);
                }
                BackKey::Press();
                m_driver.RunSeconds(1.0);
                ASSERT_FALSE(Find("Canvas/Card").ActiveSelf());
            }

            Tap(Find("Canvas/Menus/MainMenu/Footer/Settings"));
            m_driver.RunSeconds(1.0);
            engine::Node& panel = Find("Canvas/Settings/Panel");
            ExpectTextsOnScreenAndTranslated(panel);
            Tap(*panel.Find("ResetProgress/Button"));
            ExpectTextsOnScreenAndTranslated(*panel.Find("ResetProgress/Confirm"));
            Tap(*panel.Find("ResetProgress/Confirm/No"));
            ExpectYourDataFits(*panel.Find("YourData"));
            BackKey::Press();
            m_driver.RunSeconds(1.0);
            EXPECT_FALSE(Find("Canvas/Settings").ActiveSelf());

            engine::Node& consent = Find("Canvas/UploadConsent/View");
            consent.SetActive(true);
            m_driver.RunFrames(1);
            ExpectTextsOnScreenAndTranslated(consent);
            consent.SetActive(false);

            for (const char* view : {"DoYouLike", "RateUs", "GiveUsFeedback"}) {
                engine::Node& node = Find(std::string("Canvas/Feedback/") + view);
                node.SetActive(true);
                m_driver.RunFrames(1);
                ExpectTextsOnScreenAndTranslated(node);
                if (language == 10 && shape.width == 1920 && shape.height == 1080 &&
                    view == std::string("DoYouLike")) {
                    SavePicture("mainscene_feedback.png");
                }
                node.SetActive(false);
            }
        }
    }
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// One test a screen shape, named by it (MainSceneOnEveryScreen/...1280x720...).
INSTANTIATE_TEST_SUITE_P(Shapes, MainSceneOnEveryScreen,
                         ::testing::ValuesIn(engine::ScreenShapes::kAll),
                         [](const auto& info) { return engine::ScreenShapes::Name(info.param); });

// The arrows beside the scene list step through every scene of the category and stop at both ends.
// The menus take the screen's shape: on a portrait screen the tiles stand two by two over most
// of its height and the scene list and its tips are drawn larger; the layout helpers follow the
// aspect (the tips' separators, the title that the intro's copy lands on).
TEST_F(MainSceneTest, TheMenusTakeTheShapeOfTheScreen) {
    struct Case {
        engine::ScreenShapes::Shape shape;
        size_t tileColumns;
        float tilesHeightShare;  // of the screen's height, at least
        float breakHeight;       // the tips' separators, in canvas units
        float titleScale;
    };
    const Case cases[] = {
        {{1920, 1080}, 4, 0.4f, 20.0f, 1.0f},
        {{2560, 1080}, 4, 0.4f, 20.0f, (16.0f / 9.0f) / (2560.0f / 1080.0f)},
        {{1080, 1920}, 2, 0.6f, 48.0f, 1.0f},
        {{720, 1280}, 2, 0.6f, 48.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.width) + "x" + std::to_string(c.shape.height));
        UseScreen(c.shape);
        BootToMainMenu();
        engine::Node& canvas = Find("Canvas");
        EXPECT_NE(canvas.GetComponent<UI::PanelScaleController>(), nullptr);
        EXPECT_FALSE(canvas.GetComponentsInChildren<UI::TestCatUIButton>(true).empty());
        EXPECT_NE(Find("Canvas/Menus/MainMenu/Title").GetComponent<UI::UIScaleAspectRatio>(),
                  nullptr);
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        const engine::Rect onScreen{0, 0, screen.x, screen.y};

        // The tiles: inside the screen, none over another, in as many columns as the shape asks.
        engine::Node& tiles = Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles");
        std::vector<engine::Rect> boxes;
        std::vector<float> columns;
        float top = screen.y;
        float bottom = 0.0f;
        for (size_t i = 0; i < tiles.ChildCount(); ++i) {
            const engine::Rect box = engine::CanvasSpace::DeviceBounds(*tiles.Child(i));
            const engine::Rect card =
                engine::CanvasSpace::DeviceBounds(*tiles.Child(i)->Find("Card"));
            EXPECT_GE(box.x, 0.0f);
            EXPECT_LE(box.XMax(), screen.x);
            for (const engine::Rect& other : boxes) {
                EXPECT_FALSE(other.Overlaps(box)) << "tile " << i;
                EXPECT_FALSE(other.Overlaps(card)) << "the card of tile " << i;
            }
            boxes.push_back(box);
            boxes.push_back(card);
            if (std::none_of(columns.begin(), columns.end(),
                             [&](float x) { return std::abs(x - box.x) < 1.0f; })) {
                columns.push_back(box.x);
            }
            top = std::min(top, box.y);
            bottom = std::max(bottom, card.YMax());
        }
        EXPECT_EQ(columns.size(), c.tileColumns);
        EXPECT_GE((bottom - top) / screen.y, c.tilesHeightShare);
        EXPECT_TRUE(onScreen.Contains({0.5f * screen.x, 0.5f * (top + bottom)}));

        // The title keeps the scale the intro's copy of it glided to.
        EXPECT_NEAR(Find("Canvas/Menus/MainMenu/Title").LocalScale().x, c.titleScale, 1e-4f);
        EXPECT_NEAR(engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/Intro/Title")).width,
                    engine::CanvasSpace::DeviceBounds(Find("Canvas/Menus/MainMenu/Title")).width,
                    2.0f);

        // A category menu: its tips' separators follow the aspect; on a portrait screen the
        // focused scene takes most of the screen's width.
        Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + kCategories[0]));
        m_driver.RunSeconds(1.5);
        const std::string menu = "Canvas/Menus/" + kCategories[0] + "Menu";
        auto* list =
            Find(menu + "/List/Scroll/Viewport/Content").GetComponent<UI::CategoryScrollMenu>();
        ASSERT_NE(list, nullptr);
        const engine::Rect focused =
            engine::CanvasSpace::DeviceBounds(list->LevelsList[0]->GetNode());
        EXPECT_GE(focused.width / screen.x, c.tileColumns == 2 ? 0.4f : 0.15f);
        int breaks = 0;
        for (auto* element :
             Find(menu + "/Tips").GetComponentsInChildren<engine::LayoutElement>()) {
            if (element->GetNode().GetName() == "_break") {
                ++breaks;
                EXPECT_NE(element->GetNode().GetComponent<UI::UIMinHeightAspectRatio>(), nullptr);
                EXPECT_NEAR(element->GetNode().RectSize().y, c.breakHeight, 0.5f);
            }
        }
        EXPECT_GT(breaks, 0);
        ExpectTextsOnScreenAndTranslated(Find(menu));
        if (c.shape.width == 720) {
            SavePicture("mainscene_portrait_category.png");
        }
    }
}

TEST_F(MainSceneTest, TheArrowsBesideTheSceneListReachEveryScene) {
    BootToMainMenu();
    Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/EngagingCooperation"));
    m_driver.RunSeconds(1.5);
    const std::string scroll = "Canvas/Menus/EngagingCooperationMenu/List/Scroll";
    auto* list = Find(scroll + "/Viewport/Content").GetComponent<UI::CategoryScrollMenu>();
    const int count = static_cast<int>(list->LevelsList.size());
    ASSERT_EQ(static_cast<size_t>(count),
              Category(static_cast<int>(ECategoryMenu::EngagingCooperation)).Levels.size());
    ASSERT_GE(count, 2);
    const auto focused = [&] {
        for (size_t j = 0; j < list->LevelsList.size(); ++j) {
            if (list->LevelsList[j]->Focused()) {
                return static_cast<int>(j) + 1;
            }
        }
        return 0;
    };
    // Next to the last scene and once more against the end, then Previous back past the first.
    struct Step {
        const char* arrow;
        int focusedAfter;
    };
    std::vector<Step> steps;
    for (int k = 2; k <= count + 1; ++k) {
        steps.push_back({"Next", std::min(k, count)});
    }
    for (int k = count - 1; k >= 0; --k) {
        steps.push_back({"Previous", std::max(k, 1)});
    }
    for (const auto& step : steps) {
        Tap(Find(scroll + "/" + step.arrow));
        m_driver.RunSeconds(1.0);
        EXPECT_EQ(focused(), step.focusedAfter) << "after " << step.arrow;
    }
}

// The settings panel's own controls: the sound toggle, and a language previewed on the panel and
// committed to the whole game when the panel closes.
TEST_F(MainSceneTest, TheSettingsPanelTogglesSoundAndChangesTheLanguage) {
    BootToMainMenu();
    Tap(Find("Canvas/Menus/MainMenu/Footer/Settings"));
    m_driver.RunSeconds(1.0);
    engine::Node& panel = Find("Canvas/Settings/Panel");

    Tap(*panel.Find("Sound/Toggle"));
    EXPECT_EQ(m_prefs->GetString("soundMutedKey", ""), "true");
    Tap(*panel.Find("Sound/Toggle"));
    EXPECT_EQ(m_prefs->GetString("soundMutedKey", ""), "false");

    engine::Text& tileName = *Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/HandlingEmotions/Name")
                                  .GetComponent<engine::Text>();
    const std::string english = tileName.GetText();
    Tap(*panel.Find("Language/Next"));
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(panel.Find("Language/Current")->GetComponent<engine::Text>()->GetText(),
              Game::Instance()->I18n()->GetTranslation("Settings_CurrentLanguage", 27));
    EXPECT_EQ(tileName.GetText(), english) << "only the panel previews the language";

    Tap(*panel.Find("Close"));
    m_driver.RunSeconds(3.0);
    EXPECT_EQ(m_prefs->GetInt("CurrentLanguage", 0), 27);
    EXPECT_EQ(tileName.GetText(),
              Game::Instance()->I18n()->GetTranslation("Category_HandlingEmotions", 27));
    EXPECT_NE(tileName.GetText(), english);
}

// The accessibility page opens from the settings panel by a tap and by the keyboard alone; an
// arrow stores its step at once and every text grows with it; at the largest text size every text
// of the page and of the settings panel still fits, in every language.
TEST_F(MainSceneTest, TheAccessibilityPageStoresEachStepAndFitsItsTextsAtDoubleSize) {
    BootToMainMenu();
    Tap(Find("Canvas/Menus/MainMenu/Footer/Settings"));
    m_driver.RunSeconds(1.0);
    Tap(Find("Canvas/Settings/Panel/Accessibility"));
    m_driver.RunFrames(2);
    engine::Node& page = Find("Canvas/Accessibility");
    ASSERT_TRUE(page.ActiveInHierarchy());
    SavePicture("mainscene_accessibility.png");

    engine::Text& title = *page.Find("Panel/Title")->GetComponent<engine::Text>();
    title.GetMesh();
    const float plainHeight = title.Layout().height;
    Tap(*page.Find("Panel/Text/TextScale/Next"));
    EXPECT_EQ(m_prefs->GetString("TextScale", ""), "125");
    EXPECT_EQ(page.Find("Panel/Text/TextScale/Value")->GetComponent<engine::Text>()->GetText(),
              "125%");
    title.GetMesh();
    EXPECT_NEAR(title.Layout().height / plainHeight, 1.25f, 0.08f)
        << "texts already shown grow at once";

    // The keyboard alone: Next until the line-spacing arrow has the focus, then Submit.
    auto* spacing = page.Find("Panel/Text/LineSpacing/Next")->GetComponent<engine::Button>();
    ASSERT_TRUE(FocusWithKeyboard(*spacing));
    m_ui->Events().KeyPressed(engine::NavigationKey::Submit);
    m_driver.RunFrames(1);
    EXPECT_EQ(m_prefs->GetString("LineSpacing", ""), "125");

    for (int step = 0; step < 4; ++step) {
        Tap(*page.Find("Panel/Text/TextScale/Next"));
    }
    EXPECT_EQ(m_prefs->GetString("TextScale", ""), "200");
    for (const int language : Translations::I18n::kLanguages) {
        SCOPED_TRACE(language);
        Game::Instance()->I18n()->SetCurrentLanguage(language);
        const std::string wanted = Game::Instance()->I18n()->GetTranslation("A11y_Title", language);
        for (int frame = 0; frame < 600 && title.GetText() != wanted; ++frame) {
            m_driver.RunFrames(1);
        }
        ASSERT_EQ(title.GetText(), wanted);
        m_driver.RunSeconds(1.5);
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(tab);
            page.GetComponent<UI::UIAccessibilityPage>()->ShowTab(tab);
            m_driver.RunFrames(1);
            ExpectTextsOnScreenAndTranslated(page);
        }
    }
    SavePicture("mainscene_accessibility_200.png");
    BackKey::Press();
    m_driver.RunFrames(2);
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Settings").ActiveSelf()) << "the settings panel stays below the page";
    Tap(Find("Canvas/Settings/Panel/Accessibility"));
    Tap(*page.Find("Panel/Defaults"));
    EXPECT_EQ(m_prefs->GetString("TextScale", ""), "100");
}

// High contrast: every text on the screen gets an opaque box under it and the dark ink on it, and
// both go again, the text's own colour back, when the option is turned off.
TEST_F(MainSceneTest, HighContrastBoxesEveryShownTextAndTakesTheBoxesAway) {
    BootToMainMenu();
    engine::Text& tagline =
        *Find("Canvas/Menus/MainMenu/Header/Tagline").GetComponent<engine::Text>();
    const engine::Color own = tagline.GetColor();
    UI::AccessibilityOptions& options = Game::Instance()->Accessibility();
    UI::AccessibilityValues values = options.Values();
    values.highContrast = true;
    options.Set(values);
    m_driver.RunFrames(2);
    size_t boxed = 0;
    for (engine::Text* text : m_world.FindObjectsOfType<engine::Text>()) {
        if (!text->IsEnabled() || text->GetText().empty() || text->GetColor().a <= 0.0f) {
            continue;
        }
        const UI::HighContrastBox* box = nullptr;
        for (UI::HighContrastBox* candidate : m_world.FindObjectsOfType<UI::HighContrastBox>()) {
            if (candidate->Target() == text) {
                box = candidate;
            }
        }
        ASSERT_NE(box, nullptr) << text->GetText();
        const engine::Rect under = engine::CanvasSpace::DeviceBounds(box->GetNode());
        const engine::Rect over = engine::CanvasSpace::DeviceBounds(text->GetNode());
        EXPECT_LE(under.x, over.x) << text->GetText();
        EXPECT_GE(under.x + under.width, over.x + over.width) << text->GetText();
        EXPECT_LT(box->GetNode().GetSiblingIndex(), text->GetNode().GetSiblingIndex())
            << "the box draws under its text";
        EXPECT_NEAR(text->GetColor().r, 62.0f / 255.0f, 1e-3f) << text->GetText();
        ++boxed;
    }
    EXPECT_GT(boxed, 5u);
    SavePicture("mainscene_high_contrast.png");

    values.highContrast = false;
    options.Set(values);
    m_driver.RunFrames(2);
    EXPECT_TRUE(m_world.FindObjectsOfType<UI::HighContrastBox>(true).empty());
    EXPECT_EQ(tagline.GetColor().r, own.r);
    EXPECT_EQ(tagline.GetColor().b, own.b);
}

// After enough finished scenes the feedback panel asks; its buttons lead from the question to the
// store invitation and to the store page, and then hand back to the menus.
TEST_F(MainSceneTest, TheFeedbackPanelsButtonsLeadToTheStore) {
    m_prefs->SetInt("Feedback_completed_count", 2);
    BootToMainMenu();
    UI::IFeedbackFlow* feedback = Menus().Feedback();
    ASSERT_NE(feedback, nullptr);
    int completed = 0;
    feedback->Init([&completed] { ++completed; });
    m_driver.RunSeconds(1.0);
    ASSERT_TRUE(Find("Canvas/Feedback/DoYouLike").ActiveInHierarchy());
    // The game behind the questions is blurred, as behind the settings panel and the card.
    engine::Node& blur = Find("Canvas/Blur");
    EXPECT_TRUE(blur.ActiveInHierarchy());

    Tap(Find("Canvas/Feedback/DoYouLike/Panel/Yes"));
    m_driver.RunSeconds(1.0);
    ASSERT_TRUE(Find("Canvas/Feedback/RateUs").ActiveInHierarchy());
    EXPECT_FALSE(Find("Canvas/Feedback/DoYouLike").ActiveSelf());
    EXPECT_TRUE(blur.ActiveInHierarchy()) << "still blurred behind the second question";

    Tap(Find("Canvas/Feedback/RateUs/Panel/Rate"));
    m_driver.RunSeconds(1.0);
    ASSERT_FALSE(m_device->OpenedUrls().empty());
    EXPECT_EQ(m_device->OpenedUrls().back(), "https://kinquest.example/");
    EXPECT_FALSE(Find("Canvas/Feedback/RateUs").ActiveSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(blur.ActiveSelf()) << "the blur goes with the last question";
}

// With a collector configured: the game's data folder and its upload exporter are the test's own
// (the collector's port is closed and a batch is an hour away, so nothing ever leaves).
class MainSceneUploadTest : public MainSceneTest {
protected:
    MainSceneUploadTest() {
        // The staged assets hold the compiled level bundles, so that a scene can be played.
        m_world.GetServices().platform.files =
            std::make_shared<engine::Files>(std::string(KQ_BINARY_DIR) + "/assets", m_data.Path());
        m_world.GetServices().platform.analyticsUpload = m_upload;
    }

    std::shared_ptr<engine::OtlpExporter> MakeExporter() {
        engine::OtlpExporter::Options options;
        options.endpoint = "http://127.0.0.1:1";
        options.dataFolder = m_data.Path();
        // Nothing falls due while a test runs, however slow the build: a failed send would log.
        options.batchInterval = std::chrono::hours(1);
        return std::make_shared<engine::OtlpExporter>(options);
    }

    // Starts the first scene of the first category from the menus; null when it did not start.
    UI::Scenes::LevelController* EnterAScene() {
        Tap(Find("Canvas/Menus/MainMenu/Strip/Scroll/Tiles/" + kCategories[0]));
        m_driver.RunSeconds(1.5);
        auto* list = Find("Canvas/Menus/" + kCategories[0] + "Menu/List/Scroll/Viewport/Content")
                         .GetComponent<UI::CategoryScrollMenu>();
        if (list == nullptr) {
            ADD_FAILURE() << "no scene list";
            return nullptr;
        }
        Tap(list->LevelsList[0]->GetNode());
        Scene::Scenes& scenes = *Game::Instance()->Scenes();
        for (int frame = 0; frame < 600 && !scenes.CurrentScene(); ++frame) {
            m_driver.RunFrames(1);
        }
        return scenes.CurrentScene();
    }
    // Starts a scene and lets it end as finished (the end panel's favourite).
    void PlayAndFinishAScene() {
        UI::Scenes::LevelController* level = EnterAScene();
        ASSERT_NE(level, nullptr);
        level->FinishLevel(true, true);
        m_driver.RunSeconds(2.0);
        ASSERT_EQ(Game::Instance()->Scenes()->CurrentScene(), nullptr);
    }

    engine::ScratchFolder m_data;
    std::shared_ptr<engine::OtlpExporter> m_upload = MakeExporter();
};

// The question comes after a finished scene until it is answered; the back key leaves it
// unanswered. Its answer is stored as the text the store expects and switches the exporter.
TEST_F(MainSceneUploadTest, TheUploadQuestionFollowsAFinishedSceneUntilItIsAnswered) {
    struct Case {
        const char* button;
        const char* stored;
    };
    // The feedback question, which also follows finished scenes, has had its answer.
    m_prefs->SetString("Feedback_data", "{}");
    for (const Case& c : {Case{"Yes", "true"}, Case{"No", "false"}}) {
        SCOPED_TRACE(c.button);
        m_prefs->DeleteKey("AnalyticsUploadConsent");
        m_upload->SetUploadAllowed(false);
        BootToMainMenu();
        engine::Node& view = Find("Canvas/UploadConsent/View");
        EXPECT_FALSE(view.ActiveSelf()) << "nothing is asked before a scene is finished";

        PlayAndFinishAScene();
        ASSERT_TRUE(view.ActiveInHierarchy());
        ExpectTextsOnScreenAndTranslated(view);
        BackKey::Press();
        m_driver.RunFrames(2);
        EXPECT_FALSE(view.ActiveSelf());
        EXPECT_FALSE(m_prefs->HasKey("AnalyticsUploadConsent")) << "the back key is no answer";

        PlayAndFinishAScene();
        ASSERT_TRUE(view.ActiveInHierarchy());
        Tap(*view.Find(std::string("Panel/") + c.button));
        EXPECT_FALSE(view.ActiveSelf());
        EXPECT_EQ(m_prefs->GetString("AnalyticsUploadConsent"), c.stored);
        EXPECT_EQ(m_upload->UploadAllowed(), c.stored == std::string("true"));

        PlayAndFinishAScene();
        EXPECT_FALSE(view.ActiveSelf()) << "an answered question is not asked again";
    }

    // Without a collector there is nothing to ask.
    m_prefs->DeleteKey("AnalyticsUploadConsent");
    m_world.GetServices().platform.analyticsUpload.reset();
    BootToMainMenu();
    PlayAndFinishAScene();
    EXPECT_FALSE(Find("Canvas/UploadConsent/View").ActiveSelf());
}

// Leaving a scene midway is not finishing it: neither way back to the menus asks.
TEST_F(MainSceneUploadTest, TheUploadQuestionWaitsForAFinishedSceneNotALeftOne) {
    m_prefs->SetString("Feedback_data", "{}");
    m_prefs->DeleteKey("AnalyticsUploadConsent");
    BootToMainMenu();
    engine::Node& view = Find("Canvas/UploadConsent/View");
    const std::function<void(UI::Scenes::LevelController&)> leaves[] = {
        [](UI::Scenes::LevelController&) { BackKey::Press(); },
        // The settings panel's way back to the menus.
        [](UI::Scenes::LevelController& level) { level.FinishLevel(true, false); },
    };
    for (const auto& leave : leaves) {
        UI::Scenes::LevelController* level = EnterAScene();
        ASSERT_NE(level, nullptr);
        m_driver.RunSeconds(1.0);
        leave(*level);
        m_driver.RunSeconds(2.0);
        ASSERT_EQ(Game::Instance()->Scenes()->CurrentScene(), nullptr);
        EXPECT_FALSE(view.ActiveSelf());
    }
    PlayAndFinishAScene();
    EXPECT_TRUE(view.ActiveInHierarchy());
}

TEST_F(MainSceneUploadTest, YourDataShowsWhatWasRecordedExportsItAndDeletesItAll) {
    const AnalyticsStuff::RecordedEvents::Files files =
        AnalyticsStuff::RecordedEvents::InDataFolder(m_data.Path());
    ASSERT_TRUE(engine::Files::EnsureFolder(m_data / "analytics"));
    const std::string line = R"({"time":"2026-12-22T19:13:59+01:00","event":"StartScene",)"
                             R"("params":{"SceneId":7}})";
    ASSERT_TRUE(engine::Files::WriteTextAtomic(files.custom, line + "\n" + line + "\n"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(files.sdk, line + "\n"));
    m_prefs->SetString("AnalyticsUploadConsent", "true");
    m_upload->SetUploadAllowed(true);
    m_upload->Record("StartScene", {{"SceneId", int64_t{7}}});
    const std::string installation = engine::AnalyticsQueue(m_data.Path()).InstallationId();

    BootToMainMenu();
    Tap(Find("Canvas/Menus/MainMenu/Footer/Settings"));
    m_driver.RunSeconds(1.0);
    Tap(Find("Canvas/Settings/Panel/YourData"));
    m_driver.RunFrames(2);
    engine::Node& page = Find("Canvas/YourData");
    ASSERT_TRUE(page.ActiveInHierarchy());
    auto text = [&](const std::string& path) {
        return page.Find(path)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("Panel/Counts"), "2 events recorded\nStartScene  2 times\n");
    EXPECT_EQ(text("Panel/Latest"),
              "12-22 19:13:59  StartScene  SceneId 7\n12-22 19:13:59  StartScene  SceneId 7");
    EXPECT_TRUE(page.Find("Panel/Upload/On")->ActiveSelf());
    EXPECT_FALSE(page.Find("Panel/NoUpload")->ActiveSelf());
    ExpectTextsOnScreenAndTranslated(page);
    SavePicture("mainscene_your_data.png");

    Tap(*page.Find("Panel/Export"));
    const std::string exported = AnalyticsStuff::RecordedEvents::ExportPath(m_data.Path());
    const std::string exportedText = engine::Files::ReadText(exported).value_or("");
    EXPECT_EQ(std::count(exportedText.begin(), exportedText.end(), '\n'), 3);
    EXPECT_NE(exportedText.find(R"({"service":"sdk","time")"), std::string::npos);
    EXPECT_NE(text("Panel/Status").find(exported), std::string::npos);

    Tap(*page.Find("Panel/Delete"));
    ASSERT_TRUE(page.Find("Panel/DeleteConfirm")->ActiveInHierarchy());
    ExpectTextsOnScreenAndTranslated(*page.Find("Panel/DeleteConfirm"));
    Tap(*page.Find("Panel/DeleteConfirm/Yes"));
    for (const std::string& path : {files.custom, files.sdk, exported}) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    EXPECT_EQ(m_upload->GetStatus().queued, 0u);
    EXPECT_NE(engine::AnalyticsQueue(m_data.Path()).InstallationId(), installation);
    EXPECT_EQ(text("Panel/Counts"), Translate("YourData_Nothing"));
    EXPECT_EQ(text("Panel/Status"), Translate("YourData_Deleted"));

    // The switch changes the stored answer both ways; closing leaves the settings open.
    Tap(*page.Find("Panel/Upload"));
    EXPECT_EQ(m_prefs->GetString("AnalyticsUploadConsent"), "false");
    EXPECT_FALSE(m_upload->UploadAllowed());
    EXPECT_TRUE(page.Find("Panel/Upload/Off")->ActiveSelf());
    Tap(*page.Find("Panel/Upload"));
    EXPECT_EQ(m_prefs->GetString("AnalyticsUploadConsent"), "true");
    BackKey::Press();
    m_driver.RunFrames(2);
    EXPECT_FALSE(page.ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Settings").ActiveSelf());
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Vendra
