// The scene list of a category menu: which scene is focused, when the list snaps after the player
// lets go, how a press interrupts a snap, and what a tap on a scene button does.
#include "engine/events/Connection.h"
#include "game/ui/CategoryScrollMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/pro_tips/ProTip.h"
#include "game/scenes/Scenes.h"
#include "game/ui/CategoryMenuScrollRect.h"
#include "game/ui/Fade.h"
#include "game/ui/PointerInput.h"
#include "game/ui/SceneButton.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

// Four scene buttons 400 units apart (on a 1920 x 1080 canvas the first one's centre is at device
// pixel (1060, 540), each next one 400 pixels further right), from x 100, with a centre pivot and a
// width of 200, in a content 1200 units wide; the names begin with the scene's number, as content
// names them.
constexpr const char* kList = R"({
  "name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "List", "rect": {"sizeDelta": [1200, 400]},
     "components": [{"type": "Image"}, {"type": "CategoryMenuScrollRect", "fields": {
        "m_content": {"ref": "List/Content"}, "m_vertical": false,
        "m_movementType": "Unrestricted"}}],
     "children": [
       {"name": "Content", "rect": {"sizeDelta": [1200, 300]},
        "components": [{"type": "CategoryScrollMenu", "fields": {
           "m_ScrollRect": {"ref": "List", "component": "CategoryMenuScrollRect"},
           "CategoryNameText": {"ref": "Title", "component": "Text"}}}],
        "children": [
          {"name": "1Calm", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [200, 200]},
           "components": [{"type": "Image"}, {"type": "SceneButton"}]},
          {"name": "2Share", "rect": {"anchoredPosition": [500, 0], "sizeDelta": [200, 200]},
           "components": [{"type": "Image"}, {"type": "SceneButton"}]},
          {"name": "3Kind", "rect": {"anchoredPosition": [900, 0], "sizeDelta": [200, 200]},
           "components": [{"type": "Image"}, {"type": "SceneButton"}]},
          {"name": "4Bed", "rect": {"anchoredPosition": [1300, 0], "sizeDelta": [200, 200]},
           "components": [{"type": "Image"}, {"type": "SceneButton"}]}
        ]}
     ]},
    {"name": "Title", "components": [{"type": "Text"}]}
  ]})";

// The list x that puts scene `number` (from 1) at the reference point.
float SceneX(int number) {
    return -400.0f * static_cast<float>(number - 1);
}

class CategoryScrollMenuTest : public ::testing::Test {
protected:
    CategoryScrollMenuTest() {
        m_world.AddRegistry({0, 4});
        for (int i = 0; i < 4; ++i) {
            m_world.Level(1, i).LevelName = "Scene " + std::to_string(i + 1);
        }
        const std::optional<engine::Template> list =
            engine::SceneFile::Parse(kList, "list.json", engine::AssetResolver());
        EXPECT_TRUE(list);
        std::unique_ptr<engine::Node> tree = list->Instantiate();
        EXPECT_TRUE(tree);
        m_content = tree->Find("List/Content");
        for (int i = 0; i < 4; ++i) {
            m_buttons.push_back(
                m_content->Child(static_cast<size_t>(i))->GetComponent<SceneButton>());
            m_buttons.back()->Owner = &m_world.Level(1, i);
        }
        m_list = m_content->GetComponent<CategoryScrollMenu>();
        m_view = tree->Find("List")->GetComponent<CategoryMenuScrollRect>();
        m_title = tree->Find("Title")->GetComponent<engine::Text>();
        m_world.Root().AddChild(std::move(tree));
        m_connections += m_list->ScrollStoped.AddListener([this] {
            ++m_stops;
            m_stoppedAt = m_list->CurrentElement();
            m_velocityAtStop = m_view->GetScrollVelocity();
        });
        m_connections += m_list->ScrollMoved.AddListener([this] { ++m_moves; });
        m_connections +=
            m_list->ClosestDistanceChanged.AddListener([this](float distance, float speed) {
                m_lastDistance = distance;
                m_lastSpeed = speed;
            });
        m_world.Frames(1);
    }

    float ListX() const { return m_content->AnchoredPosition().x; }
    void PlaceList(float x) { m_content->SetAnchoredPosition({x, 0.0f}); }
    std::vector<bool> FocusFlags() const {
        std::vector<bool> flags;
        for (const SceneButton* button : m_buttons) {
            flags.push_back(button->Focused());
        }
        return flags;
    }

