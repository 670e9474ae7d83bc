#include "game/scenes/AnswerButton.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/scenes/LevelController.h"

namespace Vendra::UI::Scenes {

void AnswerButton::Reply() {
    LevelController* controller = GetComponentInParent<LevelController>();
    if (!controller) {
        engine::Log::Error("AnswerButton: " + GetNode().GetName() +
                           " is not inside a level; answer " + std::to_string(AnswerId) +
                           " goes nowhere");
        return;
    }
    controller->StartPhase(AnswerId);
}

void AnswerButton::RegisterType(engine::TypeBuilder<AnswerButton>& type) {
    type.Field("AnswerId", &AnswerButton::AnswerId).Method("Reply", &AnswerButton::Reply);
}

KQ_REGISTER_COMPONENT(AnswerButton);

}  // namespace Vendra::UI::Scenes
