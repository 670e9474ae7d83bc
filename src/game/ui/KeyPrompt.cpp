#include "game/ui/KeyPrompt.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/InputBindings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/ui/PadButtonName.h"

namespace Vendra::UI {

void KeyPrompt::Configure(std::string action, engine::Node& chip, engine::Text& text) {
    m_action = std::move(action);
    m_chip = &chip;
    m_text = &text;
}

std::string KeyPrompt::Label() const {
    Game* game = Game::Instance();
    const auto action = engine::ActionFromName(m_action);
    if (!game || !action) {
        return {};
    }
    const engine::InputBindings& bindings = game->Bindings();
    switch (bindings.LastUsed()) {
        case engine::InputBindings::Device::Keyboard:
            return bindings.KeyLabel(*action);
        case engine::InputBindings::Device::Pad: {
            const std::string button = bindings.ButtonLabel(*action);
            return button.empty() ? button : PadButtonName(*this, button);
        }
        case engine::InputBindings::Device::Pointer:
            return {};
    }
    return {};
}

void KeyPrompt::Start() {
    m_shown.clear();
    if (m_chip) {
        m_chip->SetActive(false);
    }
    Update();
}

void KeyPrompt::Update() {
    const std::string label = Label();
    if (label == m_shown) {
        return;
    }
    m_shown = label;
    if (m_text) {
        m_text->SetText(label);
    }
    if (m_chip) {
        m_chip->SetActive(!label.empty());
    }
}

void KeyPrompt::RegisterType(engine::TypeBuilder<KeyPrompt>& type) {
    type.Field("m_action", &KeyPrompt::m_action)
        .Field("m_chip", &KeyPrompt::m_chip)
        .Field("m_text", &KeyPrompt::m_text);
}

KQ_REGISTER_COMPONENT(KeyPrompt);

}  // namespace Vendra::UI