    MenusWorld m_world;
    engine::Node* m_content = nullptr;
    CategoryScrollMenu* m_list = nullptr;
    CategoryMenuScrollRect* m_view = nullptr;
    engine::Text* m_title = nullptr;
    std::vector<SceneButton*> m_buttons;
    int m_stops = 0;
    engine::Connections m_connections;
    int m_stoppedAt = 0;
    float m_velocityAtStop = -1.0f;
    int m_moves = 0;
    float m_lastDistance = -1.0f;
    float m_lastSpeed = -1.0f;
};

TEST_F(CategoryScrollMenuTest, TheButtonNearestTheReferencePointIsFocusedAndTiesGoToTheEarlierOne) {
    struct Case {
        float listX;
        int focused;  // 0: no button within the list's width
        float distance;
    };
    const std::vector<Case> cases = {
        {0.0f, 1, 0.0f},      {SceneX(2), 2, 0.0f},
        {-200.0f, 1, 200.0f},  // halfway between scenes 1 and 2
        {-201.0f, 2, 199.0f}, {SceneX(4) - 300.0f, 4, 300.0f},
        {1300.0f, 0, 0.0f},  // every button 1200 or more away
    };
    int previous = m_list->CurrentElement();
    for (const Case& c : cases) {
        PlaceList(c.listX);
        m_world.Frames(1);
        std::vector<bool> expected(4, false);
        if (c.focused > 0) {
            expected[static_cast<size_t>(c.focused - 1)] = true;
            EXPECT_EQ(m_list->CurrentElement(), c.focused) << "list at " << c.listX;
            EXPECT_FLOAT_EQ(m_lastDistance, c.distance) << "list at " << c.listX;
            EXPECT_EQ(m_view->activePageIndex, c.focused);
            previous = c.focused;
        } else {
            EXPECT_EQ(m_list->CurrentElement(), previous) << "no scene in range keeps the last one";
        }
        EXPECT_EQ(FocusFlags(), expected) << "list at " << c.listX;
    }
    EXPECT_EQ(m_stops, 0) << "nothing snaps without a release";
}

TEST_F(CategoryScrollMenuTest, TheFocusedScenesProTipsGoOutWheneverTheFocusChanges) {
    engine::Node& tips = m_world.Root().CreateChild("Tips");
    auto& first = tips.CreateChild("A").AddComponent<Translations::ProTip>();
    auto& second = tips.CreateChild("B").AddComponent<Translations::ProTip>();
    m_world.Level(1, 2).AttachedProTips = {&first, &second};
    std::vector<size_t> heard;
    const engine::Connection heardTips = m_list->ProTipsUpdated.AddListener(
        [&](const ProTipListArgs::ProTips& proTips) { heard.push_back(proTips.size()); });

    PlaceList(SceneX(1) - 10.0f);  // still scene 1: nothing new
    m_world.Frames(1);
    PlaceList(SceneX(3));
    m_world.Frames(2);
    PlaceList(SceneX(2));
    m_world.Frames(1);
    EXPECT_EQ(heard, (std::vector<size_t>{2, 0}));
}

TEST_F(CategoryScrollMenuTest, AFlungListSnapsOnlyOnceItIsSlowerThanFiveHundredUnitsPerSecond) {
    PlaceList(-500.0f);
    PointerInput::Press(m_world.World());
    m_world.Frames(1);
    EXPECT_TRUE(m_list->HoldingPointer());
    PointerInput::Release(m_world.World());
    m_view->SetVelocity({-1200.0f, 0.0f});  // the fling the drag left behind
    int frames = 0;
    while (m_stops == 0 && frames < 200) {
        m_world.Frames(1);
        ++frames;
        if (m_stops == 0) {
            EXPECT_GE(m_view->GetScrollVelocity(), 500.0f) << "no snap while this fast";
        }
    }
    ASSERT_EQ(m_stops, 1);
    EXPECT_GT(frames, 1);
    EXPECT_LT(m_velocityAtStop, 500.0f);
    EXPECT_EQ(m_view->GetScrollVelocity(), 0.0f) << "the snap stops the inertia";
    const int target = m_stoppedAt;
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), SceneX(target)) << "the scene focused when the list slowed down";
    EXPECT_EQ(m_list->CurrentElement(), target);
    EXPECT_FALSE(m_list->WaitingForSnap());
}

