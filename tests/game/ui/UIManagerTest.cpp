// The menu manager: category menus by position, menu switches at full cover of the fade, the whole
// layer hidden and shown around a level, the menus started by every translation load, and the
// screen size in canvas units computed once from the canvas scaler.
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppShortcuts.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/translations/I18n.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/Fade.h"
#include "game/ui/IFeedbackFlow.h"
#include "game/ui/MainMenu.h"

namespace Vendra::UI {
namespace {

using Data::ECategoryMenu;
using Result = Plugins::SheetDownloader::Downloader::DownloadResult;

class RecordingMenu : public BaseMenu {
public:
    void Show() override {
        ++shows;
        BaseMenu::Show();
    }
    void Hide() override {
        ++hides;
        BaseMenu::Hide();
    }
    int shows = 0;
    int hides = 0;
};

class QuietShortcuts : public engine::AppShortcuts {
public:
    void Publish(const std::vector<engine::AppShortcut>&) override {}
};

class StubFeedback : public engine::Component, public IFeedbackFlow {
public:
    void Init(std::function<void()> onCompleted) override { onCompleted(); }
};

engine::Platform PlatformWith(std::shared_ptr<engine::FakeDevice> device) {
    engine::Platform platform;
    platform.device = std::move(device);
    return platform;
}

// A game node with the translation store, the menu layer (a main menu and three category menus
// in the list, the second entry empty) and a fade.
class UIManagerTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    UIManagerTest() {
        auto game = std::make_unique<engine::Node>("Game");
        game->AddComponent<Game>();
        m_i18n = &game->AddComponent<Translations::I18n>();
        m_world.AddRoot(std::move(game));

        auto layer = std::make_unique<engine::Node>("Menus");
        m_canvas = &layer->AddComponent<engine::Canvas>();
        m_ui = &layer->AddComponent<UIManager>();
        m_main = &layer->CreateChild("MainMenu").AddComponent<MainMenu>();
        m_emotions = &layer->CreateChild("Emotions").AddComponent<RecordingMenu>();
        m_conflicts = &layer->CreateChild("Conflicts").AddComponent<RecordingMenu>();
        m_logo = &layer->CreateChild("Logo").AddComponent<engine::Image>();
        m_credits = &layer->CreateChild("Credits").AddComponent<engine::Text>();
        m_ui->MainCanvas = m_canvas;
        m_ui->MainMenu = m_main;
        m_ui->CategoryMenus = {m_emotions, nullptr, m_conflicts};
        m_ui->BufferLogo = m_logo;
        m_ui->CreditsText = m_credits;
        m_world.AddRoot(std::move(layer));

        auto fade = std::make_unique<engine::Node>("Fade");
        fade->AddComponent<Fade>();
        fade->AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        m_world.AddRoot(std::move(fade));
        m_driver.RunFrames(1);
    }

