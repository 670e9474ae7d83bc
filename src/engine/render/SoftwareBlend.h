#pragma once
// SoftwareBlend: the one pixel loop of our own in the software renderer - a picture blended
// "over" the screen's pixels (straight alpha, as SDL's BLEND mode), with a constant alpha on top,
// unscaled, optionally mirrored. Renderer calls it for unscaled copies onto the screen, where
// SDL's loops cost a full pass per step: a picture at a lowered alpha (views cross-fading) went
// through a modulating copy into a scratch and a second, blending one; a mostly transparent
// picture (the frame around the scene) was blended pixel by pixel over its empty middle. Here it
// is one pass four pixels at a time (eight where the processor has AVX2), which skips
// transparent runs and copies opaque ones.
//
// Per pixel, with the source's colour first multiplied by the tint's (text, tinted art) and
// a = source alpha x tint alpha / 255:
//   colour = (source x a + screen x (255 - a)) / 255, alpha = a + screen alpha x (255 - a) / 255,
// every division by 255 rounded down, as SDL's blend does, and computed as (t + 1 + (t >> 8)) >> 8,
// which is exactly that for every t a blend can make.
#include <cstdint>

namespace engine {

// The byte order of the picture's pixels in memory. The screen is BGRA in memory (SDL's ARGB8888
// on a little-endian machine).
enum class SourceOrder {
    Rgba,  // translucent art (SDL_PIXELFORMAT_RGBA32)
    Bgra,  // pictures in the screen's own order (SDL_PIXELFORMAT_ARGB8888)
    Bgrx,  // opaque art without an alpha channel (SDL_PIXELFORMAT_RGB888): alpha counts as 255
};

struct BlendSource {
    // The first source pixel of the first row drawn; with `mirrored`, the rightmost one, and the
    // row is read leftwards. `pitch` in bytes, negative to walk the rows upwards.
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    SourceOrder order = SourceOrder::Rgba;
    bool mirrored = false;
};

struct BlendTint {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// Blends `width` x `height` pixels of `source` onto `screen` (BGRA rows of `screenPitch` bytes),
// multiplied by `tint`. The caller clips both rectangles.
void BlendOver(uint8_t* screen, int screenPitch, const BlendSource& source, int width, int height,
               BlendTint tint);

// Tests: false keeps the loop to the four-pixel steps every x86-64 processor has, where it
// would otherwise take eight at a time on processors with AVX2.
void AllowWideBlend(bool allow);

}  // namespace engine
