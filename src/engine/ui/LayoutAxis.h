#pragma once
// LayoutAxis: which side of a rectangle a layout size is about.
#include "engine/math/Vector2.h"

namespace engine {

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

constexpr float AlongAxis(Vector2 v, LayoutAxis axis) {
    return axis == LayoutAxis::Horizontal ? v.x : v.y;
}

}  // namespace engine
