#pragma once
// FromRightTransition: the view coming in slides in from the right edge (anchored x from plus the
// screen width to 0), the view going out slides away to the left (to minus the screen width) and
// is put back at x 0 once the change ends, hidden. Both keep their y.
//
// Who calls it: ViewElement (added for one change by AddTransitionComponent).
#include "game/scenes/transitions/BaseTransition.h"

namespace Vendra::UI::Scenes::Transitions {

class FromRightTransition : public BaseTransition {
public:
    void InitShow(engine::SequenceHandle& seq, float transitionTime) override;
    void InitHide(engine::SequenceHandle& seq, float transitionTime) override;

    static void RegisterType(engine::TypeBuilder<FromRightTransition>& type);
};

}  // namespace Vendra::UI::Scenes::Transitions
