// The snapping scroll view: the dead zone that tells a tap from a drag, the catch-up shift, page
// numbering from 1, animated and instant snaps, and stopping a snap.
#include "game/ui/UIScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"

namespace {

using Vendra::UI::testing::MenusWorld;

constexpr float kPageWidth = 200.0f;
constexpr float kPageStep = 400.0f;

// The content x that puts page `number` (from 1) at the view's reference point, for pages laid
// out every 400 units from x 100 with a centre pivot.
float PageX(int number) {
    return -(kPageStep * static_cast<float>(number - 1));
}

class UIScrollRectTest : public ::testing::Test {
protected:
    UIScrollRectTest() {
        engine::Node& canvasNode = m_world.Root().CreateChild("Canvas");
        canvasNode.AddComponent<engine::Canvas>();
        engine::Node& viewNode = canvasNode.CreateChild("Strip");
        viewNode.SetSizeDelta({1000.0f, 300.0f});
        m_view = &viewNode.AddComponent<UIScrollRect>();
        m_content = &viewNode.CreateChild("Content");
        m_content->SetSizeDelta({3000.0f, 200.0f});
        m_view->SetContent(m_content);
        m_view->SetVertical(false);
        m_view->SetMovementType(engine::MovementType::Unrestricted);
        m_view->SetInertia(false);
        for (int i = 0; i < 5; ++i) {
            engine::Node& page = m_content->CreateChild("Page" + std::to_string(i + 1));
            page.SetSizeDelta({kPageWidth, kPageWidth});
            page.SetAnchoredPosition({100.0f + kPageStep * static_cast<float>(i), 0.0f});
        }
        engine::Canvas::ForceUpdateCanvases(m_world.World());
        m_world.Frames(1);
    }

    engine::Node& Page(int number) { return *m_content->Child(static_cast<size_t>(number - 1)); }
    float ContentX() const { return m_content->AnchoredPosition().x; }
    size_t SnapTweens() { return m_world.World().Tweens().Count(); }

    // Begin-drag at `from`, then one drag event per x in `moves` (device pixels, y unchanged).
    void Drag(float from, const std::vector<float>& moves) {
        m_pointer.position = {from, 500.0f};
        m_pointer.pressPosition = m_pointer.position;
        m_view->OnInitializePotentialDrag(m_pointer);
        m_view->OnBeginDrag(m_pointer);
        for (float x : moves) {
            m_pointer.delta = {x - m_pointer.position.x, 0.0f};
            m_pointer.position = {x, 500.0f};
            m_view->OnDrag(m_pointer);
        }
    }
    void EndDrag() { m_view->OnEndDrag(m_pointer); }

