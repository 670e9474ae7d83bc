#pragma once
// RenderVertex: one corner of a triangle the renderer draws. Position in device pixels (origin at
// the top-left of the screen or render target, y down), colour multiplied into the texture's
// colour (straight alpha), uv in [0, 1] across the texture (ignored when drawing untextured).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct RenderVertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

}  // namespace engine
