#pragma once
// AnimationEvent: a method called by name when a clip's playhead passes `time` (once per pass):
// every component on the animator's node whose registered type has a method of that name gets
// it, with `argument` when the method takes one.
#include <string>

#include "engine/events/ListenerArgument.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    ListenerArgument argument;
};

}  // namespace engine
