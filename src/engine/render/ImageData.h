#pragma once
// ImageData: a readable picture in memory, 8-bit RGBA, rows top to bottom, no padding. It is what
// the renderer reads back (screenshots, the blur's source), what image decoding produces before a
// texture is made, and what the PNG writer encodes.
//
// All accessors are bounds-safe: reading outside the picture gives transparent black and writing
// outside it does nothing, so a bad rectangle from content never touches memory it should not.
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class ImageData {
public:
    ImageData() = default;
    // A picture of the given size filled with transparent black; negative sizes give an empty one.
    ImageData(int width, int height);
    // Takes tightly packed RGBA rows; an empty picture when the byte count does not match.
    ImageData(int width, int height, std::vector<uint8_t> rgba);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }

    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 pixel);
    void Fill(Rgba8 pixel);

    // Changes the size, keeping the buffer's capacity so that a per-frame read-back reuses it.
    // The pixels are unspecified afterwards.
    void Resize(int width, int height);

    uint8_t* Data() { return m_pixels.data(); }
    const uint8_t* Data() const { return m_pixels.data(); }
    int Pitch() const { return m_width * 4; }
    size_t ByteCount() const { return m_pixels.size(); }
    // Gives the pixel buffer away (no copy), leaving an empty picture.
    std::vector<uint8_t> TakeBytes();

    // The part of the picture inside `rect` (pixel edges rounded to the nearest integer), clipped
    // to the picture; empty when they do not overlap.
    ImageData Crop(const Rect& rect) const;
    // Packed RGB rows (3 bytes a pixel), alpha dropped: the 24-bit form screenshots are saved in.
    std::vector<uint8_t> ToRgb24() const;

    bool operator==(const ImageData&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};

}  // namespace engine
