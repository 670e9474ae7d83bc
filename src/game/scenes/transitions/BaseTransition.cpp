#include "game/scenes/transitions/BaseTransition.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI::Scenes::Transitions {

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

void BaseTransition::RegisterType(engine::TypeBuilder<BaseTransition>& /*type*/) {}

KQ_REGISTER_COMPONENT(BaseTransition);

}  // namespace Vendra::UI::Scenes::Transitions
