#pragma once
// MainMenuScrollRect: the main menu's strip of category tiles. A gesture that never leaves the
// scroll view's dead zone is a tap: at its end the tile under the pointer opens its category.
//
// Who calls it: the event system (drag steps). At the end of a drag the scroll view's own end-drag
// runs first (its inertia goes on); then, among the nodes the pointer event reports as hovered (the
// node hit first, then its ancestors), the last one carrying a CategoryButton is this gesture's
// tile; when the gesture was a tap and there is such a tile, its OpenCategory runs. A tap with no
// tile under the pointer opens nothing.
#include "engine/core/Ref.h"
#include "game/ui/UIScrollRect.h"

namespace Vendra::UI {

class CategoryButton;

class MainMenuScrollRect : public UIScrollRect {
public:
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeBuilder<MainMenuScrollRect>& type);

private:
    engine::Ref<CategoryButton> m_desiredCat;
};

}  // namespace Vendra::UI
