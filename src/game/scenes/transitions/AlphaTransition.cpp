#include "game/scenes/transitions/AlphaTransition.h"

#include "engine/content/TypeRegistry.h"
#include "game/scenes/transitions/ViewFades.h"

namespace Vendra::UI::Scenes::Transitions {

void AlphaTransition::InitShow(engine::SequenceHandle& seq, float transitionTime) {
    BaseTransition::InitShow(seq, transitionTime);
    ViewFades::FadeIn(GetNode(), ViewFades::Part::All, seq, 0.0f, transitionTime);
}

void AlphaTransition::InitHide(engine::SequenceHandle& seq, float transitionTime) {
    ViewFades::FadeOut(GetNode(), ViewFades::Part::All, seq, transitionTime, transitionTime);
}

void AlphaTransition::RegisterType(engine::TypeBuilder<AlphaTransition>& type) {
    type.Base<BaseTransition>();
}

KQ_REGISTER_COMPONENT(AlphaTransition);

}  // namespace Vendra::UI::Scenes::Transitions
