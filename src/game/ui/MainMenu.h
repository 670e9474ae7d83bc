#pragma once
// MainMenu: the screen the player returns to between scenes, with one tile per category on a
// scrolling strip. When the intro has ended its parts fly in from the right one after another;
// the back key on it quits the game.
//
// Who calls it: UIManager (Show each time the menu becomes visible, Init once the intro has
// completed), the intro (TitlePosition, to place its copy of the title), the back-key stack
// (CloseApp, pushed by every Show; the entries stay when the menu is left, and CloseApp does
// nothing while the menu is hidden).
//
// Fly-in (Init): every element of IncomingElements jumps to anchored (3000, 0) in the same frame;
// element i then moves to (0, 0) from m_DelayForNext x i over m_Incomingduration seconds (default
// ease). A second Init during a fly-in kills it where it is and starts again from (3000, 0).
//
// When it is created the menu puts itself at (0, 0), runs the layout pass at once and keeps its
// title's anchored position from then on (TitlePosition). This happens on creation rather than
// before the menu's first frame: the menu manager hides the main menu before that frame, which
// would put the step off until the menu is first shown - after the intro has read the title's
// place and after the fly-in has already thrown the title off screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/SequenceHandle.h"
#include "game/ui/BaseMenu.h"

namespace engine {
class Node;
}

namespace Vendra::UI {

class MainMenu : public BaseMenu {
public:
    static constexpr float kOffScreenX = 3000.0f;

    std::vector<engine::Ref<engine::Node>> IncomingElements;  // content, fly-in order

    void Show() override;
    void Init();
    void CloseApp();
    engine::Vector2 TitlePosition() const { return m_TitlePosition; }

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<MainMenu>& type);

private:
    float m_DelayForNext = 0.0f;                 // content
    float m_Incomingduration = 0.0f;             // content
    engine::Ref<engine::Node> m_TitleTransform;  // content
    engine::Vector2 m_TitlePosition{0.0f, 0.0f};
    engine::SequenceHandle m_IncomingElementsSequence;
};

}  // namespace Vendra::UI
