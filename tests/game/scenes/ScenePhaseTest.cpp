// A phase steps through its views by one rule: each tap ends a running change, or completes the
// current view, or starts a 0.75 s change to the neighbouring view. Going back across a slide
// from the right slides from the left; a view that comes in again replays its elements.
#include "engine/events/Connection.h"
#include "game/scenes/ScenePhase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/ViewElement.h"
#include "game/scenes/pretty_elements/PrettyText.h"
#include "game/scenes/transitions/AlphaTransition.h"
#include "game/scenes/transitions/FromLeftTransition.h"
#include "game/scenes/transitions/FromRightTransition.h"

namespace {

using Vendra::UI::Scenes::ScenePhase;
using Vendra::UI::Scenes::ViewElement;
using Vendra::UI::Scenes::PrettyElements::PrettyText;
using Vendra::UI::Scenes::Transitions::AlphaTransition;
using Vendra::UI::Scenes::Transitions::BaseTransition;
using Vendra::UI::Scenes::Transitions::EViewTransition;
using Vendra::UI::Scenes::Transitions::FromLeftTransition;
using Vendra::UI::Scenes::Transitions::FromRightTransition;

constexpr float kScreenWidth = 1920.0f;

// A phase of `views` views, each with one text that takes 0.14 s to write ("One two").
struct Phase {
    explicit Phase(int views, std::vector<EViewTransition> transitions = {}) {
        engine::Canvas::SetScreenSize({kScreenWidth, 1080.0f});
        phase = &phaseNode.AddComponent<ScenePhase>();
        for (int i = 0; i < views; ++i) {
            engine::Node& viewNode = phaseNode.CreateChild("View" + std::to_string(i));
            auto& view = viewNode.AddComponent<ViewElement>();
            engine::Node& line = viewNode.CreateChild("Line");
            line.AddComponent<engine::Text>().SetText("One two");
            auto& text = line.AddComponent<PrettyText>();
            connections +=
                text.PrettyElementStartListeners().AddListener([this, i] { ++starts[i]; });
            view.PrettyElements.emplace_back(&text);
            phase->ViewElements.emplace_back(&view);
            starts.push_back(0);
        }
        phase->Transitions = std::move(transitions);
        phase->Init(nullptr);
    }

    ViewElement& View(int i) { return *phase->ViewElements[static_cast<size_t>(i)]; }
    engine::Node& ViewNode(int i) { return View(i).GetNode(); }
    bool Active(int i) { return ViewNode(i).ActiveSelf(); }
    // Completes the current view and steps on, as two taps on next do.
    void CompleteAndStep(bool forward = true) {
        phase->GetCurrentViewElement()->InstantComplete();
        forward ? phase->NextScreen() : phase->PreviousScreen();
    }

    kq_test::PrettyTestWorld world;
    engine::Node& phaseNode = world.Child("Phase");
    ScenePhase* phase = nullptr;
    std::vector<int> starts;  // element starts per view
    engine::Connections connections;
};

TEST(ScenePhase, EachTapDoesExactlyOneThing) {
    Phase p(3, {EViewTransition::Alpha, EViewTransition::Alpha});
    p.phase->Show();
    ASSERT_TRUE(p.Active(0));
    ASSERT_FALSE(p.View(0).IsCompleted());

    // 1. While the text is being written: the view completes, no change starts.
    p.phase->NextScreen();
    EXPECT_TRUE(p.View(0).IsCompleted());
    EXPECT_EQ(p.phase->CurrentViewId(), 0);
    EXPECT_FALSE(p.phase->TransitionTween().IsActive());
    EXPECT_FALSE(p.Active(1));

    // 2. On the completed view: the change to the next view starts; that view is current at once
    // but not shown yet, and both views are on screen.
    p.phase->NextScreen();
    EXPECT_EQ(p.phase->CurrentViewId(), 1);
    EXPECT_TRUE(p.phase->TransitionTween().IsActive());
    EXPECT_FALSE(p.View(1).IsShown());
    EXPECT_TRUE(p.Active(0));
    EXPECT_TRUE(p.Active(1));
    EXPECT_EQ(p.starts[1], 0);

    // 3. During the change: it ends at once, the old view hidden, the new one shown and playing.
    p.world.Frames(2);
    p.phase->NextScreen();
    EXPECT_FALSE(p.Active(0));
    EXPECT_TRUE(p.View(1).IsShown());
    EXPECT_EQ(p.starts[1], 1);
    EXPECT_FALSE(p.View(1).IsCompleted());
    EXPECT_EQ(p.phase->CurrentViewId(), 1);
}

TEST(ScenePhase, AChangeTakesThreeQuartersOfASecond) {
    Phase p(2, {EViewTransition::Alpha});
    int hides = 0;
    int shows = 0;
    const engine::Connection hidden = p.View(0).HideListeners().AddListener([&hides] { ++hides; });
    const engine::Connection shown = p.View(1).ShowListeners().AddListener([&shows] { ++shows; });
    p.phase->Show();
    p.CompleteAndStep();
    EXPECT_EQ(hides, 1) << "the outgoing view's listeners run as the change starts";
    EXPECT_EQ(shows, 0);

    p.world.Seconds(0.70);
    EXPECT_FALSE(p.View(1).IsShown());
    EXPECT_TRUE(p.Active(0));
    p.world.Seconds(0.07);
    EXPECT_TRUE(p.View(1).IsShown());
    EXPECT_FALSE(p.Active(0));
    EXPECT_EQ(p.View(0).CurrentPrettyElementId(), 0) << "the old view is rewound";
    EXPECT_EQ(p.View(1).CurrentTransition(), nullptr);
    EXPECT_EQ(p.View(0).CurrentTransition(), nullptr);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(hides, 1);
}

struct DirectionCase {
    std::string name;
    EViewTransition authored;
    bool forward;
    // The transition component each view gets, and where the incoming view starts.
    bool (*isUsed)(const BaseTransition*);
    float incomingStartX;
};

template <class T>
bool Is(const BaseTransition* transition) {
    return dynamic_cast<const T*>(transition) != nullptr;
}

class ChangeDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(ChangeDirection, UsesTheEntryBetweenTheTwoViews) {
    const DirectionCase& c = GetParam();
    // Only the gap between views 1 and 2 carries the authored type, so a wrong index shows.
    Phase p(3, {EViewTransition::Alpha, c.authored});
    p.phase->Show();
    p.CompleteAndStep();
    p.world.Seconds(0.8);
    if (c.forward) {
        p.CompleteAndStep();
    } else {
        p.CompleteAndStep();
        p.world.Seconds(0.8);
        p.CompleteAndStep(false);
    }
    ViewElement& incoming = p.View(c.forward ? 2 : 1);
    ViewElement& outgoing = p.View(c.forward ? 1 : 2);
    EXPECT_TRUE(c.isUsed(incoming.CurrentTransition()));
    EXPECT_TRUE(c.isUsed(outgoing.CurrentTransition()));
    EXPECT_FLOAT_EQ(incoming.GetNode().AnchoredPosition().x, c.incomingStartX);

