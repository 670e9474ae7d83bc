#include "engine/events/Connection.h"
#include "engine/ui/KeyboardNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Buttons laid out as
//     A  B
//     C  D
//       E
class KeyboardNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeButton("A", 100, 100);
        MakeButton("B", 400, 110);  // a little lower than A, still the same row
        MakeButton("C", 100, 300);
        MakeButton("D", 400, 300);
        MakeButton("E", 250, 500);
        scene.Layout();
    }

    Button& MakeButton(const std::string& name, float x, float y, Node* parent = nullptr) {
        Node& node =
            testing::UiTestScene::Panel(parent ? *parent : *scene.canvasNode, name, x, y, 200, 100);
        Button& button = node.AddComponent<Button>();
        connections += button.OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    std::string Focused() const {
        const Selectable* focused = events.Navigator().Focused();
        return focused ? focused->GetNode().GetName() : "none";
    }
    std::string Press(NavigationKey key) {
        events.KeyPressed(key);
        return Focused();
    }

    testing::UiTestScene scene;
    EventSystem events{scene.world};
    std::vector<std::string> clicks;
    Connections connections;
};

TEST_F(KeyboardNavigatorTest, NextAndPreviousFollowReadingOrderAndWrap) {
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(Press(NavigationKey::Next), "A") << "the first key only takes the focus";
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        order.push_back(Press(NavigationKey::Next));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D", "E", "A"}));
    EXPECT_EQ(Press(NavigationKey::Previous), "E");
}

struct ArrowCase {
    const char* from;
    NavigationKey key;
    const char* to;
};

TEST_F(KeyboardNavigatorTest, ArrowsMoveToTheNearestControlThatWay) {
    const ArrowCase cases[] = {
        {"A", NavigationKey::Right, "B"}, {"A", NavigationKey::Down, "C"},
        {"B", NavigationKey::Left, "A"},  {"D", NavigationKey::Down, "E"},
        {"E", NavigationKey::Up, "C"},  // C and D are as near; C comes first
        {"C", NavigationKey::Up, "A"},    {"A", NavigationKey::Left, "A"},  // nothing there
        {"E", NavigationKey::Down, "E"},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        events.Navigator().SetFocus(scene.canvasNode->Find(c.from)->GetComponent<Selectable>());
        EXPECT_EQ(Press(c.key), c.to);
    }
}

TEST_F(KeyboardNavigatorTest, SubmitClicksTheFocusedButtonAndThePointerTakesTheFocusAway) {
    events.KeyPressed(NavigationKey::Submit);
    EXPECT_TRUE(clicks.empty()) << "without focus, the first key only focuses";
    events.KeyPressed(NavigationKey::Next);
    events.KeyPressed(NavigationKey::Submit);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
    Selectable* focused = events.Navigator().Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->IsFocused());

    events.PointerDown({1500, 900});
    events.PointerUp({1500, 900});
    EXPECT_EQ(Focused(), "none");
    EXPECT_FALSE(focused->IsFocused());
}

TEST_F(KeyboardNavigatorTest, OnlyControlsThePlayerCanUseTakeTheFocus) {
    scene.canvasNode->Find("B")->GetComponent<Button>()->SetInteractable(false);
    scene.canvasNode->Find("C")->SetActive(false);
    scene.canvasNode->Find("D")->GetComponent<Button>()->SetEnabled(false);
    Button& off = MakeButton("off", 2500, 100);  // right of the screen
    // Hidden by a mask.
    Node& mask = testing::UiTestScene::Box(*scene.canvasNode, "mask", 1000, 100, 100, 100);
    mask.AddComponent<RectMask2D>();
    MakeButton("masked", 300, 0, &mask);
    scene.Layout();
    (void)off;

    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        order.push_back(Press(NavigationKey::Next));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "E", "A"}));

    // A focused control that becomes unusable loses the focus to the first one on the next key.
    scene.canvasNode->Find("A")->SetActive(false);
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(Press(NavigationKey::Right), "E");
}

TEST_F(KeyboardNavigatorTest, APanelOverControlsKeepsTheFocusOnItsOwnControls) {
    // A window drawn over A and B (later in the tree, so on top) with a close button of its own;
    // E holds a badge control without a graphic, which the pointer reaches through E.
    Node& window = testing::UiTestScene::Panel(*scene.canvasNode, "window", 50, 50, 700, 200);
    MakeButton("close", 250, 50, &window);
    Node& badge = testing::UiTestScene::Box(*scene.canvasNode->Find("E"), "badge", 120, 40, 40, 40);
    badge.AddComponent<Button>();
    scene.Layout();

    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        order.push_back(Press(NavigationKey::Next));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"close", "C", "D", "E", "badge", "close"}));

    // With the window gone, A and B are back.
    window.SetActive(false);
    EXPECT_EQ(Press(NavigationKey::Next), "A");
    EXPECT_EQ(Press(NavigationKey::Next), "B");
}

TEST_F(KeyboardNavigatorTest, ControlsScrolledOutOfViewAreReachableAndScrolledIn) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        scene.canvasNode->Find(name)->SetActive(false);
    }
    Node& viewport = testing::UiTestScene::Panel(*scene.canvasNode, "viewport", 0, 0, 300, 200);
    viewport.AddComponent<RectMask2D>();
    Node& content = testing::UiTestScene::Box(viewport, "content", 0, 0, 1200, 200);
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    MakeButton("first", 50, 50, &content);
    MakeButton("far", 900, 50, &content);
    scene.Layout();

    EXPECT_EQ(Press(NavigationKey::Next), "first");
    EXPECT_EQ(Press(NavigationKey::Next), "far");
    // "far" spans 900..1100 of the content: the content moved left until its right edge shows.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 300 - 1100);
    EXPECT_EQ(Press(NavigationKey::Left), "first");
    EXPECT_FLOAT_EQ(content.AnchoredPosition().x, -50);
}

TEST_F(KeyboardNavigatorTest, AFocusedSliderKeepsLeftAndRightForItsValue) {
    Node& node = testing::UiTestScene::Panel(*scene.canvasNode, "slider", 250, 400, 300, 40);
    Slider& slider = node.AddComponent<Slider>();
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    scene.Layout();
    events.Navigator().SetFocus(&slider);
    EXPECT_EQ(Press(NavigationKey::Right), "slider");
    EXPECT_EQ(Press(NavigationKey::Right), "slider");
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    EXPECT_EQ(Press(NavigationKey::Left), "slider");
    EXPECT_FLOAT_EQ(slider.Value(), 1);
    EXPECT_EQ(Press(NavigationKey::Down), "E") << "up and down still navigate";
}

}  // namespace
}  // namespace engine