TEST_F(CategoryScrollMenuTest, APressStopsARunningSnapAtOnceAndTheReleaseSnapsToTheFocusedScene) {
    m_list->SnapTo(4);
    m_world.Seconds(0.125);
    PointerInput::Press(m_world.World());
    m_world.Frames(1);
    const float where = ListX();
    EXPECT_EQ(m_moves, 1);
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), where) << "the snap stopped where it was";
    EXPECT_FALSE(m_list->TargetElementId()) << "the player took over from the requested scene";

    const int focused = m_list->CurrentElement();
    PointerInput::Release(m_world.World());
    m_world.Frames(1);
    EXPECT_EQ(m_stops, 1);
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), SceneX(focused));
}

TEST_F(CategoryScrollMenuTest, ATapOnAnUnfocusedButtonSnapsToItsNumberAndTheReleaseWaitsForIt) {
    ASSERT_EQ(m_list->CurrentElement(), 1);
    // A quick tap: press and release within one input stage, the button handled at the release.
    PointerInput::Press(m_world.World());
    m_buttons[2]->LoadNewLevel();
    PointerInput::Release(m_world.World());
    EXPECT_EQ(m_list->TargetElementId(), 3);
    while (m_list->CurrentElement() != 3 && m_stops == 0) {
        m_world.Frames(1);
    }
    EXPECT_EQ(m_stops, 1) << "confirmed in the frame scene 3 became focused, not before";
    EXPECT_EQ(m_stoppedAt, 3);
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), SceneX(3));
    EXPECT_FALSE(m_world.Prefs().HasKey(SceneButton::kLastCategoryPrefsKey)) << "nothing started";
}

TEST_F(CategoryScrollMenuTest, AGestureOnTheListThatStaysInTheDeadZoneIsATapOnTheButtonUnderIt) {
    auto gesture = [&](float distance, SceneButton* under) {
        engine::PointerEventData pointer;
        pointer.position = {960.0f, 540.0f};
        m_view->OnBeginDrag(pointer);
        pointer.position = {960.0f - distance, 540.0f};
        m_view->OnDrag(pointer);
        if (under) {
            for (engine::Node* node = &under->GetNode(); node; node = node->Parent()) {
                pointer.hovered.emplace_back(node);
            }
        }
        m_view->OnEndDrag(pointer);
    };
    gesture(120.0f, m_buttons[3]);  // a drag that ends over scene 4: no tap
    EXPECT_FALSE(m_list->TargetElementId());
    gesture(30.0f, nullptr);  // a tap between the buttons
    EXPECT_FALSE(m_list->TargetElementId());
    gesture(30.0f, m_buttons[3]);
    EXPECT_EQ(m_list->TargetElementId(), 4);
}

TEST_F(CategoryScrollMenuTest, AnArrowSnapsOneSceneOnAndItsReleaseDoesNotSnapBack) {
    PointerInput::Press(m_world.World());
    m_list->SnapToNext();
    PointerInput::Release(m_world.World());
    m_world.Frames(1);
    EXPECT_EQ(m_stops, 0);
    EXPECT_FALSE(m_list->WaitingForSnap());
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), SceneX(2));

    PointerInput::Press(m_world.World());
    m_list->SnapToPrevious();
    PointerInput::Release(m_world.World());
    m_world.Seconds(0.5);
    EXPECT_EQ(ListX(), SceneX(1));
    EXPECT_EQ(m_stops, 0);
}

TEST_F(CategoryScrollMenuTest, ASnapToANumberWithoutASceneIsRefusedSoTheListNeverWaitsForIt) {
    m_buttons[0]->GetNode().SetName("Calm");  // a content slip: no leading digit
    PlaceList(SceneX(3));
    m_world.Frames(1);
    m_buttons[0]->LoadNewLevel();
    EXPECT_EQ(m_list->TargetElementId(), 1) << "its place in the list stands in";
    m_list->SnapTo(7);
    EXPECT_EQ(m_list->TargetElementId(), 1);
    EXPECT_TRUE(m_world.Log().Contains("no scene number 7"));
}

