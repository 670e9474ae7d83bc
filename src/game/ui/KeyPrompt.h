#pragma once
// KeyPrompt: a small label beside an on-screen control naming the key or the pad button of its game
// action ("N" on the next arrow, "Start" on the gear), so a player on the keyboard or a pad sees
// what to press. It shows only while the last input used was a key or a pad button, names the
// binding of that input, and hides again at the first press of a mouse or a finger (which needs no
// prompt). A binding changed on the controls page shows at once.
//
// Who calls it: nobody; it reads the game's bindings each frame (Update). Content places it on the
// control's node with the prompt's own node (m_chip, hidden and shown) and text.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class KeyPrompt : public engine::Component {
public:
    // What content sets: the action's name (as GameAction's), the node shown and hidden, its text.
    void Configure(std::string action, engine::Node& chip, engine::Text& text);
    // What the prompt says now; empty while it is hidden.
    std::string Label() const;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<KeyPrompt>& type);

private:
    std::string m_action;              // content: the action's name, as GameAction's
    engine::Ref<engine::Node> m_chip;  // content
    engine::Ref<engine::Text> m_text;  // content
    std::string m_shown;
};

}  // namespace Vendra::UI
