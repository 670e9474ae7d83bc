// A view plays its elements strictly one after another, finishes all of them with one skip,
// rewinds on Hide so that it replays when it comes in again, scales itself to the level's height
// and keeps at most one transition component.
#include "engine/events/Connection.h"
#include "game/scenes/ViewElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/EndScenePanel.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/pretty_elements/PrettyCloud.h"
#include "game/scenes/pretty_elements/PrettyPopUpText.h"
#include "game/scenes/pretty_elements/PrettyText.h"
#include "game/scenes/transitions/AlphaTransition.h"
#include "game/scenes/transitions/FromLeftTransition.h"
#include "game/scenes/transitions/FromRightTransition.h"

namespace {

using Vendra::UI::Scenes::LevelController;
using Vendra::UI::Scenes::ViewElement;
using Vendra::UI::Scenes::PrettyElements::BasePrettyElement;
using Vendra::UI::Scenes::PrettyElements::PrettyCloud;
using Vendra::UI::Scenes::PrettyElements::PrettyPopUpText;
using Vendra::UI::Scenes::PrettyElements::PrettyText;
using Vendra::UI::Scenes::Transitions::AlphaTransition;
using Vendra::UI::Scenes::Transitions::EViewTransition;
using Vendra::UI::Scenes::Transitions::FromLeftTransition;
using Vendra::UI::Scenes::Transitions::FromRightTransition;

// A view of a cloud (0.5 s), a text "Hello world" (0.22 s) and a pop-up (0.7 s), with a log of
// every element's start and end.
struct ThreeElementView {
    ThreeElementView() {
        view = &viewNode.AddComponent<ViewElement>();
        engine::Node& cloudNode = viewNode.CreateChild("Cloud");
        cloudNode.AddComponent<engine::Image>();
        Watch(cloudNode.AddComponent<PrettyCloud>(), "cloud");
        engine::Node& textNode = viewNode.CreateChild("Line");
        textNode.AddComponent<engine::Text>().SetText("Hello world");
        Watch(textNode.AddComponent<PrettyText>(), "text");
        engine::Node& popNode = viewNode.CreateChild("Sign");
        popNode.AddComponent<engine::Image>();
        Watch(popNode.AddComponent<PrettyPopUpText>(), "pop");
        connections += view->ShowListeners().AddListener([this] { log.push_back("view shown"); });
    }

    void Watch(BasePrettyElement& element, const std::string& name) {
        view->PrettyElements.emplace_back(&element);
        connections += element.PrettyElementStartListeners().AddListener(
            [this, name] { log.push_back(name + " start"); });
        connections += element.PrettyElementCompleteListeners().AddListener(
            [this, name] { log.push_back(name + " done"); });
    }

    engine::Color CloudColor() const {
        return viewNode.Find("Cloud")->GetComponent<engine::Image>()->GetColor();
    }
    std::string LineText() const {
        return viewNode.Find("Line")->GetComponent<engine::Text>()->GetText();
    }
    float SignScale() const { return viewNode.Find("Sign")->LocalScale().x; }

    kq_test::PrettyTestWorld world;
    engine::Node& viewNode = world.Child("View");
    ViewElement* view = nullptr;
    std::vector<std::string> log;
    engine::Connections connections;
};

using Log = std::vector<std::string>;

TEST(ViewElement, PlaysItsElementsOneAfterAnother) {
    ThreeElementView v;
    v.view->Init(nullptr);
    EXPECT_FALSE(v.viewNode.ActiveSelf());

    v.view->Show();
    EXPECT_TRUE(v.viewNode.ActiveSelf());
    EXPECT_TRUE(v.view->IsShown());
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown"}));

    v.world.Seconds(0.45);
    EXPECT_EQ(v.log.size(), 2u) << "the text waits for the cloud";
    v.world.Seconds(0.1);
    // The next element starts from the callback, which runs before the complete listeners.
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown", "text start", "cloud done"}));
    EXPECT_EQ(v.view->CurrentPrettyElementId(), 1);

    v.world.Seconds(0.25);
    EXPECT_EQ(v.log.back(), "text done");
    EXPECT_EQ(v.log[v.log.size() - 2], "pop start");
    EXPECT_FALSE(v.view->IsCompleted());
    v.world.Seconds(0.75);
    EXPECT_EQ(v.log.back(), "pop done");
    EXPECT_TRUE(v.view->IsCompleted());
    EXPECT_EQ(v.view->CurrentPrettyElementId(), 3);
    EXPECT_EQ(v.LineText(), "Hello world");
}

TEST(ViewElement, OneSkipCompletesTheWholeViewWithEveryCallbackOnce) {
    ThreeElementView v;
    v.view->Init(nullptr);
    v.view->Show();
    v.world.Frames(3);

    v.view->InstantComplete();
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown", "text start", "cloud done", "pop start",
                          "text done", "pop done"}));
    EXPECT_TRUE(v.view->IsCompleted());
    EXPECT_EQ(v.CloudColor(), engine::Color::White());
    EXPECT_EQ(v.LineText(), "Hello world");
    EXPECT_FLOAT_EQ(v.SignScale(), 1.0f);

    const size_t entries = v.log.size();
    v.world.Seconds(2.0);
    EXPECT_EQ(v.log.size(), entries) << "nothing plays on after the skip";
}

