#include "engine/events/Connection.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlLook.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "down", "up", "click" with its node's name into the shared log.
struct PressRecorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    explicit PressRecorder(Log* log) : log(log) {}
    void OnPointerDown(PointerEventData&) override {
        log->push_back("down " + GetNode().GetName());
    }
    void OnPointerUp(PointerEventData&) override { log->push_back("up " + GetNode().GetName()); }
    void OnPointerClick(PointerEventData&) override {
        log->push_back("click " + GetNode().GetName());
    }
    Log* log;
};

// Writes the drag steps; keeps the last event's position.
struct DragRecorder : Component,
                      IInitializePotentialDragHandler,
                      IBeginDragHandler,
                      IDragHandler,
                      IEndDragHandler {
    explicit DragRecorder(Log* log) : log(log) {}
    void OnInitializePotentialDrag(PointerEventData&) override {
        log->push_back("init " + GetNode().GetName());
    }
    void OnBeginDrag(PointerEventData& e) override {
        log->push_back("begin " + GetNode().GetName());
        beginPosition = e.position;
    }
    void OnDrag(PointerEventData&) override { log->push_back("drag " + GetNode().GetName()); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end " + GetNode().GetName()); }
    Log* log;
    Vector2 beginPosition;
};

enum class Step { Down, Move, Up };
struct PointerStep {
    Step step;
    Vector2 position;
};

struct GestureCase {
    const char* name;
    std::vector<PointerStep> steps;
    Log expected;
};

// A list (drag handler) holding a button (press handler); a loose button outside it; a plain
// panel without handlers.
class EventSystemGesture : public ::testing::TestWithParam<GestureCase> {
protected:
    void SetUp() override {
        Node& list = testing::UiTestScene::Panel(*scene.canvasNode, "list", 0, 0, 600, 600);
        list.AddComponent<DragRecorder>(&log);
        Node& item = testing::UiTestScene::Panel(list, "item", 100, 100, 200, 100);
        item.AddComponent<PressRecorder>(&log);
        Node& loose = testing::UiTestScene::Panel(*scene.canvasNode, "loose", 800, 100, 200, 100);
        loose.AddComponent<PressRecorder>(&log);
        testing::UiTestScene::Panel(*scene.canvasNode, "plain", 800, 400, 200, 100);
        scene.Layout();
    }

    testing::UiTestScene scene;
    EventSystem events{scene.world};
    Log log;
};

TEST_P(EventSystemGesture, RoutesEachStep) {
    for (const PointerStep& s : GetParam().steps) {
        switch (s.step) {
            case Step::Down:
                events.PointerDown(s.position);
                break;
            case Step::Move:
                events.PointerMove(s.position);
                break;
            case Step::Up:
                events.PointerUp(s.position);
                break;
        }
    }
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemGesture,
    ::testing::Values(
        GestureCase{"TapClicksTheItem",
                    {{Step::Down, {150, 150}}, {Step::Up, {150, 150}}},
                    {"down item", "init list", "up item", "click item"}},
        GestureCase{"MovingLessThanTheThresholdIsStillAClick",
                    {{Step::Down, {150, 150}}, {Step::Move, {159, 150}}, {Step::Up, {159, 150}}},
                    {"down item", "init list", "up item", "click item"}},
        GestureCase{"ReachingTheThresholdStartsADragAndCancelsTheClick",
                    {{Step::Down, {150, 150}},
                     {Step::Move, {156, 158}},  // 10 px from the press
                     {Step::Move, {170, 158}},
                     {Step::Up, {170, 158}}},
                    {"down item", "init list", "begin list", "up item", "drag list", "drag list",
                     "end list"}},
        GestureCase{"AReleaseElsewhereIsNoClick",
                    {{Step::Down, {850, 150}}, {Step::Up, {850, 450}}},
                    {"down loose", "up loose"}},
        GestureCase{"WithoutADragHandlerLeavingAndComingBackStillClicks",
                    {{Step::Down, {850, 150}},
                     {Step::Move, {850, 450}},
                     {Step::Move, {860, 160}},
                     {Step::Up, {860, 160}}},
                    {"down loose", "up loose", "click loose"}},
        GestureCase{"PressingTheListItselfDragsIt",
                    {{Step::Down, {50, 500}}, {Step::Move, {50, 400}}, {Step::Up, {50, 400}}},
                    {"init list", "begin list", "drag list", "end list"}},
        GestureCase{"NothingUnderThePointerNothingHappens",
                    {{Step::Down, {1500, 900}}, {Step::Move, {1400, 900}}, {Step::Up, {1400, 900}}},
                    {}},
        GestureCase{"ReleaseWithAMoveDragsFirst",
                    {{Step::Down, {50, 500}}, {Step::Up, {50, 300}}},
                    {"init list", "begin list", "drag list", "end list"}}),
    [](const auto& info) { return std::string(info.param.name); });

class EventSystemTest : public ::testing::Test {
protected:
    testing::UiTestScene scene;
    EventSystem events{scene.world};
    Log log;
};

TEST_F(EventSystemTest, HoveredIsTheHitNodeThenItsAncestors) {
    Node& panel = testing::UiTestScene::Box(*scene.canvasNode, "panel", 0, 0, 500, 500);
    Node& inner = testing::UiTestScene::Box(panel, "inner", 10, 10, 200, 200);
    testing::UiTestScene::Panel(inner, "leaf", 10, 10, 50, 50);
    scene.Layout();

    events.PointerMove({30, 30});
    std::vector<std::string> names;
    for (const Ref<Node>& node : events.Pointer().hovered) {
        names.push_back(node->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"leaf", "inner", "panel", "Canvas"}));
    // Boxes without a graphic catch nothing themselves.
    events.PointerMove({300, 300});
    EXPECT_TRUE(events.Pointer().hovered.empty());
}

