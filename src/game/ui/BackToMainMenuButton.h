#pragma once
// BackToMainMenuButton: a control that returns to the main menu through the fade. It sits on a
// node with a Button and binds its own Click to that button before its first frame.
//
// A tap plays the click sound and queues the switch to the main menu; further taps are ignored
// until the switch has run under the covered screen, so tapping twice never queues two switches.
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class BackToMainMenuButton : public engine::Component {
public:
    void Click();
    bool IsBusy() const { return m_IsBusy; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<BackToMainMenuButton>& type);

private:
    void OnMainMenuOpen();

    bool m_IsBusy = false;
    engine::Connection m_clicked;
};

}  // namespace Vendra::UI
