#include "game/core/MyInput.h"

#include <iterator>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/BackKey.h"
#include "game/ui/Fade.h"

namespace Vendra {

std::vector<MyInput::Entry>& MyInput::EscapeButtonActions() {
    static std::vector<Entry> actions;
    return actions;
}

void MyInput::SetActiveEscapeAction(EscapeAction action, const void* owner) {
    EscapeButtonActions().push_back({std::move(action), owner});
}

void MyInput::RemoveEscapeActionOf(const void* owner) {
    if (!owner) {
        return;
    }
    auto& actions = EscapeButtonActions();
    for (auto entry = actions.rbegin(); entry != actions.rend(); ++entry) {
        if (entry->owner == owner) {
            actions.erase(std::next(entry).base());
            return;
        }
    }
}

void MyInput::SkipTopAction() {
    auto& actions = EscapeButtonActions();
    if (!actions.empty()) {
        actions.pop_back();
    }
}

void MyInput::Awake() {
    BackKey::Clear();
}

void MyInput::Update() {
    auto& actions = EscapeButtonActions();
    const engine::World* world = GetWorld();
    if (!world || !BackKey::WasPressedThisFrame(*world) || actions.empty()) {
        return;
    }
    // A press while the screen changes belongs to no screen: the top action is the screen being
    // left, and running it would queue its way back behind the change (a category menu's back,
    // pressed while a level starts, would open the main menu under the level).
    if (const UI::Fade* fade = UI::Fade::Instance(); fade && fade->IsChangingScreen()) {
        return;
    }
    // Popped before it runs: the action may show a screen that pushes its own entry.
    EscapeAction action = std::move(actions.back().action);
    actions.pop_back();
    if (action) {
        action();
    }
}

KQ_REGISTER_COMPONENT(MyInput);

}  // namespace Vendra
