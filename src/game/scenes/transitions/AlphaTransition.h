#pragma once
// AlphaTransition: the cross-fade between two views. The view coming in has its images and then
// its texts set transparent and faded in over the change; images that carry a PrettyCloud and
// texts that carry a PrettyText are left alone, as those elements own their visibility and play
// their own entrance. The view going out fades every graphic to transparent.
//
// The outgoing view's graphics are set back to full alpha the moment the change's sequence ends
// or is killed (the view is hidden by then), so the view is opaque again the next time it comes
// in. This happens at once in the sequence's kill handler rather than through a zero-length fade
// one tween update later: a delayed fade could land after the same view had begun to fade in
// again and pop it to full alpha.
//
// Who calls it: ViewElement (added for one change by AddTransitionComponent).
#include "game/scenes/transitions/BaseTransition.h"

namespace Vendra::UI::Scenes::Transitions {

class AlphaTransition : public BaseTransition {
public:
    void InitShow(engine::SequenceHandle& seq, float transitionTime) override;
    void InitHide(engine::SequenceHandle& seq, float transitionTime) override;

    static void RegisterType(engine::TypeBuilder<AlphaTransition>& type);
};

}  // namespace Vendra::UI::Scenes::Transitions
