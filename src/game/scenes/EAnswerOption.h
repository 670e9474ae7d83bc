#pragma once
// EAnswerOption: the three reactions a level offers. A value is also the index of its answer phase
// in LevelController::AnswerPhases and the AnswerId of its answer button, so an answer is compared
// by value whatever order the buttons take on screen. LevelController names it as its own nested
// type (LevelController::EAnswerOption); content writes the value's name ("Middle") or number.
#include <cstdint>

namespace Vendra::UI::Scenes {

enum class EAnswerOption : int32_t { Left = 0, Middle = 1, Right = 2 };

}  // namespace Vendra::UI::Scenes
