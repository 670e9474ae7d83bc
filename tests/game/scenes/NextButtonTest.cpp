// The next control beckons ("Signal") while the current view is done and the phase is not, fades
// out over 0.5 s once the phase is completed (and stops taking taps), and comes back at once,
// opaque, when a phase plays again. Beside an end panel it stands down as the panel comes: the
// panel's own Continue is the one way on.
#include "game/scenes/NextButton.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/PlayScreenTestLevel.h"

namespace {

// The next control of a fixture level's play screen.
struct Control {
    explicit Control(kq_test::PlayScreenTestLevel& level)
        : node(*level.Screen()->GetNode().Find("NextTap/Next")) {}
    bool Signal() const { return node.GetComponent<engine::Animator>()->GetBool("Signal"); }
    const engine::Image& Own() const { return *node.GetComponent<engine::Image>(); }
    const engine::Image& Arrow() const {
        return *node.Find("Arrow")->GetComponent<engine::Image>();
    }
    bool TakesTaps() const { return node.Parent()->GetComponent<engine::Image>()->RaycastTarget(); }
    bool Shown() const {
        return Own().IsEnabled() && Arrow().IsEnabled() &&
               Own().GetColor() == engine::Color::White() &&
               Arrow().GetColor() == engine::Color::White();
    }
    engine::Node& node;
};

TEST(NextButton, SignalsOnlyWhileTheViewIsDoneAndThePhaseGoesOn) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    Control next(level);
    ASSERT_TRUE(next.node.GetComponent<engine::Animator>()->IsInitialized());

    EXPECT_FALSE(next.Signal()) << "the first view is still writing";
    EXPECT_TRUE(next.Shown());
    EXPECT_TRUE(next.TakesTaps());

    level.View()->InstantComplete();
    level.Frames(1);
    EXPECT_TRUE(next.Signal());
    EXPECT_TRUE(next.Shown());

    level.Screen()->NextButton->Press();
    level.Seconds(0.8);
    EXPECT_FALSE(next.Signal()) << "the new view is animating";
}

TEST(NextButton, FadesOutWhenThePhaseIsCompletedAndReturnsAtOnceWithTheNextPhase) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    Control next(level);
    level.Step();
    level.Step();
    level.Step();
    ASSERT_EQ(level.Phase()->CurrentViewId(), 3);
    EXPECT_TRUE(next.Shown());

    level.View()->InstantComplete();  // the answers are in: the intro is completed
    level.Frames(1);
    EXPECT_FALSE(next.Signal());
    EXPECT_FALSE(next.TakesTaps());
    level.Seconds(0.25);
    EXPECT_GT(next.Own().GetColor().a, 0.0f);
    EXPECT_LT(next.Own().GetColor().a, 1.0f);
    EXPECT_TRUE(next.Arrow().IsEnabled());
    level.Seconds(0.3);
    EXPECT_EQ(next.Own().GetColor().a, 0.0f);
    EXPECT_FALSE(next.Own().IsEnabled());
    EXPECT_FALSE(next.Arrow().IsEnabled());

    // The middle answer's phase has two views: it goes on after its first one.
    level.Get<engine::Button>("Intro/Choice/Buttons/Middle")->Press();
    level.Frames(1);
    EXPECT_TRUE(next.Shown());
    EXPECT_TRUE(next.TakesTaps());
    level.Seconds(1.0);
    EXPECT_TRUE(next.Shown()) << "shown once, not faded again";
    EXPECT_TRUE(next.Signal());

    // Its last view done: the control goes again.
    level.Step();
    level.View()->InstantComplete();
    level.Seconds(0.6);
    EXPECT_FALSE(next.Own().IsEnabled());
    EXPECT_FALSE(next.TakesTaps());
}

TEST(NextButton, AnAnswerDuringTheFadeEndsItAndShowsTheControl) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    Control next(level);
    level.Step();
    level.Step();
    level.Step();
    level.View()->InstantComplete();
    level.Frames(1);
    level.Seconds(0.2);
    ASSERT_LT(next.Own().GetColor().a, 1.0f);

    level.Get<engine::Button>("Intro/Choice/Buttons/Left")->Press();
    level.Frames(1);
    EXPECT_TRUE(next.Shown());
    level.Seconds(0.5);
    EXPECT_TRUE(next.Shown()) << "the old fade does not come back";
}

// The right answer's closing view has a line of text before its end panel: while the line is read
// the control stays (it would be the way on if there were no panel); once the panel pops up the
// control fades and stops taking taps, so two Continue controls never stand side by side.
TEST(NextButton, StandsDownWhenTheEndPanelComes) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    Control next(level);
    level.Step();
    level.Step();
    level.Step();
    level.View()->InstantComplete();
    level.Get<engine::Button>("Intro/Choice/Buttons/Right")->Press();
    level.Frames(1);
    ASSERT_EQ(level.View(), level.Get<Vendra::UI::Scenes::ViewElement>("Answers/Right/End"));
    EXPECT_TRUE(next.Shown());

    level.View()->InstantComplete();  // the line is written; the panel waits its reading time
    level.Seconds(Vendra::UI::Scenes::ViewElement::kEndPanelReadingTime - 0.5);
    ASSERT_FALSE(level.View()->EndPanelShowing());
    EXPECT_TRUE(next.Shown()) << "nothing else leads on while the last line is read";

    level.Seconds(0.6);
    ASSERT_TRUE(level.View()->EndPanelShowing());
    EXPECT_FALSE(next.TakesTaps());
    level.Seconds(0.6);
    EXPECT_FALSE(next.Own().IsEnabled()) << "faded out beside the panel's Continue";
    EXPECT_FALSE(next.Arrow().IsEnabled());
}

}  // namespace
