#pragma once
// AnimationTrack: one curve of a clip driving one property of one node, named by its path from
// the animator's node ("" is the animator's node itself, "Icon/Glow" a grandchild).
#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/math/Curve.h"

namespace engine {

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalScaleX;
    Curve curve;
};

}  // namespace engine