    MenusWorld m_world;
    UIScrollRect* m_view = nullptr;
    engine::Node* m_content = nullptr;
    engine::PointerEventData m_pointer;
};

TEST_F(UIScrollRectTest, AGestureThatStaysWithinFiftyPixelsIsATapAndNeverMovesTheContent) {
    struct Case {
        std::vector<float> moves;  // pointer x of each drag event, from 500
        bool tap;
    };
    const std::vector<Case> cases = {
        {{520.0f}, true},
        {{530.0f, 550.0f}, true},          // exactly 50 pixels is still a tap
        {{540.0f, 460.0f, 450.0f}, true},  // back and forth, never beyond 50
        {{551.0f}, false},
        {{530.0f, 420.0f}, false},  // leaving to the left counts the same
    };
    for (const Case& c : cases) {
        m_content->SetAnchoredPosition({0.0f, 0.0f});
        Drag(500.0f, c.moves);
        if (c.tap) {
            EXPECT_EQ(ContentX(), 0.0f) << "moves " << c.moves.size();
        } else {
            EXPECT_NE(ContentX(), 0.0f) << "moves " << c.moves.size();
        }
        EndDrag();
        EXPECT_EQ(m_view->InThreshhold(), c.tap) << "after the end of the gesture";
    }
}

TEST_F(UIScrollRectTest, TheFirstDragBeyondTheDeadZoneCatchesUpWithTheFingerAndThenFollowsIt) {
    Drag(500.0f, {530.0f, 550.0f});
    EXPECT_EQ(ContentX(), 0.0f);
    Drag(500.0f, {530.0f, 580.0f});
    EXPECT_EQ(ContentX(), 80.0f) << "the whole distance covered so far, at once";
    m_pointer.position = {620.0f, 500.0f};
    m_view->OnDrag(m_pointer);
    EXPECT_FLOAT_EQ(ContentX(), 120.0f) << "then the content moves with the pointer";
    EXPECT_FALSE(m_view->InThreshhold());
}

TEST_F(UIScrollRectTest, PagesAreTheActiveChildrenNumberedFromOne) {
    Page(2).SetActive(false);
    Page(4).AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    struct Case {
        int number;
        float x;
    };
    // Pages now: 1 -> Page1, 2 -> Page3, 3 -> Page5; numbers past them go back to the start.
    const std::vector<Case> cases = {
        {1, PageX(1)}, {2, PageX(3)}, {3, PageX(5)}, {4, 0.0f}, {9, 0.0f}};
    for (const Case& c : cases) {
        m_content->SetAnchoredPosition({-55.0f, 7.0f});
        m_view->SnapTo(c.number, true);
        EXPECT_EQ(m_content->AnchoredPosition(),
                  (engine::Vector2{c.x, c.number <= 3 ? 7.0f : 0.0f}))
            << "page " << c.number;
    }
    m_content->SetAnchoredPosition({-55.0f, 7.0f});
    m_view->SnapTo(0, true);
    EXPECT_EQ(m_content->AnchoredPosition(), (engine::Vector2{-55.0f, 7.0f})) << "no page 0";

    Page(2).SetActive(true);  // counted again from the next snap on
    m_view->SnapTo(2, true);
    EXPECT_EQ(ContentX(), PageX(2));
    EXPECT_EQ(m_view->activePageIndex, 1) << "the page's position, counting from 0";
}

TEST_F(UIScrollRectTest, AnAnimatedSnapGlidesOverHalfASecondAndANewSnapReplacesIt) {
    m_view->SnapTo(3);
    EXPECT_EQ(SnapTweens(), 1u);
    m_world.Seconds(0.25);
    EXPECT_LT(ContentX(), 0.0f);
    EXPECT_GT(ContentX(), PageX(3));

    const float where = ContentX();
    m_view->SnapTo(2, false);  // kills the first glide and starts from where the content is
    EXPECT_EQ(SnapTweens(), 1u);
    m_world.Frames(1);
    EXPECT_NE(ContentX(), where);
    m_world.Seconds(0.5);
    EXPECT_EQ(ContentX(), PageX(2));
    EXPECT_EQ(SnapTweens(), 0u);

    m_view->SnapTo(2, false);  // already there: not even a tween
    EXPECT_EQ(SnapTweens(), 0u);
}

TEST_F(UIScrollRectTest, StopSnapHaltsTheGlideAndTheInertiaWhereTheyAre) {
    m_view->SetInertia(true);
    m_view->SnapTo(4);
    m_world.Seconds(0.125);
    m_view->SetVelocity({900.0f, 0.0f});
    m_view->StopSnap();
    const float where = ContentX();
    EXPECT_EQ(m_view->GetScrollVelocity(), 0.0f);
    m_world.Seconds(0.5);
    EXPECT_EQ(ContentX(), where);
}

TEST_F(UIScrollRectTest, ASnapOnAViewInactiveInTheHierarchyAlwaysMoves) {
    m_view->GetNode().SetActive(false);
    m_content->SetAnchoredPosition({PageX(2), 0.0f});
    m_view->SnapTo(2, false);
    EXPECT_EQ(SnapTweens(), 1u) << "the target is where the content is, but the view is hidden";
}

TEST_F(UIScrollRectTest, NextAndPreviousStepFromTheOwnersPageNumberWithinTheirLimits) {
    struct Case {
        const char* step;
        int activePageIndex;
        float x;  // where the content ends up (it starts at 12)
    };
    const std::vector<Case> cases = {
        {"next", 1, PageX(2)},     {"next", 2, PageX(3)},
        {"next", 3, 12.0f},  // count - 2: nothing
        {"previous", 3, PageX(2)}, {"previous", 2, PageX(1)},
        {"previous", 1, 12.0f},
    };
    m_view->SetActivePages();
    for (const Case& c : cases) {
        m_content->SetAnchoredPosition({12.0f, 0.0f});
        m_view->activePageIndex = c.activePageIndex;
        if (std::string(c.step) == "next") {
            m_view->SnapToNext();
        } else {
            m_view->SnapToPrevious();
        }
        m_world.Seconds(0.5);
        EXPECT_EQ(ContentX(), c.x) << c.step << " from " << c.activePageIndex;
    }
}

TEST_F(UIScrollRectTest, SnapToLastAndResetReachTheLastAndTheFirstPage) {
    m_view->horizontalSnap = true;
    m_view->SnapToLast(true);
    EXPECT_EQ(ContentX(), PageX(5));
    m_view->Reset(true);
    EXPECT_EQ(ContentX(), PageX(1));

    m_view->horizontalSnap = false;  // not snapping: back to the origin
    m_content->SetAnchoredPosition({-250.0f, 40.0f});
    m_view->Reset(true);
    EXPECT_EQ(m_content->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
}

TEST_F(UIScrollRectTest, AVerticalViewPutsThePageHalfAViewAboveTheCentre) {
    m_view->SetHorizontal(false);
    m_view->SetVertical(true);
    Page(2).SetAnchoredPosition({33.0f, -600.0f});
    m_content->SetAnchoredPosition({5.0f, 0.0f});
    m_view->SnapTo(2, true);
    EXPECT_EQ(m_content->AnchoredPosition(), (engine::Vector2{5.0f, -600.0f - 150.0f}));
}

}  // namespace
