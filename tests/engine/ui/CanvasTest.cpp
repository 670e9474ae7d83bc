#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.width, expected.width, kEps);
    EXPECT_NEAR(actual.height, expected.height, kEps);
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::SetScreenSize({960, 540});
        auto root = std::make_unique<Node>("Canvas");
        canvas = &root->AddComponent<Canvas>();
        scaler = &root->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1920, 1080});
        canvasNode = &world.AddRoot(std::move(root));
        CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    }
    void TearDown() override { Canvas::SetScreenSize({1920, 1080}); }

    // A child anchored to the parent's top-left corner by its own top-left corner.
    Node& TopLeftChild(Node& parent, const char* name, Vector2 size, Vector2 offset) {
        Node& child = parent.CreateChild(name);
        child.SetAnchorMin({0, 1});
        child.SetAnchorMax({0, 1});
        child.SetPivot({0, 1});
        child.SetSizeDelta(size);
        child.SetAnchoredPosition(offset);
        return child;
    }

    World world;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    Node* canvasNode = nullptr;
};

TEST_F(CanvasTest, TheCanvasRectangleIsTheScreenInCanvasUnits) {
    EXPECT_NEAR(canvas->AppliedScale(), 0.5f, kEps);
    EXPECT_NEAR(canvas->Size().x, 1920, kEps);
    EXPECT_NEAR(canvas->Size().y, 1080, kEps);
    // World space is device pixels with y up: the screen's bottom-left corner at the origin.
    Vector3 corners[4];
    canvasNode->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, kEps);
    EXPECT_NEAR(corners[0].y, 0, kEps);
    EXPECT_NEAR(corners[2].x, 960, kEps);
    EXPECT_NEAR(corners[2].y, 540, kEps);
}

TEST_F(CanvasTest, ChangingTheScreenOrTheMatchRescales) {
    Canvas::SetScreenSize({1080, 1080});
    scaler->SetMatchWidthOrHeight(1.0f);
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_NEAR(canvas->AppliedScale(), 1.0f, kEps);
    EXPECT_NEAR(canvas->Size().x, 1080, kEps);
    scaler->SetMatchWidthOrHeight(0.0f);
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_NEAR(canvas->Size().x, 1920, kEps);
    EXPECT_NEAR(canvas->Size().y, 1920, kEps);
}

TEST_F(CanvasTest, DeviceRectanglesFollowAnchorsScaleAndRotation) {
    Node& panel = TopLeftChild(*canvasNode, "panel", {200, 100}, {100, -50});
    // Canvas units are half a pixel on a 960 x 540 screen; device y grows downwards.
    ExpectRect(CanvasSpace::DeviceBounds(panel), {50, 25, 100, 50});

    Node& inner = TopLeftChild(panel, "inner", {20, 10}, {10, -10});
    ExpectRect(CanvasSpace::DeviceBounds(inner), {55, 30, 10, 5});

    // Doubling the panel about its top-left pivot doubles the inner offset and size.
    panel.SetLocalScale({2, 2, 1});
    ExpectRect(CanvasSpace::DeviceBounds(inner), {60, 35, 20, 10});

    // A quarter turn anticlockwise about the top-left pivot: the panel now rises above it.
    panel.SetLocalScale({1, 1, 1});
    panel.SetLocalRotation(90);
    ExpectRect(CanvasSpace::DeviceBounds(panel), {50, -75, 50, 100});
}

TEST_F(CanvasTest, DeviceToLocalInvertsLocalToDevice) {
    Node& panel = TopLeftChild(*canvasNode, "panel", {200, 100}, {100, -50});
    panel.SetLocalRotation(30);
    panel.SetLocalScale({1.5f, 0.5f, 1});
    const Affine2D toDevice = *CanvasSpace::LocalToDevice(panel);
    const Vector2 local{37, -12};
    const std::optional<Vector2> back = CanvasSpace::DeviceToLocal(panel, toDevice.Apply(local));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(back->x, local.x, kEps);
    EXPECT_NEAR(back->y, local.y, kEps);

    // A zero scale collapses the node: nothing maps back into it.
    panel.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(CanvasSpace::DeviceToLocal(panel, {10, 10}).has_value());
    // A node under no canvas has no device position at all.
    Node loose("loose");
    EXPECT_FALSE(CanvasSpace::LocalToDevice(loose).has_value());
}

TEST_F(CanvasTest, ANestedCanvasIsPartOfTheOuterTree) {
    Node& inner = TopLeftChild(*canvasNode, "innerCanvas", {200, 100}, {0, 0});
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_FALSE(innerCanvas.IsRootCanvas());
    EXPECT_EQ(Canvas::RootCanvasOf(inner), canvas);
    EXPECT_NEAR(inner.RectSize().x, 200, kEps);
    ExpectRect(CanvasSpace::DeviceBounds(inner), {0, 0, 100, 50});
}

TEST_F(CanvasTest, ASteadyScreenLeavesTheWorldClean) {
    world.ClearDirty();
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_FALSE(world.IsDirty());
    Canvas::SetScreenSize({1920, 1080});
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_TRUE(world.IsDirty());
}

TEST_F(CanvasTest, ForceUpdateCanvasesLaysOutNowForCodeThatReadsRectanglesAtOnce) {
    Node& list = TopLeftChild(*canvasNode, "list", {300, 0}, {0, 0});
    list.AddComponent<VerticalLayoutGroup>();
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        list.CreateChild("entry").AddComponent<LayoutElement>().SetPreferredHeight(40);
    }
    Canvas::SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(list.RectSize().y, 0.0f) << "nothing is laid out before the pass";
    EXPECT_FLOAT_EQ(canvas->AppliedScale(), 0.5f) << "the canvas keeps the old screen until then";

    Canvas::ForceUpdateCanvases(world);
    EXPECT_FLOAT_EQ(list.RectSize().y, 120.0f);
    EXPECT_FLOAT_EQ(canvas->AppliedScale(), 1.0f) << "the new screen applies at once too";
    ExpectRect(CanvasSpace::DeviceBounds(*list.Child(2)), {0, 80, 300, 40});
}

}  // namespace
}  // namespace engine
