#include "engine/render/BackdropFilter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr int kPasses = 3;
// The radius left after shrinking is about this many pixels: wide enough to look smooth once
// stretched back, small enough to keep the work tiny.
constexpr float kRadiusAfterShrink = 3.0f;
constexpr int kMaxShrink = 16;

struct Box {
    int full;       // whole taps each side
    float partial;  // weight of the one extra tap at each end
    float norm;
};

Box MakeBox(float half) {
    Box box;
    box.full = static_cast<int>(half);
    box.partial = half - static_cast<float>(box.full);
    box.norm = 1.0f / (2.0f * box.full + 1.0f + 2.0f * box.partial);
    return box;
}

// For each of `outCount` output pixels, the pair of shrunk pixels to interpolate between (the
// left one and the right one's weight), centres aligned.
void BilinearTable(int outCount, int inCount, int factor, std::vector<int>& index,
                   std::vector<float>& weight) {
    index.resize(static_cast<size_t>(outCount));
    weight.resize(static_cast<size_t>(outCount));
    for (int i = 0; i < outCount; ++i) {
        const float u = std::clamp((i + 0.5f) / static_cast<float>(factor) - 0.5f, 0.0f,
                                   static_cast<float>(inCount - 1));
        const int left = std::min(static_cast<int>(u), std::max(0, inCount - 2));
        index[static_cast<size_t>(i)] = left;
        weight[static_cast<size_t>(i)] = inCount > 1 ? u - static_cast<float>(left) : 0.0f;
    }
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

int BackdropFilter::DownscaleFactor(float radius) {
    if (!(radius > 0.0f)) {
        return 1;
    }
    return std::clamp(static_cast<int>(radius / kRadiusAfterShrink), 2, kMaxShrink);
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
    float mix = 0.0f;
    if (radius > 0.0f) {
        Downscale(source, factor);
        const float blurRadius = std::max(radius, kFullMixRadius);
        // Three passes of half-width h spread an edge by 3h each side.
        const float half = blurRadius / static_cast<float>(factor) / static_cast<float>(kPasses);
        for (int pass = 0; pass < kPasses; ++pass) {
            BlurRows(half);
            BlurColumns(half);
        }
        mix = std::min(1.0f, radius / kFullMixRadius);
    }
    Compose(source, factor, mix, bright, tint, out);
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
            uint32_t sum[4] = {0, 0, 0, 0};  // colour x alpha, up to 255 * 255 * 256 a block
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src + (static_cast<size_t>(sy) * source.Width() + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    sum[0] += uint32_t(p[0]) * p[3];
                    sum[1] += uint32_t(p[1]) * p[3];
                    sum[2] += uint32_t(p[2]) * p[3];
                    sum[3] += p[3];
                }
            }
            const float count = static_cast<float>((x1 - x0) * (y1 - y0));
            float* dst = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
            dst[0] = static_cast<float>(sum[0]) / (count * 255.0f * 255.0f);
            dst[1] = static_cast<float>(sum[1]) / (count * 255.0f * 255.0f);
            dst[2] = static_cast<float>(sum[2]) / (count * 255.0f * 255.0f);
            dst[3] = static_cast<float>(sum[3]) / (count * 255.0f);
        }
    }
}

// A sliding window along each row, all four channels at once; edges clamp.
void BackdropFilter::BlurRows(float half) {
    const Box box = MakeBox(half);
    m_scratch.resize(m_pixels.size());
    const int last = m_width - 1;
    for (int y = 0; y < m_height; ++y) {
        const float* row = &m_pixels[static_cast<size_t>(y) * m_width * 4];
        float* outRow = &m_scratch[static_cast<size_t>(y) * m_width * 4];
        auto at = [&](int x) {
            return row + static_cast<std::ptrdiff_t>(std::clamp(x, 0, last)) * 4;
        };
        float sum[4] = {0, 0, 0, 0};
        for (int k = -box.full; k <= box.full; ++k) {
            for (int c = 0; c < 4; ++c) {
                sum[c] += at(k)[c];
            }
        }
        for (int x = 0; x < m_width; ++x) {
            const float* before = at(x - box.full - 1);
            const float* after = at(x + box.full + 1);
            const float* leaving = at(x - box.full);
            for (int c = 0; c < 4; ++c) {
                outRow[x * 4 + c] = (sum[c] + box.partial * (before[c] + after[c])) * box.norm;
                sum[c] += after[c] - leaving[c];
            }
        }
    }
    m_pixels.swap(m_scratch);
}

