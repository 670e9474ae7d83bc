#pragma once
// AnswerButton: one answer of the answers view. Its click (bound in content) calls Reply, which
// plays the answer's phase through the level controller; AnswerId is the answer's value (Left 0,
// Middle 1, Right 2) and the index of its phase, whatever position AnswerMix gives the button.
//
// Who calls it: the button's click listeners (Reply); AnswerMix reads it.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI::Scenes {

class AnswerButton : public engine::Component {
public:
    int AnswerId = 0;  // content

    // StartPhase(AnswerId) on the nearest LevelController on this node or above; an error line
    // when the button is not inside a level.
    void Reply();

    static void RegisterType(engine::TypeBuilder<AnswerButton>& type);
};

}  // namespace Vendra::UI::Scenes
