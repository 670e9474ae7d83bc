#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/RasterJob.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteResidency.h"

namespace engine {

const std::vector<uint8_t>& Sprite::Bytes() const {
    static const std::vector<uint8_t> kNone;
    return m_bytes ? *m_bytes : kNone;
}
namespace {

// No sprite texture is larger than this on its longest side, however large it is drawn.
constexpr float kMaxRasterSide = 4096.0f;
// Below this a raster would be too coarse to scale back up cleanly, and too cheap to matter.
constexpr float kMinRasterSide = 16.0f;
// Raster scales are powers of this step, so that growth re-rasterises in a few steps.
constexpr float kScaleStepsPerOctave = 2.0f;

}  // namespace

Sprite::Sprite(std::string name, std::vector<uint8_t> bytes, SpriteBorder border)
    : Object(std::move(name)),
      m_bytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))),
      m_border(border) {
    m_isSvg = ImageLoader::IsSvg(*m_bytes);
    if (m_isSvg) {
        m_naturalSize = ImageLoader::SvgNaturalSize(*m_bytes);
    } else {
        m_decoded = ImageLoader::LoadBitmap(*m_bytes, GetName());
        m_naturalSize = {static_cast<float>(m_decoded.Width()),
                         static_cast<float>(m_decoded.Height())};
    }
    if (!IsValid()) {
        Log::Error("Sprites: '" + GetName() + "' has no usable picture; it will not be drawn");
    }
}

// A raster still being made keeps its own share of the bytes; dropping the job here only tells
// the worker not to start it.
Sprite::~Sprite() = default;

void Sprite::Release() {
    m_texture.reset();
    m_replaced.clear();
    m_handedOut = false;
    m_textureScale = 0.0f;
    m_flat = false;
    m_settleCount = 0;
    m_failed = false;
    m_pending.reset();
    m_pendingOn.Reset();
}

bool Sprite::HoldsTextureOf(const Renderer& renderer) const {
    return m_texture && m_texture->BelongsTo(renderer);
}

size_t Sprite::TextureBytes() const {
    return m_texture ? static_cast<size_t>(m_texture->Width()) * m_texture->Height() * 4 : 0;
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

bool Sprite::MustWait(const Renderer& renderer) {
    return renderer.WaitsForRasters() || !renderer.DrawsToScreen();
}

void Sprite::NoteDrawn(Renderer& renderer) {
    const SpriteResidency& residency = renderer.Residency();
    m_lastDrawnFrame = residency.Frame();
    m_lastDrawnTime = residency.Now();
}

Texture* Sprite::Current(const Renderer& renderer) const {
    return m_texture && m_texture->BelongsTo(renderer) && m_texture->Handle() ? m_texture.get()
                                                                              : nullptr;
}

bool Sprite::HandedOutThisFrame(const Renderer& renderer) const {
    return m_handedOut && m_handedOutFrame == renderer.Residency().Frame() &&
           Current(renderer) != nullptr;
}

void Sprite::Prewarm(Renderer& renderer, Vector2 drawnPixelSize) {
    // The same decision as a draw, minus the settling count: a prewarm says nothing about the
    // size the picture stays at.
    const int settleCount = m_settleCount;
    const float settleScale = m_settleScale;
    m_prewarming = true;
    TextureFor(renderer, drawnPixelSize);
    m_prewarming = false;
    m_settleCount = settleCount;
    m_settleScale = settleScale;
}

Texture* Sprite::TextureFor(Renderer& renderer, Vector2 drawnPixelSize) {
    if (!IsValid()) {
        return nullptr;
    }
    NoteDrawn(renderer);
    const bool wait = MustWait(renderer);
    CollectPending(renderer, wait);
    const bool usable = Current(renderer) != nullptr;
    if (!m_isSvg) {
        if (!usable && !m_failed) {
            Request(renderer, 1.0f, wait);
        }
        return HandOut(renderer);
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
            if (!m_failed) {
                Request(renderer, exact, wait);
            }
            return HandOut(renderer);
        }
    } else {
        m_settleCount = 0;
    }
    if ((!usable || exact > m_textureScale * 1.0001f) && !m_failed) {
        // Growth in steps is for a picture drawn growing; a second size within one frame, or a
        // prewarm's guess at the size that the first draw corrects, is no growth.
        if (HandedOutThisFrame(renderer) || (usable && !m_drawnSinceRaster)) {
            scale = exact;
        }
        // On failure keep drawing the smaller raster rather than nothing.
        Request(renderer, scale, wait);
    }
    return HandOut(renderer);
}