TEST_F(CategoryScrollMenuTest, TappingTheFocusedSceneCoversTheScreenAndThenEntersTheScene) {
    const std::optional<engine::Template> services =
        engine::SceneFile::Parse(R"({
      "name": "Services", "children": [
        {"name": "Game", "components": [{"type": "Game", "fields": {
           "m_scenes": {"ref": "Scenes", "component": "Scenes"}}}]},
        {"name": "Scenes", "components": [{"type": "Scenes"}]},
        {"name": "Fade", "components": [{"type": "Image", "fields": {"m_color": [0, 0, 0, 0]}},
                                        {"type": "Fade"}]}]})",
                                 "services.json", engine::AssetResolver());
    ASSERT_TRUE(services);
    engine::Node* root = services->Instantiate(m_world.World(), m_world.Root());
    const auto& cover = *root->Find("Fade")->GetComponent<engine::Image>();
    const auto& scenes = *root->Find("Scenes")->GetComponent<Scene::Scenes>();
    m_world.Frames(1);
    ASSERT_TRUE(m_buttons[0]->Focused());

    m_buttons[0]->LoadNewLevel();
    EXPECT_EQ(m_world.Prefs().GetInt(SceneButton::kLastCategoryPrefsKey, -1),
              static_cast<int>(Data::ECategoryMenu::EngagingCooperation))
        << "stored as soon as the fade starts";
    m_world.Seconds(0.125);
    EXPECT_GT(cover.GetColor().a, 0.0f);
    EXPECT_LT(cover.GetColor().a, 1.0f);
    EXPECT_EQ(scenes.LastLevelOwner(), nullptr) << "nothing loads before the screen is covered";
    m_world.Seconds(0.075);
    EXPECT_EQ(cover.GetColor().a, 1.0f);
    EXPECT_EQ(scenes.LastLevelOwner(), &m_world.Level(1, 0));
}

TEST_F(CategoryScrollMenuTest, TheFocusedScenesNameFadesWithItsDistance) {
    struct Case {
        float distance;
        float alpha;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {50.0f, 1.0f}, {100.0f, 0.5f}, {150.0f, 0.0f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        PlaceList(-c.distance);
        m_world.Seconds(1.0);
        EXPECT_EQ(m_title->GetText(), "Scene 1");
        EXPECT_NEAR(m_title->GetColor().a, c.alpha, 0.01f) << "at " << c.distance;
        EXPECT_FLOAT_EQ(m_lastDistance, c.distance);
        EXPECT_EQ(m_lastSpeed, 1.0f) << "the list is at rest";
    }
    PlaceList(SceneX(2));
    m_world.Frames(1);
    EXPECT_EQ(m_title->GetText(), "Scene 2");
}

// The same list played through the event system, as the app feeds it: a pointer press, moves and
// a release, each also reported to PointerInput.
class SceneListGestureTest : public CategoryScrollMenuTest {
protected:
    void Down(float x) {
        m_events.PointerDown({x, 540.0f});
        PointerInput::Press(m_world.World());
    }
    void Move(float x) { m_events.PointerMove({x, 540.0f}); }
    void Up(float x) {
        m_events.PointerUp({x, 540.0f});
        PointerInput::Release(m_world.World());
    }

    engine::EventSystem m_events{m_world.World()};
};

TEST_F(SceneListGestureTest, ASmallWobbleOnAnUnfocusedSceneIsATapThatSnapsToIt) {
    Down(1860.0f);
    m_world.Frames(1);
    Move(1880.0f);  // past the event system's drag threshold, within the dead zone
    m_world.Frames(1);
    Up(1880.0f);
    EXPECT_EQ(m_list->TargetElementId(), 3);
    m_world.Seconds(1.0);
    EXPECT_EQ(ListX(), SceneX(3));
    EXPECT_EQ(m_stops, 1);
    EXPECT_EQ(m_stoppedAt, 3);
}

TEST_F(SceneListGestureTest, ADragAndFlingToTheLeftEndsSnappedOnALaterScene) {
    Down(1060.0f);
    m_world.Frames(1);
    for (int i = 1; i <= 8; ++i) {
        Move(1060.0f - 60.0f * static_cast<float>(i));
        m_world.Frames(1);
    }
    EXPECT_LT(ListX(), -300.0f) << "the list followed the finger";
    Up(1060.0f - 480.0f);
    m_world.Seconds(3.0);
    ASSERT_EQ(m_stops, 1);
    EXPECT_GE(m_stoppedAt, 2);
    EXPECT_EQ(ListX(), SceneX(m_stoppedAt));
    EXPECT_EQ(m_list->CurrentElement(), m_stoppedAt);
}

}  // namespace
}  // namespace Vendra::UI
