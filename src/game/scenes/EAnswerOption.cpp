#include "game/scenes/EAnswerOption.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::UI::Scenes {

KQ_REGISTER_ENUM(EAnswerOption, {{"Left", EAnswerOption::Left},
                                 {"Middle", EAnswerOption::Middle},
                                 {"Right", EAnswerOption::Right}});

}  // namespace Vendra::UI::Scenes
