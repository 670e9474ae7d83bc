#pragma once
// ControlLook: how a control answers the pointer, as pure colour and geometry, for Selectable
// (its tints) and the draw pass (the lift). Two looks:
//   pressed  the control darkens in its own colours: its tint leans towards its key colour (the
//            saturated colour its picture is mostly made of) and loses brightness, so a teal
//            button goes deeper teal and a cream one deeper cream, never the flat grey a plain
//            dimming gives;
//   hovered  the control lifts: it is drawn a little larger about its centre, its label and
//            icon with it.
// KeyColor reads the picture once from a small raster of its sprite; the caller keeps it.
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Sprite;

class ControlLook {
public:
    static constexpr float kPressedBrightness = 0.9f;
    static constexpr float kHuePull = 0.4f;
    static constexpr float kHoverScale = 1.04f;

    // The alpha- and saturation-weighted mean colour of the sprite's pixels; nullopt when it has
    // no saturated pixel (a grey or white picture) or cannot be read.
    static std::optional<Color> KeyColor(const Sprite& sprite);
    // The tint of a pressed control whose key colour is `key` (white when it has none): the key's
    // hue, normalised to its brightest channel and raised to kHuePull, at kPressedBrightness.
    static Color PressedTint(Color key);
    // The map that lifts what is drawn inside `deviceBounds` (device pixels).
    static Affine2D HoverLift(const Rect& deviceBounds);
};

}  // namespace engine