    p.world.Seconds(0.8);
    EXPECT_FLOAT_EQ(incoming.GetNode().AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(outgoing.GetNode().AnchoredPosition().x, 0.0f) << "back at x 0, hidden";
    EXPECT_FALSE(outgoing.GetNode().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeDirection,
    ::testing::Values(
        DirectionCase{"FromRightForward", EViewTransition::FromRight, true,
                      &Is<FromRightTransition>, kScreenWidth},
        DirectionCase{"FromRightBackSlidesFromLeft", EViewTransition::FromRight, false,
                      &Is<FromLeftTransition>, -kScreenWidth},
        DirectionCase{"FromLeftForward", EViewTransition::FromLeft, true, &Is<FromLeftTransition>,
                      -kScreenWidth},
        DirectionCase{"FromLeftBackSlidesTheSameWay", EViewTransition::FromLeft, false,
                      &Is<FromLeftTransition>, -kScreenWidth},
        DirectionCase{"AlphaForward", EViewTransition::Alpha, true, &Is<AlphaTransition>, 0.0f},
        DirectionCase{"AlphaBack", EViewTransition::Alpha, false, &Is<AlphaTransition>, 0.0f}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST(ScenePhase, BackOnTheFirstViewOnlyCompletesIt) {
    Phase p(2, {EViewTransition::Alpha});
    p.phase->Show();
    p.phase->PreviousScreen();
    EXPECT_TRUE(p.View(0).IsCompleted());
    p.phase->PreviousScreen();
    EXPECT_EQ(p.phase->CurrentViewId(), 0);
    EXPECT_FALSE(p.phase->TransitionTween().IsActive());
    EXPECT_TRUE(p.View(0).IsShown());
    EXPECT_FALSE(p.Active(1));
}

TEST(ScenePhase, NextOnTheCompletedLastViewStaysThere) {
    Phase p(2, {EViewTransition::Alpha});
    p.phase->Show();
    EXPECT_FALSE(p.phase->IsCompleted());
    p.CompleteAndStep();
    p.world.Seconds(0.8);
    EXPECT_FALSE(p.phase->IsCompleted()) << "the last view is still writing";
    p.phase->NextScreen();
    EXPECT_TRUE(p.phase->IsCompleted());
    p.phase->NextScreen();
    EXPECT_EQ(p.phase->CurrentViewId(), 1);
    EXPECT_FALSE(p.phase->TransitionTween().IsActive());
}

TEST(ScenePhase, AViewShownTwiceReplaysItsElements) {
    Phase p(2, {EViewTransition::FromRight});
    p.phase->Show();
    p.CompleteAndStep();
    p.world.Seconds(0.8);
    EXPECT_EQ(p.starts[1], 1);
    p.world.Seconds(0.3);
    ASSERT_TRUE(p.View(1).IsCompleted());

    p.phase->PreviousScreen();
    p.world.Seconds(0.8);
    EXPECT_EQ(p.starts[0], 2);
    EXPECT_FALSE(p.View(0).IsCompleted()) << "view 0 writes its text again";

    p.CompleteAndStep();
    EXPECT_EQ(p.View(1).GetNode().Find("Line")->GetComponent<engine::Text>()->GetText(), "")
        << "coming in, the text is hidden again";
    p.world.Seconds(0.8);
    EXPECT_EQ(p.starts[1], 2);
    EXPECT_FALSE(p.View(1).IsCompleted());
}

TEST(ScenePhase, SkipViewElementTransitionEndsTheChange) {
    Phase p(2, {EViewTransition::FromLeft});
    p.phase->Show();
    p.CompleteAndStep();
    p.world.Frames(3);
    p.phase->SkipViewElementTransition();
    EXPECT_TRUE(p.View(1).IsShown());
    EXPECT_FALSE(p.Active(0));
    EXPECT_FLOAT_EQ(p.ViewNode(1).AnchoredPosition().x, 0.0f);
}

TEST(ScenePhase, ShowOfAnEmptyPhaseSaysSoAndDoesNothing) {
    kq_test::PrettyTestWorld world;
    auto& phase = world.Child("Empty").AddComponent<ScenePhase>();
    phase.Show();
    phase.NextScreen();
    phase.PreviousScreen();
    EXPECT_TRUE(world.log.Contains("Scene phase is empty!"));
    EXPECT_EQ(phase.GetCurrentViewElement(), nullptr);
    EXPECT_FALSE(phase.IsCompleted());
}

TEST(ScenePhase, InitPreparesEveryViewHidden) {
    Phase p(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p.Active(i));
        const engine::Text& line = *p.View(i).GetNode().Find("Line")->GetComponent<engine::Text>();
        EXPECT_EQ(line.GetText(), "One two");
        EXPECT_EQ(line.ShownText(), "") << "laid out, every word transparent";
    }
    EXPECT_TRUE(p.phase->Inited());
    EXPECT_TRUE(p.phase->IsFirst());
}

TEST(ScenePhase, AMissingTransitionEntryFallsBackToAlpha) {
    Phase p(2);
    p.phase->Show();
    p.CompleteAndStep();
    EXPECT_TRUE(Is<AlphaTransition>(p.View(1).CurrentTransition()));
    EXPECT_TRUE(p.world.log.Contains("no transition after view 0"));
    p.world.Seconds(0.8);
    EXPECT_TRUE(p.View(1).IsShown());
}

TEST(ScenePhase, HidePreviousHidesTheLastViewAndResetRewindsNothing) {
    Phase p(2, {EViewTransition::Alpha});
    p.phase->Show();
    p.CompleteAndStep();
    p.world.Seconds(0.8);
    p.phase->NextScreen();
    ASSERT_TRUE(p.phase->IsCompleted());

    p.phase->Reset();
    EXPECT_EQ(p.View(1).GetNode().Find("Line")->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_TRUE(p.View(1).IsCompleted()) << "a reset keeps each view's place";
    p.phase->HidePrevious();
    EXPECT_FALSE(p.Active(1));
    EXPECT_EQ(p.View(1).CurrentPrettyElementId(), 0);
}

TEST(ScenePhase, LeavingThePhaseDuringAChangeLeavesNoViewBehind) {
    Phase p(2, {EViewTransition::FromRight});
    p.phase->Show();
    p.CompleteAndStep();
    p.world.Frames(3);

    // What the level does when an answer leaves the intro.
    p.phase->Reset();
    p.phase->HidePrevious();
    p.world.Seconds(1.0);
    EXPECT_FALSE(p.Active(0));
    EXPECT_FALSE(p.Active(1));
}

struct RepairCase {
    std::string name;
    int views;
    size_t before;
    size_t after;
    bool fatal;
};

class ValidateTransitions : public ::testing::TestWithParam<RepairCase> {};

TEST_P(ValidateTransitions, MakesTheListOneShorterThanTheViews) {
    const RepairCase& c = GetParam();
    Phase p(c.views);
    p.phase->Transitions.assign(c.before, EViewTransition::FromRight);
    p.phase->ValidateTransitions();

    EXPECT_TRUE(p.world.log.Contains("ValidateTranitions"));
    EXPECT_EQ(p.phase->Transitions.size(), c.after);
    EXPECT_EQ(p.world.log.Contains("Fatal error"), c.fatal);
    // What was there stays; what was added is Alpha.
    for (size_t i = 0; i < p.phase->Transitions.size(); ++i) {
        EXPECT_EQ(p.phase->Transitions[i],
                  i < c.before ? EViewTransition::FromRight : EViewTransition::Alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValidateTransitions,
    ::testing::Values(RepairCase{"Right", 3, 2, 2, false}, RepairCase{"Short", 4, 1, 3, false},
                      RepairCase{"Long", 2, 4, 1, false}, RepairCase{"NoViews", 0, 2, 2, false},
                      RepairCase{"OneView", 1, 1, 0, false},
                      RepairCase{"FarTooLong", 1, 150, 49, true},
                      RepairCase{"FarTooShort", 120, 0, 101, true}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return info.param.name; });

}  // namespace
