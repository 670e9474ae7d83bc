#pragma once
// BackdropFilter: the CPU half of the blur overlay. Renderer reads back the pixels behind the
// overlay, this filter blurs, brightens and tints them into a picture of the same size, and the
// renderer copies that back over the same rectangle as one opaque quad (the cheapest draw there
// is in software).
//
// To keep a full 1920 x 1080 frame cheap the picture is first shrunk by a whole factor (box
// average) so that the remaining blur is a few pixels wide, then blurred with three passes of a
// separable box filter (close to a Gaussian), then stretched back bilinearly while composing.
// Box widths are fractional and radii under kFullMixRadius fade the blurred picture in over the
// sharp one, so the result changes smoothly from exactly the source at radius 0 while a tween
// animates the size. Colours are mixed premultiplied, so transparent pixels darken nothing.
//
// Buffers are members and reused: after the first frame of a given size nothing is allocated.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ImageData.h"

namespace engine {

class BackdropFilter {
public:
    // Below this radius (source pixels) the blurred picture is mixed with the sharp one in
    // proportion to the radius.
    static constexpr float kFullMixRadius = 3.0f;

    // Filters `source` into `out` (same size):
    //   radius: how far, in source pixels, a sharp edge spreads each side; 0 = no blur.
    //   bright: moves each colour towards white by this fraction (0 = unchanged, 1 = white).
    //   tint:   multiplies the colours; its alpha is how much of the filtered picture covers the
    //           source (0 leaves the source as it is).
    // Radius 0, bright 0 and a white tint give back the source exactly.
    void Apply(const ImageData& source, float radius, float bright, Color tint, ImageData& out);

    // The whole factor the picture is shrunk by before blurring with `radius`.
    static int DownscaleFactor(float radius);

private:
    void Downscale(const ImageData& source, int factor);
    void BlurRows(float half);
    void BlurColumns(float half);
    void Compose(const ImageData& source, int factor, float mix, float bright, Color tint,
                 ImageData& out);

    int m_width = 0;
    int m_height = 0;
    std::vector<float> m_pixels;   // the shrunk picture, premultiplied RGBA, 0..1
    std::vector<float> m_scratch;  // same size, for the passes
    std::vector<float> m_sums;     // one row of running sums for the column pass
    std::vector<int> m_sampleX;    // per output column: left source column of the bilinear pair
    std::vector<float> m_weightX;  // and the weight of the right one
    std::vector<int> m_sampleY;
    std::vector<float> m_weightY;
};

}  // namespace engine
