#pragma once
// UIControlsPage: the settings' controls page: one row per game action (UIControlsRow) with the
// key and the pad button that ask for it, each changed by pressing its button and then the new
// key or button, and a reset to the default controls. It lies over the settings panel, which stays
// open below it, as the accessibility page does.
//
// Who calls it: the settings panel's controls button (Open, bound in content), the reset button
// (ResetDefaults), the close control and the back key (Close, pushed by Open). While it is open
// it shows the bindings again whenever they change (a new key taken, a wait begun or called off).
//
// Layout: the rows are stacked from the top of each of the two columns, each as tall as its
// texts need (UIControlsRow::FitHeight), so a larger text size moves the rows down.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIControlsPage : public engine::Component {
public:
    static constexpr float kRowGap = 8.0f;

    void Open();
    // Pops the page's back action, then hides it; a wait for a key ends with it.
    void Close();
    void ResetDefaults();
    // Every row shows its bindings; the rows are stacked again.
    void Refresh();

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<UIControlsPage>& type);

private:
    void Hide();

    std::vector<engine::Ref<engine::Node>> m_columns;  // content
    unsigned m_shownRevision = 0;
};

}  // namespace Vendra::UI
