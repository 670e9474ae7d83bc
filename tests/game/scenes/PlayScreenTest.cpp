// The play screen over a level: the frame picture follows the screen's shape, the regular icons
// are switched on, and the back control shows the home icon where it leaves the level and is
// hidden on the first view of an answer phase.
#include "engine/events/Connection.h"
#include "game/scenes/PlayScreenUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/scenes/PlayScreenTestLevel.h"

namespace {

using Vendra::UI::Scenes::PlayScreenUI;

struct FrameCase {
    int width;
    int height;
    const char* frame;
};

class FrameByShape : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameByShape, PicksTheSixteenByNineFrameOnlyNearThatRatio) {
    const FrameCase& c = GetParam();
    kq_test::PlayScreenTestLevel level("all_elements.json", c.width, c.height);
    ASSERT_NE(level.Screen(), nullptr);
    const auto* frame = level.Screen()->GetNode().Find("Frame")->GetComponent<engine::Image>();
    ASSERT_TRUE(frame->SpriteAssetRef());
    EXPECT_EQ(frame->SpriteAssetRef()->Path(), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FrameByShape,
    ::testing::Values(FrameCase{1080, 1920, "art/frame_16x9.svg"},   // 1.778
                      FrameCase{1920, 1080, "art/frame_16x9.svg"},   // either orientation
                      FrameCase{1080, 2400, "art/frame_blank.svg"},  // 2.222
                      FrameCase{1536, 2048, "art/frame_blank.svg"},  // 1.333
                      FrameCase{1000, 1680, "art/frame_16x9.svg"},   // 1.68, just inside
                      FrameCase{1000, 1670, "art/frame_blank.svg"},  // 1.67, just outside
                      FrameCase{1000, 1870, "art/frame_16x9.svg"},   // 1.87, just inside
                      FrameCase{1000, 1880, "art/frame_blank.svg"}));

TEST(PlayScreenUI, AspectRatioIsLongSideOverShortSide) {
    EXPECT_FLOAT_EQ(PlayScreenUI::AspectRatioOf(1080.0f, 1920.0f), 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(PlayScreenUI::AspectRatioOf(1920.0f, 1080.0f), 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(PlayScreenUI::AspectRatioOf(800.0f, 800.0f), 1.0f);
    EXPECT_FLOAT_EQ(PlayScreenUI::AspectRatioOf(0.0f, 800.0f), 1.0f) << "no screen, no ratio";
}

TEST(PlayScreenUI, SwitchesTheRegularIconsOnAndFindsItsLevel) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    ASSERT_NE(level.Screen(), nullptr);
    EXPECT_TRUE(level.Screen()->GetNode().Find("Settings/Gear")->ActiveSelf());
    EXPECT_EQ(level.Screen()->Controller(), level.controller);
}

struct BackState {
    bool backShown;
    bool homeIcon;
};

BackState BackControl(const kq_test::PlayScreenTestLevel& level) {
    const PlayScreenUI& screen = *level.Screen();
    const bool home = screen.HomeImage->IsEnabled();
    EXPECT_NE(home, screen.BackImage->IsEnabled()) << "exactly one of the two icons shows";
    return {screen.BackButton->GetNode().ActiveSelf(), home};
}

TEST(PlayScreenUI, BackControlFollowsThePhaseAndView) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    ASSERT_NE(level.Phase(), nullptr);

    // First view of the intro: back leaves the level, so it shows the home icon.
    level.Frames(1);
    EXPECT_TRUE(BackControl(level).backShown);
    EXPECT_TRUE(BackControl(level).homeIcon);

    // Any later view of the intro: the back arrow.
    level.Step();
    EXPECT_EQ(level.Phase()->CurrentViewId(), 1);
    EXPECT_TRUE(BackControl(level).backShown);
    EXPECT_FALSE(BackControl(level).homeIcon);

    // First view of an answer phase: no way back into the intro.
    level.Step();
    level.Step();
    level.View()->InstantComplete();
    level.Get<engine::Button>("Intro/Choice/Buttons/Left")->Press();
    level.Frames(1);
    ASSERT_FALSE(level.Phase()->IsIntro);
    EXPECT_FALSE(BackControl(level).backShown);
    EXPECT_FALSE(BackControl(level).homeIcon);

    // Its second view: the back arrow again.
    level.Step();
    EXPECT_EQ(level.Phase()->CurrentViewId(), 1);
    EXPECT_TRUE(BackControl(level).backShown);
    EXPECT_FALSE(BackControl(level).homeIcon);
}

TEST(PlayScreenUI, ALevelWithEveryKindOfElementPlaysToItsEnd) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    bool completed = false;
    bool success = false;
    const engine::Connection completion =
        level.controller->LevelCompleted().Subscribe([&](bool s, bool) {
            completed = true;
            success = s;
        });
    // Play every view out on its own (no skips), then step on with the next control; each view
    // ends with its elements in their shown state.
    const std::function<bool()> shown[] = {
        [&] {
            return level.Find("Intro/Narration/Box")->GetComponent<engine::Text>()->GetText() ==
                   "Once upon a  time";
        },
        [&] {
            return level.Find("Intro/Talk/Line")->GetComponent<engine::Text>()->GetText() ==
                       "Hi there you" &&
                   level.Find("Intro/Talk/Cloud")->GetComponent<engine::Image>()->GetColor() ==
                       engine::Color::White();
        },
        [&] {
            return level.Find("Intro/Arrival/Door")->AnchoredPosition() ==
                       engine::Vector2{300.0f, -100.0f} &&
                   level.Find("Intro/Arrival/Sign")->LocalScale().x == 1.0f;
        },
        [&] { return level.Find("Intro/Choice/Heading")->LocalScale().x == 1.0f; },
    };
    for (int view = 0; view < 4; ++view) {
        level.Seconds(3.0);
        ASSERT_TRUE(level.View()->IsCompleted()) << "intro view " << view;
        EXPECT_TRUE(shown[view]()) << "intro view " << view;
        if (view < 3) {
            level.Screen()->NextButton->Press();
            level.Seconds(0.8);
        }
    }
    level.Get<engine::Button>("Intro/Choice/Buttons/Middle")->Press();
    level.Seconds(3.0);
    level.Screen()->NextButton->Press();
    level.Seconds(3.0);
    ASSERT_TRUE(level.Phase()->IsCompleted());
    level.Get<engine::Button>("Answers/Middle/End/Panel/Next")->Press();
    level.Seconds(1.0);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(success);
}

}  // namespace
