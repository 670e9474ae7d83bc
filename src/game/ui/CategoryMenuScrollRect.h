#pragma once
// CategoryMenuScrollRect: the scroll view of a category menu's scene list. A gesture that never
// leaves the dead zone is a tap on the scene button under the pointer.
//
// Who calls it: the event system (drag steps). At the end of a drag the scroll view's own end-drag
// runs first; then the last hovered node carrying a SceneButton (none when no such node is under
// the pointer) is taken, and when the gesture was a tap LoadNewLevel(button) runs.
#include "game/ui/UIScrollRect.h"

namespace Vendra::UI {

class SceneButton;

class CategoryMenuScrollRect : public UIScrollRect {
public:
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // LoadNewLevel() of `button`; nothing when there is none.
    static void LoadNewLevel(SceneButton* button);

    static void RegisterType(engine::TypeBuilder<CategoryMenuScrollRect>& type);
};

}  // namespace Vendra::UI
