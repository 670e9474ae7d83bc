#pragma once
// IntroController: drives the intro played once the first translation table has arrived. During
// the authored animation a copy of the game's title glides and shrinks to where the main menu
// shows its title; at its end the intro switches its node off and hands over to the menus.
//
// Who calls it: UIManager when its menus start (Init), events of the intro animation in content
// (TakeTitleControl when the title is to move, OnCompleted at the end).
//
//   Init(cb)          keeps cb (replacing an earlier one), enables the animator, intro node to
//                     (0, 0); it neither reactivates the node nor restarts the animation. An
//                     animator whose clips are all stand-ins (files broken) ends the intro at once:
//                     TakeTitleControl, then OnCompleted
//   TakeTitleControl  kills a running glide where it is and starts a new one from there: the
//                     title copy is switched on and moves to (0, title y of the main menu + half
//                     the screen height in canvas units) and scales to s over 2 s (default ease),
//                     s = clamp((16 / 9) / (screen width / height in pixels), 0, 1): full size up
//                     to 16:9, shrinking in proportion on wider screens
//   OnCompleted       with a callback kept: intro node off, then the callback (kept for later);
//                     before any Init: nothing
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Animator;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {
class MainMenu;
}

namespace Vendra::KinQuest::Intro {

class IntroController : public engine::Component {
public:
    static constexpr float kGlideSeconds = 2.0f;
    static constexpr float kBaseAspect = 16.0f / 9.0f;

    engine::Ref<UI::MainMenu> MainMenuRef;  // content

    void Init(std::function<void()> onCompleted);
    void TakeTitleControl();
    void OnCompleted();

    // The title copy's end scale for a screen of `aspect` (width / height).
    static float TitleScale(float aspect);

    static void RegisterType(engine::TypeBuilder<IntroController>& type);

private:
    engine::Ref<engine::Node> m_IndependentTitleTransform;  // content
    engine::Ref<engine::Animator> m_Anim;                   // content
    std::function<void()> m_OnCompleted;
    engine::SequenceHandle m_Seq;
};

}  // namespace Vendra::KinQuest::Intro
