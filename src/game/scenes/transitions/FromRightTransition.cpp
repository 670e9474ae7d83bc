#include "game/scenes/transitions/FromRightTransition.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::UI::Scenes::Transitions {

void FromRightTransition::InitShow(engine::SequenceHandle& seq, float transitionTime) {
    SlideIn(seq, transitionTime, ScreenWidth());
}

void FromRightTransition::InitHide(engine::SequenceHandle& seq, float transitionTime) {
    SlideOut(seq, transitionTime, -ScreenWidth());
}

void FromRightTransition::RegisterType(engine::TypeBuilder<FromRightTransition>& type) {
    type.Base<BaseTransition>();
}

KQ_REGISTER_COMPONENT(FromRightTransition);

}  // namespace Vendra::UI::Scenes::Transitions
