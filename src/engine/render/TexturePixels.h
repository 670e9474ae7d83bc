#pragma once
// TexturePixels: a picture made ready to become a texture - already in the pixel format the
// texture will have, with the facts the renderer's fast paths need (opaque, one flat colour)
// found. Texture::Prepare makes it on any thread: the raster worker prepares art off the frame,
// so that the main thread only copies the bytes in (Texture::FromPrepared): converting and
// scanning cost far more than the copy (figures in docs/performance.md).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TexturePixels {
    int width = 0;
    int height = 0;
    // An SDL pixel format of 4 bytes a pixel; rows are `width * 4` bytes, no padding.
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
    bool opaque = false;
    bool flat = false;
    Color flatColor = Color::Clear();

    bool IsEmpty() const { return width <= 0 || height <= 0 || bytes.empty(); }
    int Pitch() const { return width * 4; }
};

}  // namespace engine