// The same view with the pop-up as the level's end panel: it comes a reading time after the text.
TEST(ViewElement, AnEndPanelComesOnlyAReadingTimeAfterTheTextsAlsoAfterASkip) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played");
        ThreeElementView v;
        v.viewNode.Find("Sign")->AddComponent<Vendra::UI::Scenes::EndScenePanel>();
        v.view->Init(nullptr);
        v.view->Show();
        v.world.Frames(3);
        if (skip) {
            v.view->InstantComplete();
            EXPECT_EQ(v.log,
                      (Log{"cloud start", "view shown", "text start", "cloud done", "text done"}));
            EXPECT_EQ(v.LineText(), "Hello world");
        } else {
            v.world.Seconds(0.75);  // the cloud and the text have ended
            EXPECT_EQ(v.log.back(), "text done");
        }
        EXPECT_FALSE(v.view->EndPanelShowing());
        EXPECT_FLOAT_EQ(v.SignScale(), 0.0f) << "the text stays readable";
        v.world.Seconds(ViewElement::kEndPanelReadingTime - 0.3);
        v.view->InstantComplete();  // a tap while the texts are being read
        EXPECT_FALSE(v.view->IsCompleted());
        EXPECT_FLOAT_EQ(v.SignScale(), 0.0f);

        v.world.Seconds(0.5);
        EXPECT_TRUE(v.view->EndPanelShowing());
        EXPECT_EQ(v.log.back(), "pop start");
        v.world.Seconds(0.8);
        EXPECT_TRUE(v.view->IsCompleted());
        EXPECT_FLOAT_EQ(v.SignScale(), 1.0f);

        v.view->Hide();
        EXPECT_FALSE(v.view->EndPanelShowing());
    }
}

TEST(ViewElement, ShownAgainAfterHideItReplaysFromTheFirstElement) {
    ThreeElementView v;
    v.view->Init(nullptr);
    v.view->Show();
    v.view->InstantComplete();

    v.view->Hide();
    EXPECT_FALSE(v.viewNode.ActiveSelf());
    EXPECT_EQ(v.view->CurrentPrettyElementId(), 0);
    EXPECT_EQ(v.CloudColor().a, 0.0f);
    EXPECT_EQ(v.LineText(), "");
    EXPECT_FLOAT_EQ(v.SignScale(), 0.0f);

    v.log.clear();
    v.view->Show();
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown"}));
    v.world.Seconds(2.0);
    EXPECT_TRUE(v.view->IsCompleted());
}

TEST(ViewElement, HideDuringAnEntranceEndsItWithoutStartingTheNext) {
    ThreeElementView v;
    v.view->Init(nullptr);
    v.view->Show();
    v.world.Frames(3);

    v.view->Hide();
    // The element's own contract still holds: its entrance completes once.
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown", "cloud done"}));
    EXPECT_EQ(v.view->CurrentPrettyElementId(), 0);

    v.log.clear();
    v.view->Show();
    EXPECT_EQ(v.log, (Log{"cloud start", "view shown"})) << "the next run starts from the first";
}

TEST(ViewElement, ResetViewHidesTheElementsButKeepsItsPlace) {
    ThreeElementView v;
    v.view->Init(nullptr);
    v.view->Show();
    v.view->InstantComplete();

    v.view->ResetView();
    EXPECT_EQ(v.view->CurrentPrettyElementId(), 3);
    EXPECT_EQ(v.CloudColor().a, 0.0f);
    EXPECT_EQ(v.LineText(), "");
}

