#include "game/scenes/transitions/FromLeftTransition.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::UI::Scenes::Transitions {

void FromLeftTransition::InitShow(engine::SequenceHandle& seq, float transitionTime) {
    SlideIn(seq, transitionTime, -ScreenWidth());
}

void FromLeftTransition::InitHide(engine::SequenceHandle& seq, float transitionTime) {
    SlideOut(seq, transitionTime, ScreenWidth());
}

void FromLeftTransition::RegisterType(engine::TypeBuilder<FromLeftTransition>& type) {
    type.Base<BaseTransition>();
}

KQ_REGISTER_COMPONENT(FromLeftTransition);

}  // namespace Vendra::UI::Scenes::Transitions
