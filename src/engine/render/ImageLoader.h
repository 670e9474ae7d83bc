#pragma once
// ImageLoader: decodes image bytes (PNG, or SVG rasterised at a pixel size) into ImageData. Used
// by Sprite and by the content layer for textures. It touches no renderer, so a loading thread may
// decode; SDL2_image sets up its codecs on first use, so make the first call on the main thread.
//
// SVG goes through SDL2_image's small built-in rasteriser, which understands paths, basic shapes,
// transforms, opacity and gradients with gradientUnits="userSpaceOnUse" only; art is authored
// within that subset.
//
// Failures never throw: they log one error line naming what failed and return an empty picture.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/ImageData.h"

namespace engine {

class ImageLoader {
public:
    // True when the bytes look like an SVG document rather than a bitmap.
    static bool IsSvg(std::span<const uint8_t> bytes);

    // PNG (or any bitmap format SDL2_image reads) into RGBA.
    static ImageData LoadBitmap(std::span<const uint8_t> bytes, std::string_view what = "image");

    // An SVG rasterised so that it fits `width` x `height` pixels keeping its aspect ratio; with
    // one of them 0 the other sets the scale, with both 0 it is drawn at its natural size. The SVG
    // must declare its size (width and height, or a viewBox), as the game's art does.
    static ImageData LoadSvg(std::span<const uint8_t> bytes, int width, int height,
                             std::string_view what = "image");

    // The size an SVG declares (its natural raster size); zero when it cannot be read.
    static Vector2 SvgNaturalSize(std::span<const uint8_t> bytes);
};

}  // namespace engine
