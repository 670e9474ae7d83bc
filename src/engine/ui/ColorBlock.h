#pragma once
// ColorBlock: the tints a selectable control gives its target graphic in each of its states. The
// tint multiplies the graphic's own colour at draw time (Graphic::SetTint), so it never replaces a
// colour that game code sets or fades.
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color focused{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
};

}  // namespace engine