// The same window down the columns, kept row by row (one row of running sums) so that memory is
// read in order.
void BackdropFilter::BlurColumns(float half) {
    const Box box = MakeBox(half);
    const size_t rowFloats = static_cast<size_t>(m_width) * 4;
    m_scratch.resize(m_pixels.size());
    m_sums.assign(rowFloats, 0.0f);
    const int last = m_height - 1;
    auto row = [&](int y) {
        return &m_pixels[static_cast<size_t>(std::clamp(y, 0, last)) * rowFloats];
    };
    for (int k = -box.full; k <= box.full; ++k) {
        const float* r = row(k);
        for (size_t i = 0; i < rowFloats; ++i) {
            m_sums[i] += r[i];
        }
    }
    for (int y = 0; y < m_height; ++y) {
        const float* before = row(y - box.full - 1);
        const float* after = row(y + box.full + 1);
        const float* leaving = row(y - box.full);
        float* outRow = &m_scratch[static_cast<size_t>(y) * rowFloats];
        for (size_t i = 0; i < rowFloats; ++i) {
            outRow[i] = (m_sums[i] + box.partial * (before[i] + after[i])) * box.norm;
            m_sums[i] += after[i] - leaving[i];
        }
    }
    m_pixels.swap(m_scratch);
}

// Per output pixel, premultiplied: the source, mixed towards the stretched blur by `mix`, then
// brightened and tinted, then laid over the source by the tint's alpha.
void BackdropFilter::Compose(const ImageData& source, int factor, float mix, float bright,
                             Color tint, ImageData& out) {
    const int width = source.Width();
    const int height = source.Height();
    out.Resize(width, height);
    const bool blurred = mix > 0.0f;
    if (blurred) {
        BilinearTable(width, m_width, factor, m_sampleX, m_weightX);
        BilinearTable(height, m_height, factor, m_sampleY, m_weightY);
    }
    const float tintRgb[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f),
                              std::clamp(tint.b, 0.0f, 1.0f)};
    const float cover = std::isfinite(tint.a) ? std::clamp(tint.a, 0.0f, 1.0f) : 1.0f;
    const size_t shrunkRow = static_cast<size_t>(m_width) * 4;
    const uint8_t* src = source.Data();
    uint8_t* dst = out.Data();
    for (int y = 0; y < height; ++y) {
        const float* top = nullptr;
        const float* bottom = nullptr;
        float wy = 0.0f;
        if (blurred) {
            top = &m_pixels[static_cast<size_t>(m_sampleY[y]) * shrunkRow];
            bottom = m_height > 1 ? top + shrunkRow : top;
            wy = m_weightY[y];
        }
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            const float sourceAlpha = src[3] / 255.0f;
            float pre[4] = {src[0] / 255.0f * sourceAlpha, src[1] / 255.0f * sourceAlpha,
                            src[2] / 255.0f * sourceAlpha, sourceAlpha};
            const float original[4] = {pre[0], pre[1], pre[2], pre[3]};
            if (blurred) {
                const size_t left = static_cast<size_t>(m_sampleX[x]) * 4;
                const size_t right = m_width > 1 ? left + 4 : left;
                const float wx = m_weightX[x];
                for (int c = 0; c < 4; ++c) {
                    const float upper = top[left + c] + (top[right + c] - top[left + c]) * wx;
                    const float lower =
                        bottom[left + c] + (bottom[right + c] - bottom[left + c]) * wx;
                    const float blur = upper + (lower - upper) * wy;
                    pre[c] += (blur - pre[c]) * mix;
                }
            }
            const float alpha = pre[3];
            for (int c = 0; c < 3; ++c) {
                const float straight = alpha > 0.0f ? pre[c] / alpha : 0.0f;
                const float filtered = (straight + (1.0f - straight) * bright) * tintRgb[c] * alpha;
                pre[c] = original[c] + (filtered - original[c]) * cover;
            }
            pre[3] = original[3] + (alpha - original[3]) * cover;
            const float outAlpha = pre[3];
            dst[3] = ToByte(outAlpha);
            for (int c = 0; c < 3; ++c) {
                dst[c] = outAlpha > 0.0f ? ToByte(pre[c] / outAlpha) : 0;
            }
        }
    }
}

}  // namespace engine
