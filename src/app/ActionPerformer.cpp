/*
 * Turns input, from a window or a script, into game actions and carries them out. A key or button
 * press is first noted as the device in use, then offered to the bindings, and only if they
 * decline it is it looked up as an action and passed to Perform. Perform hands focus moves to the
 * event system, calls the back key, history view or narrator directly, or finds a button in the
 * live scene and presses it. Pointer input skips the actions: it goes to the event system and, for
 * press, move, release and cancel, to the game's own pointer reader as well.
 */
#include "app/ActionPerformer.h"

#include "engine/platform/InputBindings.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "game/core/BackKey.h"
#include "game/core/Game.h"
#include "game/core/Narrator.h"
#include "game/ui/PointerInput.h"
#include "game/ui/UIHistory.h"

namespace app {
namespace {

using engine::GameAction;

// Matches whole path segments: "Canvas/PlayScreen/Settings" ends with "PlayScreen/Settings", while
// "Canvas/OldPlayScreen/Settings" does not, because the character before the match is 'd' and not
// '/'. The length test has to come first, since the unsigned subtraction would wrap for a text
// shorter than the ending; the equal-length test likewise guards the index before the match.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end &&
           (text.size() == end.size() || text[text.size() - end.size() - 1] == '/');
}

// Climbs from the node through its parents, starting with the node itself. A null node gives
// false.
bool IsSelfOrAncestor(const engine::Node* candidate, const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->Parent()) {
        if (n == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The views point at string literals, so they stay valid after the vector is gone. An action
// without an on-screen control gets an empty list, which OnScreenControl turns into null.
std::vector<std::string_view> ActionPerformer::OnScreenNames(GameAction action) {
    switch (action) {
        case GameAction::Settings:
            return {"Footer/Settings", "PlayScreen/Settings"};
        case GameAction::NextView:
            return {"NextTap/Next"};
        case GameAction::Answer1:
            return {"Answers/Left/Button"};
        case GameAction::Answer2:
            return {"Answers/Middle/Button"};
        case GameAction::Answer3:
            return {"Answers/Right/Button"};
        default:
            return {};
    }
}

bool ActionPerformer::CanBePressed(engine::Button& button) const {
    engine::Node& node = button.GetNode();
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) {
        return false;
    }
    // A control without area has no point to test, so it counts as unusable.
    const engine::Rect bounds = engine::CanvasSpace::DeviceBounds(node);
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) {
        return false;
    }
    // Only the centre is probed: a button whose centre is covered is refused even if its edges
    // show. The hit may be a child of the button, such as a label, hence the climb through the
    // ancestors.
    const engine::RaycastHit hit = engine::UiRaycaster::Raycast(m_world, bounds.Center());
    return hit.node && IsSelfOrAncestor(&node, hit.node.Get());
}

engine::Button* ActionPerformer::OnScreenControl(GameAction action) const {
    const std::vector<std::string_view> names = OnScreenNames(action);
    if (names.empty()) {
        return nullptr;
    }
    // The scene is searched afresh on each call, so no button pointer is kept that a scene change
    // could leave dangling. If several buttons qualify, the first in the world's order wins, not
    // the first in the list of names.
    for (engine::Button* button : m_world.FindObjectsOfType<engine::Button>()) {
        const std::string path = button->GetNode().Path();
        for (const std::string_view name : names) {
            if (EndsWith(path, name) && CanBePressed(*button)) {
                return button;
            }
        }
    }
    return nullptr;
}

engine::InputBindings& ActionPerformer::Bindings() {
    // Asked for on each call, because the answer changes once the game exists; a reference kept
    // from before would still point at the defaults.
    if (Vendra::Game* game = Vendra::Game::Instance()) {
        return game->Bindings();
    }
    static engine::InputBindings defaults;
    return defaults;
}

void ActionPerformer::PressKey(engine::KeyChord chord) {
    engine::InputBindings& bindings = Bindings();
    bindings.NoteUsed(engine::InputBindings::Device::Keyboard);
    // A key taken by a waiting binding stops here; otherwise assigning a key would also perform
    // the action it already has.
    if (bindings.OfferKey(chord)) {
        return;
    }
    if (const auto action = bindings.ActionForKey(chord.key, chord.shift)) {
        Perform(*action);
    }
}

void ActionPerformer::PressButton(SDL_GameControllerButton button) {
    engine::InputBindings& bindings = Bindings();
    bindings.NoteUsed(engine::InputBindings::Device::Pad);
    if (bindings.OfferButton(button)) {
        return;
    }
    if (const auto action = bindings.ActionForButton(button)) {
        Perform(*action);
    }
}

void ActionPerformer::PressPointer(engine::Vector2 devicePoint) {
    Bindings().NoteUsed(engine::InputBindings::Device::Pointer);
    m_events.PointerDown(devicePoint);
    Vendra::UI::PointerInput::Press(m_world);
}

void ActionPerformer::MovePointer(engine::Vector2 devicePoint) {
    m_events.PointerMove(devicePoint);
    Vendra::UI::PointerInput::Move(devicePoint);
}

void ActionPerformer::ReleasePointer(engine::Vector2 devicePoint) {
    m_events.PointerUp(devicePoint);
    Vendra::UI::PointerInput::Release(m_world);
}

void ActionPerformer::CancelPointer() {
    m_events.CancelPointer();
    // The game's pointer reader gets the same Release as for an ordinary lift, so it is not left
    // holding a press that the widgets have dropped.
    Vendra::UI::PointerInput::Release(m_world);
}

void ActionPerformer::LeavePointer() {
    m_events.PointerLeft();
}

// The focus actions return what the event system answers. Back reports true whatever the back key
// led to, while the others report false when their target is not there.
bool ActionPerformer::Perform(GameAction action) {
    switch (action) {
        case GameAction::Confirm:
            return m_events.KeyPressed(engine::NavigationKey::Submit);
        case GameAction::FocusNext:
            return m_events.KeyPressed(engine::NavigationKey::Next);
        case GameAction::FocusPrevious:
            return m_events.KeyPressed(engine::NavigationKey::Previous);
        case GameAction::Up:
            return m_events.KeyPressed(engine::NavigationKey::Up);
        case GameAction::Down:
            return m_events.KeyPressed(engine::NavigationKey::Down);
        case GameAction::Left:
            return m_events.KeyPressed(engine::NavigationKey::Left);
        case GameAction::Right:
            return m_events.KeyPressed(engine::NavigationKey::Right);
        case GameAction::Back:
            Vendra::BackKey::Press();
            return true;
        case GameAction::History:
            if (Vendra::UI::UIHistory* history = Vendra::UI::UIHistory::Find()) {
                history->Toggle();
                return true;
            }
            return false;
        case GameAction::RepeatLine:
            if (Vendra::Audios::Narrator* narrator = Vendra::Audios::Narrator::Find()) {
                narrator->RepeatLast();
                return true;
            }
            return false;
        case GameAction::Fullscreen:
            if (m_toggleFullscreen) {
                m_toggleFullscreen();
                m_world.MarkDirty();
                return true;
            }
            return false;
        case GameAction::Settings:
        case GameAction::NextView:
        case GameAction::Answer1:
        case GameAction::Answer2:
        case GameAction::Answer3:
            if (engine::Button* button = OnScreenControl(action)) {
                button->Press();
                return true;
            }
            return false;
    }
    // Reached only by a value that none of the cases names.
    return false;
}

}  // namespace app
