// The contract every kind of animated view element keeps: hidden after Init and ResetElement,
// busy while entering, the Show callback and the complete listeners exactly once per entrance,
// and InstantComplete / ResetElement finishing a running entrance before setting their own state.
// One table row per kind says how to build it and what "hidden" and "shown" look like.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/events/Connection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/pretty_elements/PrettyAnswer.h"
#include "game/scenes/pretty_elements/PrettyCloud.h"
#include "game/scenes/pretty_elements/PrettyEnterElement.h"
#include "game/scenes/pretty_elements/PrettyPopUpText.h"
#include "game/scenes/pretty_elements/PrettyText.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::BasePrettyElement;
using Vendra::UI::Scenes::PrettyElements::PrettyAnswer;
using Vendra::UI::Scenes::PrettyElements::PrettyCloud;
using Vendra::UI::Scenes::PrettyElements::PrettyEnterElement;
using Vendra::UI::Scenes::PrettyElements::PrettyPopUpText;
using Vendra::UI::Scenes::PrettyElements::PrettyText;

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
bool Near(engine::Vector2 a, engine::Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool ScaleIs(const engine::Node& node, float s) {
    const engine::Vector3 v = node.LocalScale();
    return Near(v.x, s) && Near(v.y, s) && Near(v.z, s);
}

struct KindCase {
    std::string name;
    // Builds the element on `node` (and whatever it needs below it).
    std::function<BasePrettyElement&(engine::Node& node)> build;
    std::function<bool(engine::Node& node)> looksHidden;
    std::function<bool(engine::Node& node)> looksShown;
    double entranceSeconds;
};

const engine::Color kAuthoredCloud{0.2f, 0.4f, 0.6f, 1.0f};

std::vector<KindCase> Kinds() {
    return {
        {"Answer",
         [](engine::Node& node) -> BasePrettyElement& { return node.AddComponent<PrettyAnswer>(); },
         [](engine::Node& node) {
             const engine::Vector2 p = node.AnchoredPosition();
             return Near(p.y, -1200.0f) && p.x >= -100.0f && p.x <= 100.0f;
         },
         [](engine::Node& node) {
             return Near(node.AnchoredPosition(), {0.0f, 0.0f});
         },
         1.0},
        {"Cloud",
         [](engine::Node& node) -> BasePrettyElement& {
             node.AddComponent<engine::Image>().SetColor(kAuthoredCloud);
             return node.AddComponent<PrettyCloud>();
         },
         [](engine::Node& node) {
             return node.GetComponent<engine::Image>()->GetColor().a == 0.0f;
         },
         [](engine::Node& node) {
             return node.GetComponent<engine::Image>()->GetColor() == engine::Color::White();
         },
         0.5},
        {"PopUp",
         [](engine::Node& node) -> BasePrettyElement& {
             node.AddComponent<engine::Image>();
             node.CreateChild("Label").AddComponent<engine::Text>();
             return node.AddComponent<PrettyPopUpText>();
         },
         [](engine::Node& node) { return ScaleIs(node, 0.0f) && ScaleIs(*node.Child(0), 0.0f); },
         [](engine::Node& node) { return ScaleIs(node, 1.0f) && ScaleIs(*node.Child(0), 1.0f); },
         0.7},
        {"Enter",
         [](engine::Node& node) -> BasePrettyElement& {
             node.SetAnchoredPosition({30.0f, 40.0f});
             auto& element = node.AddComponent<PrettyEnterElement>();
             element.SetEnterDirection(PrettyEnterElement::EDirection::Down);
             return element;
         },
         [](engine::Node& node) {
             return Near(node.AnchoredPosition(), {30.0f, 40.0f - 1080.0f});
         },
         [](engine::Node& node) {
             return Near(node.AnchoredPosition(), {30.0f, 40.0f});
         },
         0.5},
        {"Text",
         [](engine::Node& node) -> BasePrettyElement& {
             node.AddComponent<engine::Text>().SetText("Hi there");
             return node.AddComponent<PrettyText>();
         },
         [](engine::Node& node) { return node.GetComponent<engine::Text>()->ShownText().empty(); },
         [](engine::Node& node) {
             const engine::Text& text = *node.GetComponent<engine::Text>();
             return text.ShownText() == "Hi there" && text.ColorSpans().empty();
         },
         0.16},
    };
}

class ElementKind : public ::testing::TestWithParam<KindCase> {
protected:
    ElementKind() {
        engine::Random::Shared().Seed(7);
        node = &world.Child(GetParam().name);
        element = &GetParam().build(*node);
        connections +=
            element->PrettyElementCompleteListeners().AddListener([this] { ++completeListeners; });
        connections +=
            element->PrettyElementStartListeners().AddListener([this] { ++startListeners; });
    }
    bool Hidden() { return GetParam().looksHidden(*node); }
    bool Shown() { return GetParam().looksShown(*node); }
    double Entrance() const { return GetParam().entranceSeconds; }

    kq_test::PrettyTestWorld world;
    engine::Node* node = nullptr;
    BasePrettyElement* element = nullptr;
    kq_test::CallCounter callback;
    int completeListeners = 0;
    engine::Connections connections;
    int startListeners = 0;
};

TEST_P(ElementKind, InitLeavesItHiddenAndIdle) {
    element->Init();
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(element->IsBusy());
}

TEST_P(ElementKind, ShowPlaysTheEntranceAndCallsBackOnceAtItsEnd) {
    element->Init();
    element->Show(callback.Callback());
    EXPECT_EQ(startListeners, 1);
    EXPECT_TRUE(element->IsBusy());

    world.Seconds(Entrance() * 0.3);
    EXPECT_TRUE(element->IsBusy());
    EXPECT_EQ(callback.calls, 0);
    EXPECT_FALSE(Shown());

    world.Seconds(Entrance() * 0.7 + 0.05);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(completeListeners, 1);
    EXPECT_FALSE(element->IsBusy());
    EXPECT_TRUE(Shown());

    world.Seconds(1.0);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(completeListeners, 1);
}

TEST_P(ElementKind, InstantCompleteDuringTheEntranceFinishesItOnce) {
    element->Init();
    element->Show(callback.Callback());
    world.Frames(2);
    element->InstantComplete();
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(completeListeners, 1);
    EXPECT_FALSE(element->IsBusy());
    EXPECT_TRUE(Shown());

    world.Seconds(Entrance() + 0.1);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_TRUE(Shown());
}

TEST_P(ElementKind, InstantCompleteOfANeverShownElementShowsItWithoutCallbacks) {
    element->Init();
    element->InstantComplete();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(completeListeners, 0);
    EXPECT_FALSE(element->IsBusy());
}

TEST_P(ElementKind, ResetDuringTheEntranceCompletesItThenHides) {
    element->Init();
    element->Show(callback.Callback());
    world.Frames(2);
    element->ResetElement();
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(completeListeners, 1);
    EXPECT_FALSE(element->IsBusy());
    EXPECT_TRUE(Hidden());

    world.Seconds(Entrance() + 0.1);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_TRUE(Hidden());
}

TEST_P(ElementKind, SkipAndResetAfterTheEndRunNothingMore) {
    element->Init();
    element->Show(callback.Callback());
    world.Seconds(Entrance() + 0.05);
    ASSERT_EQ(callback.calls, 1);

    element->InstantComplete();
    EXPECT_TRUE(Shown());
    element->ResetElement();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(completeListeners, 1);
}

TEST_P(ElementKind, ShownAgainAfterAResetItEntersAgain) {
    element->Init();
    element->Show(callback.Callback());
    world.Seconds(Entrance() + 0.05);
    element->ResetElement();

    element->Show(callback.Callback());
    EXPECT_TRUE(element->IsBusy());
    EXPECT_FALSE(Shown());
    world.Seconds(Entrance() + 0.05);
    EXPECT_EQ(callback.calls, 2);
    EXPECT_EQ(startListeners, 2);
    EXPECT_TRUE(Shown());
}

TEST_P(ElementKind, TheCallbackRunsBeforeTheCompleteListeners) {
    // The view starts its next element from the callback; content hooked to the complete
    // listeners therefore runs after the next element has begun.
    std::vector<std::string> order;
    const engine::Connection listener = element->PrettyElementCompleteListeners().AddListener(
        [&order] { order.push_back("listener"); });
    element->Init();
    element->Show([&order] { order.push_back("callback"); });
    world.Seconds(Entrance() + 0.05);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "listener"}));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ElementKind, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return info.param.name;
                         });

}  // namespace
