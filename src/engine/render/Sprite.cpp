#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// No sprite texture is larger than this on its longest side, however large it is drawn.
constexpr float kMaxRasterSide = 4096.0f;
// Below this a raster would be too coarse to scale back up cleanly, and too cheap to matter.
constexpr float kMinRasterSide = 16.0f;
// Raster scales are powers of this step, so that growth re-rasterises in a few steps.
constexpr float kScaleStepsPerOctave = 2.0f;
// A picture of one flat colour looks the same at any size: it is kept this small.
constexpr int kFlatRasterSide = 4;
// Below this many pixels a flat raster costs too little to bother.
constexpr int kFlatShrinkArea = 512 * 512;

bool IsFlat(const ImageData& image) {
    const uint8_t* p = image.Data();
    for (size_t i = 4; i < image.ByteCount(); ++i) {
        if (p[i] != p[i % 4]) {
            return false;
        }
    }
    return !image.IsEmpty();
}

}  // namespace

Sprite::Sprite(std::string name, std::vector<uint8_t> bytes, SpriteBorder border)
    : Object(std::move(name)), m_bytes(std::move(bytes)), m_border(border) {
    m_isSvg = ImageLoader::IsSvg(m_bytes);
    if (m_isSvg) {
        m_naturalSize = ImageLoader::SvgNaturalSize(m_bytes);
    } else {
        m_decoded = ImageLoader::LoadBitmap(m_bytes, GetName());
        m_naturalSize = {static_cast<float>(m_decoded.Width()),
                         static_cast<float>(m_decoded.Height())};
    }
    if (!IsValid()) {
        Log::Error("Sprites: '" + GetName() + "' has no usable picture; it will not be drawn");
    }
}

Sprite::~Sprite() = default;

void Sprite::Release() {
    m_texture.reset();
    m_textureScale = 0.0f;
    m_flat = false;
}

float Sprite::RasterScaleFor(Vector2 drawn) const {
    const float longest = std::max(m_naturalSize.x, m_naturalSize.y);
    float scale = 0.0f;
    if (std::isfinite(drawn.x) && std::isfinite(drawn.y)) {
        scale = std::max(drawn.x / m_naturalSize.x, drawn.y / m_naturalSize.y);
    }
    scale = std::max(scale, kMinRasterSide / longest);
    scale = std::exp2(std::ceil(std::log2(scale) * kScaleStepsPerOctave - 1e-4f) /
                      kScaleStepsPerOctave);
    return std::min(scale, kMaxRasterSide / longest);
}

float Sprite::ExactScaleFor(Vector2 drawn) const {
    const float longest = std::max(m_naturalSize.x, m_naturalSize.y);
    float scale = 0.0f;
    if (std::isfinite(drawn.x) && std::isfinite(drawn.y)) {
        scale = std::max(drawn.x / m_naturalSize.x, drawn.y / m_naturalSize.y);
    }
    return std::clamp(scale, kMinRasterSide / longest, kMaxRasterSide / longest);
}

Texture* Sprite::TextureFor(Renderer& renderer, Vector2 drawnPixelSize) {
    if (!IsValid()) {
        return nullptr;
    }
    const bool usable = m_texture && m_texture->BelongsTo(renderer) && m_texture->Handle();
    if (!m_isSvg) {
        if (!usable && !MakeTexture(renderer, 1.0f)) {
            return nullptr;
        }
        return m_texture.get();
    }
    float scale = RasterScaleFor(drawnPixelSize);
    const float exact = ExactScaleFor(drawnPixelSize);
    if (!usable && m_textureScale == 0.0f) {
        // The first raster is made at exactly the drawn size: a picture drawn at its own size is
        // a plain copy, several times cheaper in software than a stretched one. Only growth
        // afterwards goes up in steps.
        scale = exact;
    }
    // A sprite that grew under a tween and then stayed at one size smaller than its raster is
    // rasterised once more at exactly that size, for the same reason.
    if (usable && !m_flat && exact < m_textureScale * 0.999f) {
        m_settleCount = exact == m_settleScale ? m_settleCount + 1 : 0;
        m_settleScale = exact;
        if (m_settleCount >= kSettleRequests) {
            m_settleCount = 0;
            MakeTexture(renderer, exact);
            return m_texture.get();
        }
    } else {
        m_settleCount = 0;
    }
    if (!usable || exact > m_textureScale * 1.0001f) {
        // On failure keep drawing the smaller raster rather than nothing.
        if (!MakeTexture(renderer, scale) && !usable) {
            return nullptr;
        }
    }
    return m_texture.get();
}

bool Sprite::MakeTexture(Renderer& renderer, float scale) {
    ImageData pixels;
    if (m_isSvg) {
        pixels = ImageLoader::LoadSvg(
            m_bytes, static_cast<int>(std::ceil(m_naturalSize.x * scale - 1e-3f)),
            static_cast<int>(std::ceil(m_naturalSize.y * scale - 1e-3f)), GetName());
    } else if (!m_decoded.IsEmpty()) {
        pixels = std::move(m_decoded);
        m_decoded = ImageData();
    } else {
        pixels = ImageLoader::LoadBitmap(m_bytes, GetName());
    }
    ++m_rasterCount;
    // A flat picture (a fade layer, a plain panel) needs no pixels beyond its colour: a 2048-pixel
    // raster of one white square would cost 16 MB for nothing. Sliced sprites keep their raster,
    // since their borders are measured in its pixels.
    m_flat = m_isSvg && m_border.IsZero() && pixels.Width() * pixels.Height() >= kFlatShrinkArea &&
             IsFlat(pixels);
    if (m_flat) {
        ImageData small(kFlatRasterSide, kFlatRasterSide);
        small.Fill(pixels.Pixel(0, 0));
        pixels = std::move(small);
        scale = kMaxRasterSide;  // never rasterised again for being drawn larger
    }
    std::unique_ptr<Texture> texture =
        pixels.IsEmpty() ? nullptr : Texture::FromImage(renderer, pixels, GetName());
    if (!texture) {
        if (!m_reportedFailure) {
            m_reportedFailure = true;
            Log::Error("Sprites: '" + GetName() + "' could not be made into a texture");
        }
        return false;
    }
    texture->SetSmoothScaling(true);
    m_texture = std::move(texture);
    m_textureScale = scale;
    return true;
}

}  // namespace engine
