// The window's input as the player gives it, through SDL itself: a virtual game controller whose
// buttons and stick the test sets (plugged in and out mid-run), and finger events pushed into SDL's
// queue, all read by WindowInput::Poll over a real world and event system.
#include "app/WindowInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/DesktopDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"
#include "game/core/BackKey.h"
#include "game/ui/UICard.h"

namespace app {
namespace {

using engine::testing::UiTestScene;

constexpr float kWidth = 1920.0f;
constexpr float kHeight = 1080.0f;

// The canvas holds, left to right along the top, the buttons First and Second and the settings
// control Footer/Settings; below them a 400 x 400 list that scrolls vertically by 800 units.
class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest() {
        First = &AddButton(*scene.canvasNode, "First", 100, 100, firstClicks);
        Second = &AddButton(*scene.canvasNode, "Second", 500, 100, secondClicks);
        engine::Node& footer = UiTestScene::Box(*scene.canvasNode, "Footer", 900, 100, 200, 100);
        AddButton(footer, "Settings", 0, 0, settingsClicks);
        engine::Node& viewport = UiTestScene::Panel(*scene.canvasNode, "List", 100, 400, 400, 400);
        viewport.AddComponent<engine::RectMask2D>();
        content = &viewport.CreateChild("Content");
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        auto& scroll = viewport.AddComponent<engine::ScrollRect>();
        scroll.SetContent(content);
        scroll.SetHorizontal(false);
        scene.Layout();
        Frame();
    }

    ~WindowInputTest() override {
        if (m_virtual >= 0) {
            SDL_JoystickDetachVirtual(m_virtual);
        }
    }

    engine::Button& AddButton(engine::Node& parent, const std::string& name, float x, float y,
                              int& clicks) {
        engine::Node& node = UiTestScene::Panel(parent, name, x, y, 200, 100);
        auto& button = node.AddComponent<engine::Button>();
        m_clicks.push_back(button.OnClick().AddListener([&clicks] { ++clicks; }));
        return button;
    }

    void Frame() {
        input.Poll(true);
        scene.world.RunFrame(1.0f / 60.0f);
    }

    void PlugIn() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        m_virtual = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(m_virtual, 0) << SDL_GetError();
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(m_virtual);
        Frame();
        // The joystick behind the controller exists once the game has opened it.
        m_joystick = SDL_JoystickFromInstanceID(id);
        ASSERT_NE(m_joystick, nullptr);
    }
    void Unplug() {
        SDL_JoystickDetachVirtual(m_virtual);
        m_virtual = -1;
        Frame();
    }
    // Down in one frame, up in the next, as a player presses.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(m_joystick, button, 1);
        Frame();
        SDL_JoystickSetVirtualButton(m_joystick, button, 0);
        Frame();
    }
    void Stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        Frame();
    }

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event;
        SDL_zero(event);
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x / kWidth;
        event.tfinger.y = y / kHeight;
        SDL_PushEvent(&event);
    }

    std::string Focused() {
        engine::Selectable* focused = events.Navigator().Focused();
        return focused ? focused->GetNode().GetName() : "";
    }

    // SDL drops a controller's input while no window of the program has the focus; a test has
    // no window, so it asks for background input as a player's unfocused window would not.
    struct BackgroundInput {
        BackgroundInput() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
    } background;
    UiTestScene scene;
    engine::EventSystem events{scene.world};
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(1920, 1080);
    engine::DesktopDevice device;
    WindowInput input{scene.world, events, *renderer, device};
    engine::Button* First = nullptr;
    engine::Button* Second = nullptr;
    engine::Node* content = nullptr;
    int firstClicks = 0;
    int secondClicks = 0;
    int settingsClicks = 0;

    std::vector<engine::Connection> m_clicks;
    int m_virtual = -1;
    SDL_Joystick* m_joystick = nullptr;
};

TEST_F(WindowInputTest, AControllerMovesTheFocusConfirmsAndOpensTheSettings) {
    ASSERT_TRUE(input.Gamepad().Available());
    PlugIn();
    ASSERT_EQ(input.Gamepad().ConnectedCount(), 1u);

    // The first press only brings the focus (and its ring) to the first control.
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "First");
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Focused(), "Second");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(settingsClicks, 1);
    SDL_JoystickSetVirtualButton(m_joystick, SDL_CONTROLLER_BUTTON_B, 1);
    input.Poll(true);
    EXPECT_TRUE(Vendra::BackKey::WasPressedThisFrame(scene.world));
}