    void TableArrives() { m_i18n->OnLanguageDownloaded(Result(true, {}, "")); }
    void Seconds(double seconds) { m_driver.RunSeconds(seconds); }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    engine::World m_world{engine::Services{PlatformWith(m_device)}};
    engine::FixedStepDriver m_driver{m_world, kStep};
    Translations::I18n* m_i18n = nullptr;
    engine::Canvas* m_canvas = nullptr;
    UIManager* m_ui = nullptr;
    MainMenu* m_main = nullptr;
    RecordingMenu* m_emotions = nullptr;
    RecordingMenu* m_conflicts = nullptr;
    engine::Image* m_logo = nullptr;
    engine::Text* m_credits = nullptr;
};

TEST_F(UIManagerTest, BeforeTheFirstTableEveryMenuIsHiddenAndTheSplashStays) {
    EXPECT_TRUE(m_main->IsHidden());
    EXPECT_TRUE(m_emotions->IsHidden());
    EXPECT_TRUE(m_conflicts->IsHidden());
    EXPECT_EQ(m_ui->CurrentMenu(), nullptr);
    EXPECT_TRUE(m_logo->GetNode().ActiveSelf());
}

TEST_F(UIManagerTest, EveryTranslationLoadStartsTheMenusAgain) {
    const size_t before = MyInput::EscapeActionCount();
    TableArrives();
    EXPECT_FALSE(m_logo->GetNode().ActiveSelf());
    EXPECT_FALSE(m_credits->GetNode().ActiveSelf());
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_FALSE(m_main->IsHidden());
    EXPECT_EQ(MyInput::EscapeActionCount(), before + 1) << "the main menu pushed its back action";

    TableArrives();  // a language picked in the settings panel
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_EQ(MyInput::EscapeActionCount(), before + 2);
}

TEST_F(UIManagerTest, CategoryMenusAreMappedByTheirPositionEmptyEntriesIncluded) {
    EXPECT_EQ(m_ui->CategoryMenu(ECategoryMenu::HandlingEmotions), m_emotions);
    EXPECT_EQ(m_ui->CategoryMenu(ECategoryMenu::EngagingCooperation), nullptr);
    EXPECT_EQ(m_ui->CategoryMenu(ECategoryMenu::ResolvingConflicts), m_conflicts);

    m_ui->OpenCategoryInstant(ECategoryMenu::ResolvingConflicts);
    EXPECT_EQ(m_ui->CurrentMenu(), m_conflicts);
    EXPECT_FALSE(m_conflicts->IsHidden());

    // An empty entry keeps the current menu and shows it again.
    m_ui->OpenCategoryInstant(ECategoryMenu::EngagingCooperation);
    EXPECT_EQ(m_ui->CurrentMenu(), m_conflicts);
    EXPECT_EQ(m_conflicts->hides, 2);  // hidden at start-up, then by the switch
    EXPECT_EQ(m_conflicts->shows, 2);

    // A category beyond the list is a content fault: nothing switches.
    m_ui->OpenCategory(ECategoryMenu::PraiseAndAppreciation, [] { FAIL() << "no switch"; });
    Seconds(1.0);
    EXPECT_EQ(m_ui->CurrentMenu(), m_conflicts);
    EXPECT_TRUE(m_log.Contains("PraiseAndAppreciation"));
}

TEST_F(UIManagerTest, OpenMenuSwitchesAtFullCoverOfTheFade) {
    TableArrives();
    bool called = false;
    m_ui->OpenCategory(ECategoryMenu::HandlingEmotions, [&] { called = true; });
    m_driver.RunFrames(12);
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_FALSE(m_main->IsHidden());
    m_driver.RunFrames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(m_ui->CurrentMenu(), m_emotions);
    EXPECT_TRUE(m_main->IsHidden());
    EXPECT_FALSE(m_emotions->IsHidden());
}

TEST_F(UIManagerTest, OpeningTheCurrentMenuHidesAndShowsItSoItsBackActionIsPushedAgain) {
    TableArrives();
    const size_t before = MyInput::EscapeActionCount();
    m_ui->OpenMainMenu({});
    Seconds(0.45);
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_FALSE(m_main->IsHidden());
    EXPECT_EQ(MyInput::EscapeActionCount(), before + 1);

    m_ui->OpenMenu(nullptr, {});  // no target: the current menu again
    Seconds(0.25);
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_EQ(MyInput::EscapeActionCount(), before + 2);
}

TEST_F(UIManagerTest, HidingTheLayerKeepsTheCurrentMenuAndShowsItAgainAfterwards) {
    m_ui->OpenCategoryInstant(ECategoryMenu::HandlingEmotions);
    m_ui->SetVisible(false);
    EXPECT_FALSE(m_ui->MenusVisible());
    EXPECT_TRUE(m_emotions->IsHidden());
    EXPECT_EQ(m_ui->CurrentMenu(), m_emotions);

    m_ui->SetVisible(true);
    EXPECT_TRUE(m_ui->MenusVisible());
    EXPECT_FALSE(m_emotions->IsHidden());
    EXPECT_TRUE(m_emotions->GetNode().ActiveInHierarchy());
}

TEST_F(UIManagerTest, ResumingWithoutALaunchShortcutChangesNothing) {
    m_ui->OpenCategoryInstant(ECategoryMenu::HandlingEmotions);
    m_world.NotifyApplicationPause(true);
    m_world.NotifyApplicationPause(false);
    EXPECT_EQ(m_ui->CurrentMenu(), m_emotions);
    EXPECT_FALSE(m_emotions->IsHidden());
    EXPECT_TRUE(m_logo->GetNode().ActiveSelf()) << "the menus did not start again";
}

TEST_F(UIManagerTest, HapticFeedbackIsOneShortVibration) {
    m_ui->HapticFeedback();
    EXPECT_EQ(m_device->Vibrations(), 1);
}

TEST_F(UIManagerTest, TheFeedbackPanelIsFoundWhileTheLayerIsHiddenAndThenKept) {
    auto& off = m_canvas->GetNode().CreateChild("Off").AddComponent<StubFeedback>();
    off.GetNode().SetActive(false);
    auto& panel = m_canvas->GetNode().CreateChild("Feedback").AddComponent<StubFeedback>();
    m_ui->SetVisible(false);  // as at the end of a level
    EXPECT_EQ(m_ui->Feedback(), &panel);

    m_canvas->GetNode().CreateChild("Later").AddComponent<StubFeedback>();
    panel.GetNode().SetActive(false);
    EXPECT_EQ(m_ui->Feedback(), &panel) << "kept from its first use";
}

struct ScreenCase {
    const char* name;
    engine::ScreenMatchMode mode;
    float match;
    engine::Vector2 expected;
};

class UIManagerScreenSizeTest : public UIManagerTest,
                                public ::testing::WithParamInterface<ScreenCase> {};

// A 2400 x 1080 canvas rectangle (aspect 20:9) under a reference resolution of 1920 x 1080: the
// screen size is the canvas's own size for a screen of that shape, whichever way the scaler
// matches.
TEST_P(UIManagerScreenSizeTest, IsTheCanvasSizeForTheScreensShapeAndIsComputedOnce) {
    auto& scaler = m_canvas->GetNode().AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1920.0f, 1080.0f});
    scaler.SetMatchMode(GetParam().mode);
    scaler.SetMatchWidthOrHeight(GetParam().match);
    m_canvas->GetNode().SetSizeDelta({2400.0f, 1080.0f});

    EXPECT_FLOAT_EQ(m_ui->AspectRatio(), 2400.0f / 1080.0f);
    const engine::Vector2 size = m_ui->ScreenSize();
    EXPECT_NEAR(size.x, GetParam().expected.x, 0.01f);
    EXPECT_NEAR(size.y, GetParam().expected.y, 0.01f);

    m_canvas->GetNode().SetSizeDelta({1080.0f, 1080.0f});
    scaler.SetMatchWidthOrHeight(GetParam().match == 0.0f ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(m_ui->AspectRatio(), 2400.0f / 1080.0f) << "kept from its first use";
    EXPECT_EQ(m_ui->ScreenSize(), size) << "kept from its first use";
}

