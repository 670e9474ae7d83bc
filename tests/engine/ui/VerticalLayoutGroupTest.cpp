#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

struct ChildSpec {
    float minHeight = -1;
    float preferredHeight = -1;
    float flexibleHeight = -1;
    float preferredWidth = -1;
    Vector2 ownSize{40, 30};  // the size it keeps when the group does not control it
};

struct Settings {
    RectOffset padding;
    float spacing = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = true;
    bool expandHeight = true;
};

// Where a child ended up, measured from the group's top-left corner.
struct Placed {
    float left;
    float top;
    float width;
    float height;
};

struct LayoutCase {
    const char* name;
    Settings settings;
    Vector2 groupSize;
    std::vector<ChildSpec> children;
    std::vector<Placed> expected;
};

class VerticalLayoutGroupTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        Canvas::SetScreenSize({1920, 1080});
        auto root = std::make_unique<Node>("Canvas");
        root->AddComponent<Canvas>();
        canvasNode = &world.AddRoot(std::move(root));
    }

    Node& MakeGroup(const Settings& s, Vector2 size) {
        Node& node = canvasNode->CreateChild("group");
        node.SetSizeDelta(size);
        auto& group = node.AddComponent<VerticalLayoutGroup>();
        group.SetPadding(s.padding);
        group.SetSpacing(s.spacing);
        group.SetChildAlignment(s.alignment);
        group.SetChildControlWidth(s.controlWidth);
        group.SetChildControlHeight(s.controlHeight);
        group.SetChildForceExpandWidth(s.expandWidth);
        group.SetChildForceExpandHeight(s.expandHeight);
        return node;
    }

    static Node& AddChild(Node& group, const ChildSpec& spec) {
        Node& child = group.CreateChild("child");
        child.SetSizeDelta(spec.ownSize);
        auto& element = child.AddComponent<LayoutElement>();
        element.SetMinHeight(spec.minHeight);
        element.SetPreferredHeight(spec.preferredHeight);
        element.SetFlexibleHeight(spec.flexibleHeight);
        element.SetPreferredWidth(spec.preferredWidth);
        return child;
    }

    static Placed PlacementOf(const Node& child) {
        const Rect parent = child.Parent()->LocalRect();
        const Rect own = child.LocalRect();
        const Vector2 at = child.LocalPosition().XY();
        return {at.x + own.x - parent.x, parent.YMax() - (at.y + own.YMax()), own.width,
                own.height};
    }

    World world;
    Node* canvasNode = nullptr;
};

TEST_P(VerticalLayoutGroupTest, PlacesChildren) {
    const LayoutCase& c = GetParam();
    Node& group = MakeGroup(c.settings, c.groupSize);
    std::vector<Node*> children;
    for (const ChildSpec& spec : c.children) {
        children.push_back(&AddChild(group, spec));
    }
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    ASSERT_EQ(children.size(), c.expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        const Placed actual = PlacementOf(*children[i]);
        EXPECT_NEAR(actual.left, c.expected[i].left, kEps);
        EXPECT_NEAR(actual.top, c.expected[i].top, kEps);
        EXPECT_NEAR(actual.width, c.expected[i].width, kEps);
        EXPECT_NEAR(actual.height, c.expected[i].height, kEps);
    }
}

