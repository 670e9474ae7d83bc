#pragma once
// SuccessButton: the success badge inside a scene button. It shows whether the scene was
// completed (SuccessImage) and whether it is a completed favourite (FavoriteImage), bounces on
// every success event of its scene, and toggles the favourite when tapped.
//
// Who calls it: the scene button when it is created (Init), the scene's SuccessValueChanged
// (SetSuccess: at start-up when the saved progress is applied, after a play, a favourite toggle and
// a progress reset), the button Init adds to the badge's node (ChangeFavoriteStatus).
//
//   SetSuccess(val)  SuccessImage shown := val and not favourite; FavoriteImage := val and
//                    favourite; the tap's target graphic is the image that fits; then a bounce
//   bounce           scale 0 at once, to 1.5 over TweenTime, then to 1 over TweenTime / 2
//                    (default ease); an earlier bounce is left to run out, and both end at 1
//   tap              the favourite flips through the registry, which saves and fires the success
//                    event (and so a new bounce); on a scene not completed it does nothing
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Button;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Data {
class LevelOwner;
}

namespace Vendra::UI {

class SuccessButton : public engine::Component {
public:
    engine::Ref<engine::Image> SuccessImage;   // content
    engine::Ref<engine::Image> FavoriteImage;  // content
    float TweenTime = 0.5f;                    // content

    void Init(engine::Ref<Data::LevelOwner> owner);
    void ChangeFavoriteStatus();
    void SetSuccess(bool val);
    void BounceSuccess();

    engine::Button* ChangeFavoriteStatusButton() const {
        return m_ChangeFavoriteStatusButton.Get();
    }

    static void RegisterType(engine::TypeBuilder<SuccessButton>& type);

private:
    engine::Ref<Data::LevelOwner> m_Owner;
    engine::SequenceHandle m_bounceTween;
    engine::Ref<engine::Button> m_ChangeFavoriteStatusButton;
    engine::Connection m_successChanged;
    engine::Connection m_clicked;
};

}  // namespace Vendra::UI