TEST_F(EventSystemTest, TheTopmostGraphicThatCatchesThePointerWins) {
    Node& back = testing::UiTestScene::Panel(*scene.canvasNode, "back", 0, 0, 400, 400);
    Node& front = testing::UiTestScene::Panel(*scene.canvasNode, "front", 0, 0, 400, 400);
    scene.Layout();
    auto hitName = [&] {
        const RaycastHit hit = events.Raycast({100, 100});
        return hit.node ? hit.node->GetName() : std::string("none");
    };
    EXPECT_EQ(hitName(), "front");

    Graphic& frontGraphic = *front.GetComponent<Graphic>();
    frontGraphic.SetColor(Color::Clear());
    EXPECT_EQ(hitName(), "front") << "an invisible raycast target still blocks";
    frontGraphic.SetRaycastTarget(false);
    EXPECT_EQ(hitName(), "back");
    frontGraphic.SetRaycastTarget(true);
    frontGraphic.SetEnabled(false);
    EXPECT_EQ(hitName(), "back");
    frontGraphic.SetEnabled(true);
    front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(hitName(), "back");
    back.SetActive(false);
    EXPECT_EQ(hitName(), "none");
}

TEST_F(EventSystemTest, AMaskHidesTheHitsOutsideIt) {
    testing::UiTestScene::Panel(*scene.canvasNode, "background", 0, 0, 1920, 1080);
    Node& viewport = testing::UiTestScene::Box(*scene.canvasNode, "viewport", 100, 100, 200, 200);
    viewport.AddComponent<RectMask2D>();
    // Content that pokes out of the viewport on the right.
    testing::UiTestScene::Panel(viewport, "content", 50, 50, 400, 100);
    scene.Layout();

    EXPECT_EQ(events.Raycast({200, 200}).node->GetName(), "content");
    EXPECT_EQ(events.Raycast({400, 200}).node->GetName(), "background");
    viewport.GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast({400, 200}).node->GetName(), "content");
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractable) {
    testing::UiTestScene::Panel(*scene.canvasNode, "below", 0, 0, 400, 400)
        .AddComponent<PressRecorder>(&log);
    Node& node = testing::UiTestScene::Panel(*scene.canvasNode, "button", 0, 0, 400, 400);
    Button& button = node.AddComponent<Button>();
    int clicks = 0;
    const Connection counted = button.OnClick().AddListener([&] { ++clicks; });
    scene.Layout();
    auto tap = [&] {
        events.PointerDown({100, 100});
        events.PointerUp({100, 100});
    };

    tap();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty()) << "a disabled button still blocks what lies below";
    button.SetInteractable(true);
    node.AddComponent<CanvasGroup>().SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 1);
    node.GetComponent<CanvasGroup>()->SetInteractable(true);
    tap();
    EXPECT_EQ(clicks, 2);
    // Other buttons are ignored while one is held.
    events.PointerDown({100, 100});
    events.PointerDown({100, 100}, PointerButton::Right);
    events.PointerUp({100, 100}, PointerButton::Right);
    EXPECT_EQ(clicks, 2);
    events.PointerUp({100, 100});
    EXPECT_EQ(clicks, 3);
    // The right button never clicks.
    events.PointerDown({100, 100}, PointerButton::Right);
    events.PointerUp({100, 100}, PointerButton::Right);
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, PressedButtonsAreTintedWithoutTouchingTheirColour) {
    Node& node = testing::UiTestScene::Panel(*scene.canvasNode, "button", 0, 0, 400, 400);
    Graphic& graphic = *node.GetComponent<Graphic>();
    graphic.SetColor({1, 0, 0, 0.5f});
    Button& button = node.AddComponent<Button>();
    button.SetTargetGraphic(&graphic);
    scene.Layout();

    // Pressed, it darkens in its own colour: red goes deeper red.
    events.PointerDown({100, 100});
    EXPECT_EQ(graphic.Tint(), ControlLook::PressedTint({1, 0, 0, 0.5f}));
    events.PointerUp({100, 100});
    EXPECT_EQ(graphic.Tint(), button.Colors().normal);
    button.SetInteractable(false);
    EXPECT_EQ(graphic.Tint(), button.Colors().disabled);
    EXPECT_EQ(graphic.GetColor(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(EventSystemTest, TheDragThresholdIsASetting) {
    Node& list = testing::UiTestScene::Panel(*scene.canvasNode, "list", 0, 0, 600, 600);
    auto& recorder = list.AddComponent<DragRecorder>(&log);
    scene.Layout();
    events.SetDragThreshold(30);
    events.PointerDown({100, 100});
    events.PointerMove({120, 100});
    EXPECT_FALSE(events.Pointer().dragging);
    events.PointerMove({130, 100});
    EXPECT_TRUE(events.Pointer().dragging);
    EXPECT_EQ(recorder.beginPosition, (Vector2{130, 100}));
    EXPECT_EQ(events.Pointer().pressPosition, (Vector2{100, 100}));
    events.CancelPointer();
    EXPECT_EQ(log.back(), "end list");
    EXPECT_FALSE(events.IsPointerPressed());
}

TEST_F(EventSystemTest, AHandlerMayDestroyTheNodeItHandles) {
    Node& node = testing::UiTestScene::Panel(*scene.canvasNode, "button", 0, 0, 400, 400);
    Button& button = node.AddComponent<Button>();
    const Connection destroyOnClick =
        button.OnClick().AddListener([&] { scene.world.DestroyImmediate(node); });
    scene.Layout();
    events.PointerDown({100, 100});
    events.PointerUp({100, 100});
    EXPECT_EQ(scene.canvasNode->ChildCount(), 0u);
    events.PointerDown({100, 100});
    events.PointerUp({100, 100});
}

}  // namespace
}  // namespace engine
