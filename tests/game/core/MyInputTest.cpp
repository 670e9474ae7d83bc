// The back-key stack: each press of the back key runs only the newest action, at most one per
// frame, and a press is read in exactly one frame.
#include "game/core/MyInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/core/BackKey.h"
#include "game/ui/Fade.h"

namespace Vendra {
namespace {

class MyInputTest : public ::testing::Test {
protected:
    MyInputTest() {
        DrainStack();
        auto root = std::make_unique<engine::Node>("input");
        root->AddComponent<MyInput>();
        m_world.AddRoot(std::move(root));
    }
    ~MyInputTest() override { DrainStack(); }

    static void DrainStack() {
        while (MyInput::EscapeActionCount() > 0) {
            MyInput::SkipTopAction();
        }
    }
    MyInput::EscapeAction Action(std::string name) {
        return [this, name] { m_ran.push_back(name); };
    }
    // Presses the back key `presses` times before each frame.
    void PlayFrames(const std::vector<int>& pressesPerFrame) {
        for (int presses : pressesPerFrame) {
            for (int i = 0; i < presses; ++i) {
                BackKey::Press();
            }
            m_driver.RunFrames(1);
        }
    }

    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    std::vector<std::string> m_ran;
};

struct StackCase {
    const char* name;
    std::vector<const char*> pushed;  // bottom first; "" pushes an empty callback
    bool skipTop;
    std::vector<int> pressesPerFrame;
    std::vector<std::string> expectedRuns;
    size_t expectedLeft;
};

class MyInputStackTest : public MyInputTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(MyInputStackTest, RunsTheExpectedActions) {
    const StackCase& c = GetParam();
    for (const char* name : c.pushed) {
        MyInput::SetActiveEscapeAction(*name ? Action(name) : MyInput::EscapeAction{});
    }
    if (c.skipTop) {
        MyInput::SkipTopAction();
    }
    PlayFrames(c.pressesPerFrame);
    EXPECT_EQ(m_ran, c.expectedRuns);
    EXPECT_EQ(MyInput::EscapeActionCount(), c.expectedLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MyInputStackTest,
    ::testing::Values(
        StackCase{"PressOnAnEmptyStackDoesNothing", {}, false, {1, 1}, {}, 0},
        StackCase{"SkipOnAnEmptyStackDoesNothing", {}, true, {1}, {}, 0},
        StackCase{"NoPressRunsNothing", {"menu"}, false, {0, 0, 0}, {}, 1},
        StackCase{
            "NewestFirst", {"main menu", "category"}, false, {1, 1}, {"category", "main menu"}, 0},
        StackCase{"ManyPressesInOneFrameRunOneAction", {"a", "b", "c"}, false, {3, 0}, {"c"}, 2},
        StackCase{"SettingsOverARunningLevel",
                  {"level: back to main menu", "settings: hide"},
                  false,
                  {1, 0, 1},
                  {"settings: hide", "level: back to main menu"},
                  0},
        StackCase{
            "SkipDropsTheTopWithoutRunningIt", {"level", "settings"}, true, {1}, {"level"}, 0},
        StackCase{"AnEmptyCallbackIsDroppedByItsPress", {"menu", ""}, false, {1, 1}, {"menu"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MyInputTest, AnActionMayPushTheNextScreensAction) {
    MyInput::SetActiveEscapeAction([this] {
        m_ran.push_back("back to main menu");
        MyInput::SetActiveEscapeAction(Action("close the game"));
    });
    PlayFrames({1, 1});
    EXPECT_EQ(m_ran, (std::vector<std::string>{"back to main menu", "close the game"}));
}

TEST_F(MyInputTest, APressInTheFramesInputStageCountsInThatFrame) {
    MyInput::SetActiveEscapeAction(Action("a"));
    bool pressNow = false;
    m_world.AddFrameStage(engine::FrameStage::Input, [&] {
        if (pressNow) {
            BackKey::Press();
        }
    });
    m_driver.RunFrames(1);
    pressNow = true;
    m_driver.RunFrames(1);
    EXPECT_EQ(m_ran, std::vector<std::string>{"a"});
}

TEST_F(MyInputTest, PressesWhileTheFadeChangesScreensAreDroppedAndTheStackKept) {
    // A level start: the scene list covers the screen (Show), the level loads under the cover and
    // the loader uncovers it (Hide). The category menu's back must not run in between: it would
    // queue the main menu behind the level.
    auto fadeNode = std::make_unique<engine::Node>("Fade");
    UI::Fade& fade = fadeNode->AddComponent<UI::Fade>();
    fadeNode->CreateChild("Cover").AddComponent<engine::Image>().SetColor(
        engine::Color::Black().WithAlpha(0.0f));
    m_world.AddRoot(std::move(fadeNode));
    m_driver.RunFrames(1);
    MyInput::SetActiveEscapeAction(Action("main menu: close"));
    MyInput::SetActiveEscapeAction(Action("category: back"));

    fade.Show({}, 0.2f);
    PlayFrames({1, 0});  // covering
    m_driver.RunSeconds(0.3);
    ASSERT_TRUE(fade.IsChangingScreen()) << "the screen stays covered until the level is in";
    PlayFrames({1, 0});  // covered, the level loading
    fade.Hide(0.2f);
    PlayFrames({1, 0});  // uncovering
    EXPECT_TRUE(m_ran.empty());
    EXPECT_EQ(MyInput::EscapeActionCount(), 2u);

    m_driver.RunSeconds(0.3);
    ASSERT_FALSE(fade.IsChangingScreen());
    PlayFrames({1});
    EXPECT_EQ(m_ran, std::vector<std::string>{"category: back"});
}

TEST(MyInputStandaloneTest, APressMadeBeforeTheStackReaderExistedIsDropped) {
    std::vector<std::string> ran;
    BackKey::Press();  // e.g. during the splash, before the main scene is there
    engine::World world;
    auto root = std::make_unique<engine::Node>("input");
    root->AddComponent<MyInput>();
    world.AddRoot(std::move(root));
    MyInput::SetActiveEscapeAction([&] { ran.push_back("a"); });
    engine::FixedStepDriver(world).RunFrames(2);
    EXPECT_TRUE(ran.empty());
    MyInput::SkipTopAction();
}

}  // namespace
}  // namespace Vendra
