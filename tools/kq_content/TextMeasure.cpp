#include "TextMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Font.h"

namespace kq_content {
namespace {

// The sRGB channel brought back to linear light.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float RelativeLuminance(float r, float g, float b) {
    return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

// The luminance of a picture's pixel, its channels linearised through a table.
float ByteLuminance(engine::Rgba8 pixel) {
    static const std::array<float, 256> linear = [] {
        std::array<float, 256> table{};
        for (size_t i = 0; i < table.size(); ++i) {
            table[i] = Linear(static_cast<float>(i) / 255.0f);
        }
        return table;
    }();
    return 0.2126f * linear[pixel.r] + 0.7152f * linear[pixel.g] + 0.0722f * linear[pixel.b];
}

float Ratio(float first, float second) {
    const float lighter = std::max(first, second);
    const float darker = std::min(first, second);
    return (lighter + 0.05f) / (darker + 0.05f);
}

}  // namespace

float TextMeasure::LetterHeight(engine::Font& font, int pixelSize) {
    const uint32_t h = font.GlyphIndex(U'h');
    const uint32_t p = font.GlyphIndex(U'p');
    engine::GlyphBitmap ascending;
    engine::GlyphBitmap descending;
    if (h == 0 || p == 0 || !font.Rasterize(h, pixelSize, ascending) ||
        !font.Rasterize(p, pixelSize, descending)) {
        return 0.0f;
    }
    return static_cast<float>(ascending.top + (descending.height - descending.top));
}

float TextMeasure::Contrast(engine::Color a, engine::Color b) {
    return Ratio(RelativeLuminance(a.r, a.g, a.b), RelativeLuminance(b.r, b.g, b.b));
}

float TextMeasure::ContrastOver(const engine::TextLayout& layout,
                                const engine::Affine2D& boxToDevice,
                                const engine::ImageData& behind, float opacity) {
    std::vector<float> ratios;
    for (const engine::GlyphQuad& quad : layout.quads) {
        const engine::Color ink = quad.color;
        const float a = std::min(ink.a * opacity, 1.0f);
        if (a <= 0.0f) {
            continue;
        }
        constexpr float kFar = std::numeric_limits<float>::max();
        float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
        for (const engine::Vector2& corner : quad.corners) {
            const engine::Vector2 p = boxToDevice.Apply(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(behind.Width(), static_cast<int>(std::ceil(right)));
        const int y1 = std::min(behind.Height(), static_cast<int>(std::ceil(bottom)));
        const float opaqueInk = RelativeLuminance(ink.r, ink.g, ink.b);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const engine::Rgba8 pixel = behind.Pixel(x, y);
                const float under = ByteLuminance(pixel);
                if (a >= 1.0f) {
                    ratios.push_back(Ratio(opaqueInk, under));
                    continue;
                }
                const auto mix = [a](float inkChannel, uint8_t byte) {
                    return inkChannel * a + (byte / 255.0f) * (1.0f - a);
                };
                ratios.push_back(Ratio(RelativeLuminance(mix(ink.r, pixel.r), mix(ink.g, pixel.g),
                                                         mix(ink.b, pixel.b)),
                                       under));
            }
        }
    }
    if (ratios.empty()) {
        return 21.0f;
    }
    const size_t nth = static_cast<size_t>(static_cast<float>(ratios.size()) * kDarkestShare);
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(nth),
                     ratios.end());
    return ratios[nth];
}

}  // namespace kq_content
