#include "engine/render/BackdropFilter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr int kPasses = 3;
// The radius left after shrinking is about this many pixels: wide enough to look smooth once
// stretched back, small enough to keep the work tiny.
constexpr float kRadiusAfterShrink = 3.0f;
constexpr int kMaxShrink = 16;

// One pass of a box filter of half-width `half` (fractional) over `count` RGBA samples spaced
// `stride` floats apart, edges clamped. The window holds floor(half) full taps each side and one
// partial tap of weight frac(half) at each end.
void BoxPass(float* data, int count, int stride, float half, std::vector<float>& scratch) {
    const int full = static_cast<int>(half);
    const float partial = half - static_cast<float>(full);
    const float norm = 1.0f / (2.0f * full + 1.0f + 2.0f * partial);
    scratch.resize(static_cast<size_t>(count) * 4);
    auto at = [&](int i) { return data + static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride; };
    for (int c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (int k = -full; k <= full; ++k) {
            sum += at(k)[c];
        }
        for (int i = 0; i < count; ++i) {
            const float edges = at(i - full - 1)[c] + at(i + full + 1)[c];
            scratch[static_cast<size_t>(i) * 4 + c] = (sum + partial * edges) * norm;
            sum += at(i + full + 1)[c] - at(i - full)[c];
        }
    }
    for (int i = 0; i < count; ++i) {
        float* p = data + static_cast<std::ptrdiff_t>(i) * stride;
        for (int c = 0; c < 4; ++c) {
            p[c] = scratch[static_cast<size_t>(i) * 4 + c];
        }
    }
}

}  // namespace

int BackdropFilter::DownscaleFactor(float radius) {
    if (!(radius > kRadiusAfterShrink)) {
        return 1;
    }
    return std::clamp(static_cast<int>(radius / kRadiusAfterShrink), 1, kMaxShrink);
}

void BackdropFilter::Apply(const ImageData& source, float radius, float bright, Color tint,
                           ImageData& out) {
    if (source.IsEmpty()) {
        out.Resize(0, 0);
        return;
    }
    radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    bright = std::isfinite(bright) ? std::clamp(bright, 0.0f, 1.0f) : 0.0f;
    const int factor = DownscaleFactor(radius);
    Downscale(source, factor);
    // Three passes of half-width h spread an edge by 3h each side.
    const float half = radius / static_cast<float>(factor) / static_cast<float>(kPasses);
    if (half > 0.0f) {
        for (int pass = 0; pass < kPasses; ++pass) {
            BlurRows(half);
            BlurColumns(half);
        }
    }
    WriteOut(bright, tint, out);
}

void BackdropFilter::Downscale(const ImageData& source, int factor) {
    m_width = (source.Width() + factor - 1) / factor;
    m_height = (source.Height() + factor - 1) / factor;
    m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0.0f);
    const uint8_t* src = source.Data();
    for (int y = 0; y < m_height; ++y) {
        const int y0 = y * factor;
        const int y1 = std::min(y0 + factor, source.Height());
        for (int x = 0; x < m_width; ++x) {
            const int x0 = x * factor;
            const int x1 = std::min(x0 + factor, source.Width());
            float sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src + (static_cast<size_t>(sy) * source.Width() + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    const float alpha = p[3] / 255.0f;
                    sum[0] += p[0] / 255.0f * alpha;
                    sum[1] += p[1] / 255.0f * alpha;
                    sum[2] += p[2] / 255.0f * alpha;
                    sum[3] += alpha;
                }
            }
            const float inv = 1.0f / static_cast<float>((x1 - x0) * (y1 - y0));
            float* dst = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                dst[c] = sum[c] * inv;
            }
        }
    }
}

void BackdropFilter::BlurRows(float radius) {
    for (int y = 0; y < m_height; ++y) {
        BoxPass(&m_pixels[static_cast<size_t>(y) * m_width * 4], m_width, 4, radius, m_line);
    }
}

void BackdropFilter::BlurColumns(float radius) {
    for (int x = 0; x < m_width; ++x) {
        BoxPass(&m_pixels[static_cast<size_t>(x) * 4], m_height, m_width * 4, radius, m_line);
    }
}

void BackdropFilter::WriteOut(float bright, Color tint, ImageData& out) const {
    out.Resize(m_width, m_height);
    uint8_t* dst = out.Data();
    const float tints[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f),
                            std::clamp(tint.b, 0.0f, 1.0f)};
    const float tintAlpha = std::clamp(tint.a, 0.0f, 1.0f);
    auto toByte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < m_pixels.size(); i += 4, dst += 4) {
        const float alpha = m_pixels[i + 3];
        for (int c = 0; c < 3; ++c) {
            const float straight = alpha > 0.0f ? m_pixels[i + c] / alpha : 0.0f;
            const float brightened = straight + (1.0f - straight) * bright;
            dst[c] = toByte(brightened * tints[c]);
        }
        dst[3] = toByte(alpha * tintAlpha);
    }
}

}  // namespace engine
