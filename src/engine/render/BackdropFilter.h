#pragma once
// BackdropFilter: the CPU half of the blur overlay. Renderer reads back the pixels behind the
// overlay, this filter blurs, brightens and tints them, and the renderer stretches the result back
// over the same rectangle.
//
// To keep a full 1920 x 1080 frame cheap the picture is first shrunk by a whole factor (box
// average) so that the remaining blur is a few pixels wide, then blurred with three passes of a
// separable box filter (close to a Gaussian). Box widths are fractional, so the blur grows
// smoothly with the radius while a tween animates it. Colours are blurred premultiplied, so
// transparent pixels do not darken their neighbours.
//
// Buffers are members and reused: after the first frame of a given size nothing is allocated.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ImageData.h"

namespace engine {

class BackdropFilter {
public:
    // Filters `source` into `out`, which may come out smaller (by DownscaleFactor(radius)); the
    // caller stretches it over the source rectangle.
    //   radius: how far, in source pixels, a sharp edge spreads each side; 0 = no blur.
    //   bright: moves each colour towards white by this fraction (0 = unchanged, 1 = white).
    //   tint:   multiplies every pixel, alpha included.
    void Apply(const ImageData& source, float radius, float bright, Color tint, ImageData& out);

    // The whole factor the picture is shrunk by before blurring with `radius`.
    static int DownscaleFactor(float radius);

private:
    void Downscale(const ImageData& source, int factor);
    void BlurRows(float radius);
    void BlurColumns(float radius);
    void WriteOut(float bright, Color tint, ImageData& out) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_pixels;  // premultiplied RGBA, 0..1
    std::vector<float> m_line;    // one row or column, for the sliding window
};

}  // namespace engine
