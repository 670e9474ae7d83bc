#include "engine/ui/RectMath.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

struct PlacementCase {
    const char* name;
    RectPlacement placement;
    Rect expectedInParent;  // the child's rectangle in the parent's local space
};

// The parent is 400 x 200 with a centred pivot, so its local rectangle is (-200, -100, 400, 200).
const Rect kParent{-200, -100, 400, 200};

const PlacementCase kCases[] = {
    {"point anchor at centre, centred pivot",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}},
     {-50, -25, 100, 50}},
    {"point anchor at centre, bottom-left pivot",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}},
     {0, 0, 100, 50}},
    {"point anchor top-right, top-right pivot, moved in",
     {{1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1, 1}},
     {90, 30, 100, 50}},
    {"point anchor bottom-left, offset",
     {{0, 0}, {0, 0}, {5, 7}, {10, 10}, {0.5f, 0.5f}},
     {-200, -98, 10, 10}},
    {"stretched both ways fills the parent",
     {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
     {-200, -100, 400, 200}},
    {"stretched with a negative size delta insets evenly",
     {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0.5f, 0.5f}},
     {-180, -90, 360, 180}},
    {"stretched, pivot at a corner: the inset comes off the far side",
     {{0, 0}, {1, 1}, {0, 0}, {-40, -20}, {0, 0}},
     {-200, -100, 360, 180}},
    {"stretched horizontally along the top edge",
     {{0, 1}, {1, 1}, {0, 0}, {0, 30}, {0.5f, 1}},
     {-200, 70, 400, 30}},
    {"stretched over the right half",
     {{0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
     {0, -100, 200, 200}},
};

class RectMathPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RectMathPlacement, PlacesTheRectangleInItsParent) {
    const PlacementCase& c = GetParam();
    const Rect r = RectMath::RectInParent(kParent, c.placement);
    EXPECT_NEAR(r.x, c.expectedInParent.x, kEps);
    EXPECT_NEAR(r.y, c.expectedInParent.y, kEps);
    EXPECT_NEAR(r.width, c.expectedInParent.width, kEps);
    EXPECT_NEAR(r.height, c.expectedInParent.height, kEps);
}

// Node keeps its own copy of these rules; both must agree or layouts would disagree with drawing.
TEST_P(RectMathPlacement, NodeAgreesWithRectMath) {
    const PlacementCase& c = GetParam();
    Node parent("parent");
    parent.SetSizeDelta(kParent.Size());
    Node& child = parent.CreateChild("child");
    child.SetAnchorMin(c.placement.anchorMin);
    child.SetAnchorMax(c.placement.anchorMax);
    child.SetAnchoredPosition(c.placement.anchoredPosition);
    child.SetSizeDelta(c.placement.sizeDelta);
    child.SetPivot(c.placement.pivot);

    const Rect local = child.LocalRect();
    const Rect expected = RectMath::LocalRect(kParent.Size(), c.placement);
    EXPECT_NEAR(local.x, expected.x, kEps);
    EXPECT_NEAR(local.width, expected.width, kEps);
    EXPECT_NEAR(local.height, expected.height, kEps);
    const Vector2 position = RectMath::LocalPosition(kParent, c.placement);
    EXPECT_NEAR(child.LocalPosition().x, position.x, kEps);
    EXPECT_NEAR(child.LocalPosition().y, position.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectMathPlacement, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(RectMathTest, InversesRoundTrip) {
    const RectPlacement p{{0.2f, 0.1f}, {0.7f, 0.9f}, {13, -4}, {-30, 12}, {0.25f, 0.75f}};
    const Vector2 size{120, 80};
    const Vector2 delta = RectMath::SizeDeltaFor(kParent.Size(), p, size);
    RectPlacement sized = p;
    sized.sizeDelta = delta;
    EXPECT_NEAR(RectMath::Size(kParent.Size(), sized).x, 120, kEps);
    EXPECT_NEAR(RectMath::Size(kParent.Size(), sized).y, 80, kEps);

    const Vector2 anchored = RectMath::AnchoredPositionFor(kParent, p, {33, 44});
    RectPlacement moved = p;
    moved.anchoredPosition = anchored;
    EXPECT_NEAR(RectMath::LocalPosition(kParent, moved).x, 33, kEps);
    EXPECT_NEAR(RectMath::LocalPosition(kParent, moved).y, 44, kEps);
}

}  // namespace
}  // namespace engine