Texture* Sprite::HandOut(const Renderer& renderer) {
    Texture* texture = Current(renderer);
    if (texture) {
        m_handedOut = true;
        m_handedOutFrame = renderer.Residency().Frame();
        m_drawnSinceRaster = m_drawnSinceRaster || !m_prewarming;
    }
    return texture;
}

std::shared_ptr<RasterJob> Sprite::MakeJob(float scale) const {
    auto job = std::make_shared<RasterJob>();
    job->bytes = m_bytes;
    job->svg = m_isSvg;
    job->width = static_cast<int>(std::ceil(m_naturalSize.x * scale - 1e-3f));
    job->height = static_cast<int>(std::ceil(m_naturalSize.y * scale - 1e-3f));
    // Sliced sprites keep their raster, since their borders are measured in its pixels.
    job->shrinkIfFlat = m_isSvg && m_border.IsZero();
    job->name = GetName();
    job->scale = scale;
    return job;
}

void Sprite::CollectPending(Renderer& renderer, bool wait) {
    if (!m_pending) {
        return;
    }
    Renderer* worker = m_pendingOn.Get();
    if (!m_pending->IsDone()) {
        if (!worker) {
            // Its renderer, and the worker with it, is gone: the job will never run.
            m_pending.reset();
            return;
        }
        if (!wait) {
            return;
        }
        worker->Rasters().Wait(*m_pending);
    }
    const std::shared_ptr<RasterJob> job = std::move(m_pending);
    m_pendingOn.Reset();
    Adopt(renderer, *job);
}

bool Sprite::Request(Renderer& renderer, float scale, bool wait) {
    if (m_pending) {
        return true;  // asked again, if still needed, once this one is in
    }
    if (!m_isSvg && !m_decoded.IsEmpty()) {
        // The decode made for the natural size: only an upload is left.
        RasterJob decoded;
        decoded.pixels = Texture::Prepare(std::move(m_decoded));
        m_decoded = ImageData();
        return Adopt(renderer, decoded);
    }
    std::shared_ptr<RasterJob> job = MakeJob(scale);
    if (wait) {
        job->Run();
        return Adopt(renderer, *job);
    }
    m_pending = std::move(job);
    m_pendingOn = &renderer;
    // Asking whether the job is done would race with a quick worker; only a job run during the
    // call is taken up at once, so a queued one always shows from the next draw on.
    if (!renderer.Rasters().Submit(m_pending)) {
        CollectPending(renderer, false);
    }
    return true;
}

bool Sprite::Adopt(Renderer& renderer, RasterJob& job) {
    ++m_rasterCount;
    float scale = job.svg ? job.scale : 1.0f;
    if (job.shrunk) {
        scale = kMaxRasterSide;  // never rasterised again for being drawn larger
    }
    std::unique_ptr<Texture> texture =
        job.pixels.IsEmpty() ? nullptr : Texture::FromPrepared(renderer, job.pixels, GetName());
    job.pixels = TexturePixels();
    if (!texture) {
        m_failed = true;
        if (!m_reportedFailure) {
            m_reportedFailure = true;
            Log::Error("Sprites: '" + GetName() + "' could not be made into a texture");
        }
        return false;
    }
    texture->SetSmoothScaling(true);
    if (HandedOutThisFrame(renderer)) {
        m_replaced.push_back(std::move(m_texture));
    }
    m_handedOut = false;
    m_drawnSinceRaster = false;
    m_texture = std::move(texture);
    m_textureScale = scale;
    m_flat = job.shrunk;
    if (m_trackedOn.Get() != &renderer) {
        renderer.Residency().Track(*this);
        m_trackedOn = &renderer;
    }
    return true;
}

void Sprite::ForgetTracking(const Renderer& renderer) {
    if (m_trackedOn.Get() == &renderer) {
        m_trackedOn.Reset();
    }
}

}  // namespace engine
