#include "game/scenes/transitions/BaseTransition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/transitions/ViewFades.h"
#include "game/ui/UIManager.h"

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

void BaseTransition::InitShow(engine::SequenceHandle& /*seq*/, float /*transitionTime*/) {
    GetNode().SetActive(true);
}

void BaseTransition::InitHide(engine::SequenceHandle& /*seq*/, float /*transitionTime*/) {}

float BaseTransition::ScreenWidth() {
    if (UIManager* manager = UIManager::Instance()) {
        return manager->ScreenSize().x;
    }
    return engine::Canvas::ScreenSize().x;
}

void BaseTransition::SlideIn(engine::SequenceHandle& seq, float transitionTime, float fromX) {
    BaseTransition::InitShow(seq, transitionTime);
    engine::Node* node = &GetNode();
    node->SetAnchoredPosition({fromX, node->AnchoredPosition().y});
    seq.Insert(0.0f, MoveX(node, 0.0f, transitionTime));
    const float figures = transitionTime * kFigureFadeShare;
    ViewFades::FadeIn(*node, ViewFades::Part::Figures, seq, transitionTime - figures, figures);
}

void BaseTransition::SlideOut(engine::SequenceHandle& seq, float transitionTime, float toX) {
    engine::Node* node = &GetNode();
    seq.Insert(0.0f, MoveX(node, toX, transitionTime))
        .Insert(transitionTime, MoveX(node, 0.0f, 0.0f));
    ViewFades::FadeOut(*node, ViewFades::Part::Figures, seq, transitionTime * kFigureFadeShare,
                       transitionTime);
}

void BaseTransition::RegisterType(engine::TypeBuilder<BaseTransition>& /*type*/) {}

KQ_REGISTER_COMPONENT(BaseTransition);

}  // namespace Vendra::UI::Scenes::Transitions