TEST_F(WindowInputTest, TheStickMovesOneStepPerPushAndAHeldStickRepeatsNothing) {
    PlugIn();
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // the focus comes to First
    Stick(30000);
    EXPECT_EQ(Focused(), "Second");
    Stick(32767);  // still pushed: held, not pushed again
    Frame();
    EXPECT_EQ(Focused(), "Second");
    Stick(12000);  // eased off but not back near the centre
    Stick(30000);
    EXPECT_EQ(Focused(), "Second");
    Stick(0);
    Stick(-30000);
    EXPECT_EQ(Focused(), "First");
}

TEST_F(WindowInputTest, AControllerPluggedInMidGameIsHeardAndAnUnpluggedOneForgotten) {
    PlugIn();
    Unplug();
    EXPECT_EQ(input.Gamepad().ConnectedCount(), 0u);
    PlugIn();
    EXPECT_EQ(input.Gamepad().ConnectedCount(), 1u);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(firstClicks, 1);
}

TEST_F(WindowInputTest, AFingerTapsDragsTheListAndASecondFingerMakesItNoTap) {
    Finger(SDL_FINGERDOWN, 7, 200, 150);
    Frame();
    Finger(SDL_FINGERUP, 7, 200, 150);
    Frame();
    EXPECT_EQ(firstClicks, 1);

    // A drag of the list by a finger: it follows, 300 px up.
    Finger(SDL_FINGERDOWN, 8, 300, 750);
    Frame();
    for (int step = 1; step <= 6; ++step) {
        Finger(SDL_FINGERMOTION, 8, 300, 750 - 50.0f * step);
        Frame();
    }
    Finger(SDL_FINGERUP, 8, 300, 450);
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 60.0f);

    // A second finger while the first is on a button turns the touch into a pinch.
    Finger(SDL_FINGERDOWN, 9, 600, 150);
    Frame();
    Finger(SDL_FINGERDOWN, 10, 1400, 600);
    Frame();
    Finger(SDL_FINGERUP, 9, 600, 150);
    Finger(SDL_FINGERUP, 10, 1400, 600);
    Frame();
    EXPECT_EQ(secondClicks, 0);
    EXPECT_FALSE(Second->IsPressed());  // the first finger's press was called off
    // The next tap is a tap again.
    Finger(SDL_FINGERDOWN, 11, 600, 150);
    Frame();
    Finger(SDL_FINGERUP, 11, 600, 150);
    Frame();
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(WindowInputTest, TwoFingersSpreadOnTheOpenCardZoomItInAndPinchedZoomItOut) {
    engine::Node& cardNode = UiTestScene::Box(*scene.canvasNode, "Card", 0, 0, 1920, 1080);
    auto& card = cardNode.AddComponent<Vendra::UI::UICard>();
    Frame();  // the card starts closed
    const auto pinch = [&](float fromGap, float toGap) {
        Finger(SDL_FINGERDOWN, 1, 960 - fromGap / 2, 540);
        Finger(SDL_FINGERDOWN, 2, 960 + fromGap / 2, 540);
        Frame();
        for (int step = 1; step <= 4; ++step) {
            const float gap = fromGap + (toGap - fromGap) * static_cast<float>(step) / 4.0f;
            Finger(SDL_FINGERMOTION, 1, 960 - gap / 2, 540);
            Finger(SDL_FINGERMOTION, 2, 960 + gap / 2, 540);
            Frame();
        }
        Finger(SDL_FINGERUP, 1, 960 - toGap / 2, 540);
        Finger(SDL_FINGERUP, 2, 960 + toGap / 2, 540);
        Frame();
    };
    pinch(200, 600);
    EXPECT_FALSE(card.ZoomEnabled());  // a closed card is not zoomed by fingers

    cardNode.SetActive(true);
    pinch(200, 240);  // too little to mean anything
    EXPECT_FALSE(card.ZoomEnabled());
    pinch(200, 600);
    EXPECT_TRUE(card.ZoomEnabled());
    pinch(600, 200);
    EXPECT_FALSE(card.ZoomEnabled());
    EXPECT_EQ(firstClicks + secondClicks + settingsClicks, 0);
}

}  // namespace
}  // namespace app
