#include "game/scenes/transitions/FromRightTransition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace Vendra::UI::Scenes::Transitions {
namespace {

// A move of the node's anchored x alone, so that its y stays wherever it is.
engine::Tween MoveX(engine::Node* node, float x, float duration) {
    return engine::Tween::To<float>(
        node, [node] { return node->AnchoredPosition().x; },
        [node](const float& value) {
            node->SetAnchoredPosition({value, node->AnchoredPosition().y});
        },
        x, duration);
}

}  // namespace

void FromRightTransition::InitShow(engine::SequenceHandle& seq, float transitionTime) {
    BaseTransition::InitShow(seq, transitionTime);
    engine::Node* node = &GetNode();
    node->SetAnchoredPosition({ScreenWidth(), node->AnchoredPosition().y});
    seq.Insert(0.0f, MoveX(node, 0.0f, transitionTime));
}

void FromRightTransition::InitHide(engine::SequenceHandle& seq, float transitionTime) {
    engine::Node* node = &GetNode();
    seq.Insert(0.0f, MoveX(node, -ScreenWidth(), transitionTime))
        .Insert(transitionTime, MoveX(node, 0.0f, 0.0f));
}

void FromRightTransition::RegisterType(engine::TypeBuilder<FromRightTransition>& type) {
    type.Base<BaseTransition>();
}

KQ_REGISTER_COMPONENT(FromRightTransition);

}  // namespace Vendra::UI::Scenes::Transitions
