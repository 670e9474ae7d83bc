#pragma once
// NextButton: the look of the play screen's next control. Every frame it reads the level's
// current phase and
//   - sets the animator's bool "Signal" while the current view has finished animating and the
//     phase is not yet completed (the control beckons: tap to go on);
//   - fades the control out over 0.5 s (its images end disabled) once when the phase becomes
//     completed, and shows it again at once, opaque white, once when a phase is running again
//     (the first frame shows it);
//   - lets the image widget of its parent node take taps exactly while the phase is not
//     completed, so a faded control cannot be tapped.
//
//   phase state                   | Signal | control            | parent image takes taps
//   ------------------------------+--------+--------------------+------------------------
//   none yet                      | false  | shown (first frame)| yes
//   current view still animating  | false  | shown              | yes
//   current view done, not last   | true   | shown              | yes
//   last view done (completed)    | false  | fades out, 0.5 s   | no
//   the view's end panel comes in | false  | fades out, 0.5 s   | no
//   (the panel has its own next)  |        |                    |
//
// Who calls it: the world (Start, Update). It sits on the next control's node, below the node
// whose image takes the taps; the level controller binds the button's click to Next.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Animator;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI::Scenes {

class LevelController;

class NextButton : public engine::Component {
public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr const char* kSignalParameter = "Signal";

    NextButton();

    // The level, the nearest LevelController on this node or above; kept once found.
    LevelController* Controller();
    // Fades m_FadeImages to alpha 0 over 0.5 s, disabling each image at the end of its fade.
    void HideButton();
    // Ends a running fade-out at once, then enables every image in opaque white.
    void ShowButton();
    // The running fade-out (inactive when none).
    const engine::SequenceHandle& HideKeySeq() const { return hideKeySeq; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<NextButton>& type);

private:
    std::vector<engine::Ref<engine::Image>> m_FadeImages;  // content
    engine::Ref<engine::Animator> m_anim;
    int m_signalKey = 0;
    bool m_hide = false;
    engine::SequenceHandle hideKeySeq;
    engine::Ref<LevelController> m_controller;
};

}  // namespace Vendra::UI::Scenes