const RectOffset kPad10{10, 10, 10, 10};

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLayoutGroupTest,
    ::testing::Values(
        LayoutCase{"ForceExpandSharesTheSurplusEvenly",
                   {kPad10, 10},
                   {300, 400},
                   {{-1, 50}, {-1, 50}, {-1, 50}},
                   // preferred total 190 of 400: 70 more each
                   {{10, 10, 280, 120}, {10, 140, 280, 120}, {10, 270, 280, 120}}},
        LayoutCase{"WithoutExpansionChildrenTakeTheirPreferredSizes",
                   {kPad10, 10, TextAnchor::UpperLeft, true, true, false, false},
                   {300, 400},
                   {{-1, 50, -1, 100}, {-1, 50, -1, 100}, {-1, 50, -1, 500}},
                   // the wide one is capped by the inner width
                   {{10, 10, 100, 50}, {10, 70, 100, 50}, {10, 130, 280, 50}}},
        LayoutCase{"ChildAlignmentPlacesTheBlock",
                   {kPad10, 10, TextAnchor::MiddleCenter, true, true, false, false},
                   {300, 400},
                   {{-1, 50, -1, 100}, {-1, 50, -1, 100}, {-1, 50, -1, 100}},
                   // 210 left over: half above; centred across the 280 inner width
                   {{100, 115, 100, 50}, {100, 175, 100, 50}, {100, 235, 100, 50}}},
        LayoutCase{"LowerRightAlignment",
                   {{}, 0, TextAnchor::LowerRight, true, true, false, false},
                   {300, 400},
                   {{-1, 100, -1, 60}},
                   {{240, 300, 60, 100}}},
        LayoutCase{"BetweenMinimumAndPreferredChildrenShrinkAlike",
                   {{}, 0, TextAnchor::UpperLeft, true, true, true, false},
                   {100, 120},
                   {{20, 60}, {20, 60}, {20, 60}},
                   {{0, 0, 100, 40}, {0, 40, 100, 40}, {0, 80, 100, 40}}},
        LayoutCase{"BelowTheMinimumChildrenKeepTheirMinimum",
                   {{}, 0, TextAnchor::UpperLeft, true, true, true, false},
                   {100, 30},
                   {{20, 60}, {20, 60}},
                   {{0, 0, 100, 20}, {0, 20, 100, 20}}},
        LayoutCase{"FlexibleWeightsSplitTheSurplus",
                   {{}, 0, TextAnchor::UpperLeft, true, true, true, false},
                   {100, 400},
                   {{-1, 0, 1}, {-1, 0, 3}},
                   {{0, 0, 100, 100}, {0, 100, 100, 300}}},
        LayoutCase{"UncontrolledChildrenKeepTheirSizes",
                   {{}, 5, TextAnchor::UpperCenter, false, false, false, false},
                   {100, 400},
                   {{-1, 999, -1, 999, {40, 30}}, {-1, 999, -1, 999, {60, 70}}},
                   {{30, 0, 40, 30}, {20, 35, 60, 70}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerticalLayoutGroupTest, SkipsInactiveAndIgnoredChildrenAndReportsItsOwnSize) {
    Settings s;
    s.padding = {0, 0, 5, 5};
    s.spacing = 10;
    s.expandHeight = false;
    Node& group = MakeGroup(s, {100, 500});
    Node& first = AddChild(group, {-1, 40});
    Node& hidden = AddChild(group, {-1, 40});
    hidden.SetActive(false);
    Node& ignored = AddChild(group, {-1, 40});
    ignored.GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    ignored.SetAnchoredPosition({123, 456});
    Node& last = AddChild(group, {-1, 40});

    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_NEAR(PlacementOf(first).top, 5, kEps);
    EXPECT_NEAR(PlacementOf(last).top, 55, kEps);
    EXPECT_EQ(ignored.AnchoredPosition(), (Vector2{123, 456}));

    const auto& vlg = *group.GetComponent<VerticalLayoutGroup>();
    EXPECT_NEAR(vlg.LayoutPreferredSize(LayoutAxis::Vertical), 5 + 40 + 10 + 40 + 5, kEps);
}

TEST_F(VerticalLayoutGroupTest, AFitterGrowsTheGroupWithNestedGroups) {
    Settings s;
    s.spacing = 10;
    s.expandHeight = false;
    Node& group = MakeGroup(s, {100, 10});
    group.AddComponent<ContentSizeFitter>().SetVerticalFit(FitMode::PreferredSize);
    AddChild(group, {-1, 40});
    // A nested group asks for the sum of its own children.
    Node& nested = group.CreateChild("nested");
    nested.AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    AddChild(nested, {-1, 25});
    AddChild(nested, {-1, 25});

    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_NEAR(group.RectSize().y, 40 + 10 + 50, kEps);
    EXPECT_NEAR(nested.RectSize().y, 50, kEps);
    EXPECT_NEAR(PlacementOf(*nested.Child(1)).top, 25, kEps);

    // A second pass over an unchanged tree writes nothing.
    world.ClearDirty();
    CanvasLayout::UpdateAll(world, Canvas::ScreenSize());
    EXPECT_FALSE(world.IsDirty());
}

}  // namespace
}  // namespace engine
