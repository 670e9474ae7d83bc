#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

struct Marker : Component {};
struct Other : Component {};

TEST(NodeTest, WorldTransformFollowsTheParentChain) {
    Node root("root");
    root.SetLocalPosition({100, 50, 0});
    root.SetLocalScale({2, 2, 1});
    Node& child = root.CreateChild("child");
    child.SetLocalRotation(90);
    child.SetLocalPosition({10, 0, 0});
    Node& leaf = child.CreateChild("leaf");
    leaf.SetLocalPosition({5, 0, 0});

    ExpectNear(child.WorldPosition(), {120, 50, 0});
    // The child's 90 degree turn maps the leaf's +x onto +y, doubled by the root's scale.
    ExpectNear(leaf.WorldPosition(), {120, 60, 0});
    EXPECT_FLOAT_EQ(leaf.WorldRotation(), 90);
    ExpectNear(leaf.WorldScale(), {2, 2, 1});
    ExpectNear(leaf.InverseTransformPoint(leaf.WorldPosition()), {0, 0, 0});

    leaf.SetWorldPosition({0, 0, 0});
    ExpectNear(leaf.WorldPosition(), {0, 0, 0});
}

TEST(NodeTest, AnchoredAndLocalPositionAreTwoViewsOfOneState) {
    Node root("root");
    root.SetSizeDelta({1000, 500});
    Node& child = root.CreateChild("child");
    // Anchored to the parent's top-right corner with a bottom-left pivot.
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});
    child.SetPivot({0, 0});
    child.SetAnchoredPosition({-10, -20});
    ExpectNear(child.LocalPosition(), {490, 230, 0});

    child.SetLocalPosition({0, 0, 3});
    EXPECT_NEAR(child.AnchoredPosition().x, -500, kEps);
    EXPECT_NEAR(child.AnchoredPosition().y, -250, kEps);

    // Stretched anchors take the parent's size plus the size delta.
    Node& stretched = root.CreateChild("stretched");
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({-100, 0});
    EXPECT_NEAR(stretched.RectSize().x, 900, kEps);
    EXPECT_NEAR(stretched.RectSize().y, 500, kEps);
    stretched.SetSizeWithCurrentAnchors({300, 200});
    EXPECT_NEAR(stretched.SizeDelta().x, -700, kEps);
    EXPECT_NEAR(stretched.RectSize().y, 200, kEps);
}

TEST(NodeTest, SiblingOrderFindAndPath) {
    Node root("root");
    root.CreateChild("a");
    root.CreateChild("b").CreateChild("deep");
    Node& c = root.CreateChild("c");
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0)->GetName(), "c");
    EXPECT_EQ(root.Child(1)->GetName(), "a");
    c.SetAsLastSibling();
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    ASSERT_NE(root.Find("b/deep"), nullptr);
    EXPECT_EQ(root.Find("b/deep")->Path(), "root/b/deep");
    EXPECT_EQ(root.Find("b/missing"), nullptr);
}

TEST(NodeTest, ComponentLookupsHonourInactiveNodes) {
    World world;
    Node& root = world.AddRoot(std::make_unique<Node>("root"));
    Node& hidden = root.CreateChild("hidden");
    hidden.SetActive(false);
    Marker& inHidden = hidden.CreateChild("inner").AddComponent<Marker>();
    Node& shown = root.CreateChild("shown");
    Marker& inShown = shown.AddComponent<Marker>();
    Other& other = shown.AddComponent<Other>();

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inShown);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &inHidden);  // depth first, in order
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(other.GetComponent<Marker>(), &inShown);
    EXPECT_EQ(hidden.Find("inner")->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), &inShown);
    EXPECT_FALSE(inHidden.IsAwake());  // under an inactive node: not awoken yet
    hidden.SetActive(true);
    EXPECT_TRUE(inHidden.IsAwake());
}

TEST(NodeTest, ReparentingIntoAnInactiveBranchDisables) {
    World world;
    Node& root = world.AddRoot(std::make_unique<Node>("root"));
    Node& off = root.CreateChild("off");
    off.SetActive(false);
    Node& mover = root.CreateChild("mover");
    Marker& marker = mover.AddComponent<Marker>();
    ASSERT_TRUE(marker.IsActiveAndEnabled());
    mover.SetParent(off);
    EXPECT_FALSE(marker.IsActiveAndEnabled());
    EXPECT_EQ(off.ChildCount(), 1u);
    mover.SetParent(root);
    EXPECT_TRUE(marker.IsActiveAndEnabled());
}

}  // namespace
}  // namespace engine
