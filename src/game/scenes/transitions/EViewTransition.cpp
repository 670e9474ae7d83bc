#include "game/scenes/transitions/EViewTransition.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::UI::Scenes::Transitions {

KQ_REGISTER_ENUM(EViewTransition, {{"Alpha", EViewTransition::Alpha},
                                   {"FromRight", EViewTransition::FromRight},
                                   {"FromLeft", EViewTransition::FromLeft}});

}  // namespace Vendra::UI::Scenes::Transitions
