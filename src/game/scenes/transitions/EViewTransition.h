#pragma once
// EViewTransition: how a phase changes from one view to the next (ScenePhase::Transitions holds
// one per gap between views; the view adds the matching transition component for the change).
#include <cstdint>

namespace Vendra::UI::Scenes::Transitions {

enum class EViewTransition : int32_t { Alpha = 0, FromRight = 1, FromLeft = 2 };

}  // namespace Vendra::UI::Scenes::Transitions