// Half way between the width's ratio and the height's, logarithmically: the scale is sqrt(1.25)
// times the height's, so the canvas is the screen shape at 1080 / sqrt(1.25) units high.
constexpr float kHalfHeight = 1080.0f / 1.118034f;
INSTANTIATE_TEST_SUITE_P(
    Match, UIManagerScreenSizeTest,
    ::testing::Values(
        ScreenCase{"Width",
                   engine::ScreenMatchMode::MatchWidthOrHeight,
                   0.0f,
                   {1920.0f, 1920.0f * 1080.0f / 2400.0f}},
        ScreenCase{"Half",
                   engine::ScreenMatchMode::MatchWidthOrHeight,
                   0.5f,
                   {kHalfHeight * 2400.0f / 1080.0f, kHalfHeight}},
        ScreenCase{"Height", engine::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2400.0f, 1080.0f}},
        ScreenCase{
            "ExpandOnAWideScreen", engine::ScreenMatchMode::Expand, 0.0f, {2400.0f, 1080.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Resuming while a launch shortcut waits to be acted on starts the menus again for it: every menu
// is hidden and the shortcut's route shows the main menu behind its own fade.
TEST_F(UIManagerTest, ResumingWithAWaitingLaunchShortcutStartsTheMenusThroughIt) {
    m_ui->OpenCategoryInstant(ECategoryMenu::HandlingEmotions);
    auto shortcuts = std::make_shared<QuietShortcuts>();
    shortcuts->SetLaunchShortcut("kinquest.unknown");
    m_world.GetServices().platform.shortcuts = shortcuts;

    m_world.NotifyApplicationPause(false);
    EXPECT_TRUE(m_emotions->IsHidden());
    EXPECT_FALSE(m_logo->GetNode().ActiveSelf());
    EXPECT_FALSE(shortcuts->LaunchShortcut().has_value()) << "acted on once";
    Seconds(0.25);
    EXPECT_EQ(m_ui->CurrentMenu(), m_main);
    EXPECT_FALSE(m_main->IsHidden());

    m_world.NotifyApplicationPause(false);  // nothing waits any more
    Seconds(0.5);
    EXPECT_FALSE(m_main->IsHidden());
}

}  // namespace
}  // namespace Vendra::UI
