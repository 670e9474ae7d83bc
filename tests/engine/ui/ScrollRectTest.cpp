#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A 400 x 400 viewport at the screen's top-left holding a 400 x 1200 list hung from its top edge:
// the list starts at its top (anchored y 0) and can scroll up by 800 units.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewport = &testing::UiTestScene::Panel(*scene.canvasNode, "viewport", 0, 0, 400, 400);
        viewport->AddComponent<RectMask2D>();
        content = &viewport->CreateChild("content");
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll = &viewport->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scene.Layout();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scene.world.RunFrame(kStep);
        }
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    // Drags from (200, 300) upwards by `distance` in `frames` equal steps, one per frame.
    void DragUp(float distance, int frames, bool release = true) {
        events.PointerDown({200, 300});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            events.PointerMove({200, 300 - distance * static_cast<float>(i) / frames});
            Frame();
        }
        if (release) {
            events.PointerUp(events.Pointer().position);
        }
    }

    testing::UiTestScene scene;
    EventSystem events{scene.world};
    Node* viewport = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheDragOnlyAlongEnabledAxes) {
    events.PointerDown({200, 300});
    events.PointerMove({230, 250});  // past the threshold: the drag begins here
    events.PointerMove({260, 150});
    // Pointer up by 100 px from the drag start: content up 100 units; x is locked.
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
    EXPECT_TRUE(scroll->IsDragging());
    events.PointerUp({260, 150});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndDecelerates) {
    DragUp(200, 10);
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 300) << "a fling of 200 units in 1/6 s leaves a clear upward velocity";
    const float released = ContentY();

    Frame();
    const float after = scroll->Velocity().y;
    EXPECT_NEAR(after / speed, std::pow(0.135f, kStep), 1e-4f);
    EXPECT_GT(ContentY(), released);

    Frame(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0})) << "the motion ends below 1 unit/s";
    const float rest = ContentY();
    Frame(10);
    EXPECT_FLOAT_EQ(ContentY(), rest);
}

TEST_F(ScrollRectTest, StopMovementAndSetVelocity) {
    DragUp(200, 10);
    scroll->StopMovement();
    const float y = ContentY();
    Frame(5);
    EXPECT_FLOAT_EQ(ContentY(), y);

    scroll->SetVelocity({0, 600});
    Frame();
    EXPECT_NEAR(ContentY(), y + 600 * std::pow(0.135f, kStep) * kStep, 1e-3f);

    // Without inertia a release leaves the content where it is.
    scroll->StopMovement();
    scroll->SetInertia(false);
    DragUp(100, 5);
    const float released = ContentY();
    Frame(5);
    EXPECT_FLOAT_EQ(ContentY(), released);
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheBounds) {
    scroll->SetMovementType(MovementType::Clamped);
    // Pull the list down past its top: it stays at the top.
    events.PointerDown({200, 100});
    events.PointerMove({200, 300});
    EXPECT_FLOAT_EQ(ContentY(), 0);
    events.PointerUp({200, 300});
    // A hard fling upwards stops exactly at the bottom end (800 units up).
    DragUp(700, 4);
    Frame(300);
    EXPECT_FLOAT_EQ(ContentY(), 800);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, ElasticStretchesLessThanThePointerAndSpringsBack) {
    events.PointerDown({200, 100});
    events.PointerMove({200, 120});
    events.PointerMove({200, 300});  // 180 units past the top edge
    const float stretched = -ContentY();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 180);
    // Further pulls give less and less.
    events.PointerMove({200, 480});
    EXPECT_LT(-ContentY() - stretched, stretched);

    events.PointerUp({200, 480});
    Frame(60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
    Frame(60);
    EXPECT_NEAR(ContentY(), 0, 0.01f);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    // At rest it stays put, so nothing needs drawing again.
    scene.world.ClearDirty();
    Frame(3);
    EXPECT_FALSE(scene.world.IsDirty());
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(ContentY(), 800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, TheWheelScrollsByTheSensitivity) {
    scroll->SetScrollSensitivity(40);
    events.Scroll({200, 200}, {0, -1});  // towards the player: further down the list
    EXPECT_FLOAT_EQ(ContentY(), 40);
    events.Scroll({200, 200}, {0, 3});
    EXPECT_FLOAT_EQ(ContentY(), 0) << "the wheel does not pull the list past its top";
}

TEST_F(ScrollRectTest, ADisabledScrollViewIgnoresDragsAndStops) {
    scroll->SetVelocity({0, 500});
    scroll->SetEnabled(false);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    DragUp(200, 5);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

// The game's snapping views hold the base drag back until the pointer leaves a dead zone, then
// pass every step on; the base class must work when driven that way.
struct DeadZoneScrollRect : ScrollRect {
    void OnBeginDrag(PointerEventData& e) override {
        start = e.position;
        held = true;
        heldEvent = e;
    }
    void OnDrag(PointerEventData& e) override {
        if (Vector2::Distance(start, e.position) <= 50) {
            return;
        }
        if (held) {
            held = false;
            ScrollRect::OnBeginDrag(heldEvent);
        }
        ScrollRect::OnDrag(e);
    }
    Vector2 start;
    bool held = false;
    PointerEventData heldEvent;
};

TEST_F(ScrollRectTest, ASubclassCanHoldTheDragBackAndPassItOn) {
    scroll->SetEnabled(false);
    auto& custom = viewport->AddComponent<DeadZoneScrollRect>();
    custom.SetContent(content);
    custom.SetHorizontal(false);

    events.PointerDown({200, 300});
    events.PointerMove({200, 280});  // begin-drag at 20 px
    events.PointerMove({200, 240});  // 40 px from there: still in the dead zone
    EXPECT_FLOAT_EQ(ContentY(), 0);
    events.PointerMove({200, 200});  // 80 px: the base drag starts from the held event
    EXPECT_FLOAT_EQ(ContentY(), 80);
    events.PointerUp({200, 200});
    EXPECT_FALSE(custom.IsDragging());
}

TEST_F(ScrollRectTest, ContentSizedByItsLayoutKeepsAPositionSetBeforeItsFirstLayout) {
    // A list filled by code and scrolled to where the player left it, all before the frame's
    // layout pass has measured it: the clamp must use the list's real height.
    scroll->SetMovementType(MovementType::Clamped);
    content->SetSizeDelta({0, 0});
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) {
        Node& item = content->CreateChild("item");
        item.AddComponent<LayoutElement>().SetPreferredHeight(100);
    }
    content->SetAnchoredPosition({0, 450});
    Frame();
    EXPECT_FLOAT_EQ(content->RectSize().y, 1000);
    EXPECT_FLOAT_EQ(ContentY(), 450);
    content->SetAnchoredPosition({0, 900});
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 600) << "still clamped at the real bottom";
}

}  // namespace
}  // namespace engine