TEST(ViewElement, EmptyEntriesAreSkippedAndAViewWithoutElementsIsDoneAtOnce) {
    ThreeElementView v;
    v.view->PrettyElements.insert(v.view->PrettyElements.begin() + 1, nullptr);
    v.view->Init(nullptr);
    v.view->Show();
    v.world.Seconds(2.0);
    EXPECT_TRUE(v.view->IsCompleted());
    EXPECT_EQ(v.log.back(), "pop done");

    engine::Node& bare = v.world.Child("Bare");
    auto& empty = bare.AddComponent<ViewElement>();
    EXPECT_TRUE(empty.IsCompleted());
    int shown = 0;
    const engine::Connection counted = empty.ShowListeners().AddListener([&shown] { ++shown; });
    empty.Show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(empty.IsCompleted());
}

struct ScaleCase {
    float levelHeight;
    float scale;
};

class ViewScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ViewScale, FollowsTheLevelHeightOver1080AndNeverGrows) {
    kq_test::PrettyTestWorld world;
    engine::Node& levelNode = world.Child("Level");
    levelNode.SetSizeDelta({1920.0f, GetParam().levelHeight});
    auto& level = levelNode.AddComponent<LevelController>();
    engine::Node& viewNode = levelNode.CreateChild("View");
    auto& view = viewNode.AddComponent<ViewElement>();

    view.Init(&level);
    const engine::Vector3 scale = viewNode.LocalScale();
    EXPECT_NEAR(scale.x, GetParam().scale, 1e-5f);
    EXPECT_NEAR(scale.y, GetParam().scale, 1e-5f);
    EXPECT_NEAR(scale.z, GetParam().scale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Heights, ViewScale,
                         ::testing::Values(ScaleCase{720.0f, 2.0f / 3.0f}, ScaleCase{540.0f, 0.5f},
                                           ScaleCase{1080.0f, 1.0f}, ScaleCase{1440.0f, 1.0f},
                                           ScaleCase{0.0f, 0.0f}));

TEST(ViewElement, IsPlacedAtTheOriginWhenCreated) {
    kq_test::PrettyTestWorld world;
    engine::Node& viewNode = world.Child("View");
    viewNode.SetAnchoredPosition({250.0f, -40.0f});
    viewNode.AddComponent<ViewElement>();
    EXPECT_EQ(viewNode.AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
}

struct TransitionCase {
    EViewTransition type;
    bool (*isExpected)(const Vendra::UI::Scenes::Transitions::BaseTransition*);
};

template <class T>
bool Is(const Vendra::UI::Scenes::Transitions::BaseTransition* transition) {
    return dynamic_cast<const T*>(transition) != nullptr;
}

class TransitionComponent : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionComponent, OneAtATimeUntilTheNextShowOrHide) {
    kq_test::PrettyTestWorld world;
    engine::Node& viewNode = world.Child("View");
    auto& view = viewNode.AddComponent<ViewElement>();

    view.AddTransitionComponent(GetParam().type);
    auto* first = view.CurrentTransition();
    EXPECT_TRUE(GetParam().isExpected(first));
    EXPECT_EQ(first->GetNode().GetName(), "View");

    // A second change before the view was shown or hidden keeps the component in place.
    view.AddTransitionComponent(GetParam().type == EViewTransition::Alpha
                                    ? EViewTransition::FromLeft
                                    : EViewTransition::Alpha);
    EXPECT_EQ(view.CurrentTransition(), first);

    view.DestroyTransitionComponent();
    EXPECT_EQ(view.CurrentTransition(), nullptr);
    world.Frames(1);
    EXPECT_EQ(viewNode.GetComponent<Vendra::UI::Scenes::Transitions::BaseTransition>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Types, TransitionComponent,
    ::testing::Values(TransitionCase{EViewTransition::Alpha, &Is<AlphaTransition>},
                      TransitionCase{EViewTransition::FromRight, &Is<FromRightTransition>},
                      TransitionCase{EViewTransition::FromLeft, &Is<FromLeftTransition>}));

TEST(ViewElement, AnUnknownTransitionAddsNothing) {
    kq_test::PrettyTestWorld world;
    auto& view = world.Child("View").AddComponent<ViewElement>();
    view.AddTransitionComponent(static_cast<EViewTransition>(7));
    EXPECT_EQ(view.CurrentTransition(), nullptr);
}

}  // namespace
