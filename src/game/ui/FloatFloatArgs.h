#pragma once
// FloatFloatArgs: a listener list whose listeners take two floats. The scene list fires its
// ClosestDistanceChanged through one (distance of the focused scene, speed factor); content binds
// it with "passEventArguments" to a method that takes both values as an argument list.
#include "engine/events/ListenerList.h"

namespace Vendra::UI {

class FloatFloatArgs : public engine::ListenerList<float, float> {};

}  // namespace Vendra::UI
