#include "engine/render/Renderer.h"

#include <tuple>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GlDriver.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Material.h"
#include "engine/render/SdlRects.h"
#include "engine/render/Sprite.h"
#include "engine/render/UprightQuad.h"
#include "engine/render/accelerated/AcceleratedRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"

namespace engine {
namespace {
// A 64-bit hash of a picture's pixels, in four independent lanes of eight bytes so that the
// multiplications overlap (the blur's "has anything behind changed" test; a collision would only
// show the last blur once more).
uint64_t PixelHash(const ImageData& image) {
    constexpr uint64_t kPrime = 0x100000001B3ull;
    uint64_t lanes[4] = {0x9E3779B97F4A7C15ull ^ image.ByteCount(), 1, 2, 3};
    const uint8_t* bytes = image.Data();
    const size_t size = image.ByteCount();
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + i + lane * 8, sizeof word);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    }
    uint64_t hash = lanes[0];
    for (int lane = 1; lane < 4; ++lane) {
        hash = (hash ^ lanes[lane]) * kPrime;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) {
        hash = (hash ^ bytes[i]) * kPrime;
    }
    return hash;
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

bool UsableSize(int deviceWidth, int deviceHeight) {
    if (deviceWidth > 0 && deviceHeight > 0) {
        return true;
    }
    Log::Error("Render: the screen size " + std::to_string(deviceWidth) + " x " +
               std::to_string(deviceHeight) + " is not usable");
    return false;
}

}  // namespace

Renderer::Renderer(int deviceWidth, int deviceHeight, std::unique_ptr<SdlVideoSubsystem> video,
                   SdlWindowHandle window, SdlRendererHandle renderer)
    : Object("Renderer"),
      m_deviceWidth(deviceWidth),
      m_deviceHeight(deviceHeight),
      m_video(std::move(video)),
      m_window(std::move(window)),
      m_renderer(std::move(renderer)) {
    if (m_renderer) {
        SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    }
    // Windows do not wait for rasters: a frame showing new art is not held up (see the header).
    m_waitsForRasters = !m_window;
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateHeadless(int deviceWidth, int deviceHeight) {
    if (!UsableSize(deviceWidth, deviceHeight)) {
        return nullptr;
    }
    return software::SoftwareRenderer::Create(deviceWidth, deviceHeight, nullptr, nullptr);
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int deviceWidth,
                                                   int deviceHeight, int windowWidth,
                                                   int windowHeight, bool fullscreen,
                                                   RendererBackend backend) {
    if (!UsableSize(deviceWidth, deviceHeight)) {
        return nullptr;
    }
    std::optional<GlDriver> glDriver;  // kept until the window is open (see GlDriver.h)
    if (backend == RendererBackend::Automatic) {
        const std::string driver = glDriver.emplace().RendererName();
        const bool gpu = !driver.empty() && !GlDriver::IsSoftwareRasteriser(driver);
        Log::Info("Render: GL driver '" + driver + "': drawing " +
                  (gpu ? "on the GPU" : "in software"));
        backend = gpu ? RendererBackend::Accelerated : RendererBackend::Software;
    }
    auto video = std::make_unique<SdlVideoSubsystem>();
    if (!video->IsOpen()) {
        return nullptr;
    }
    if (backend == RendererBackend::Software) {
        // The window's surface is then plain memory handed to the display, not a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SdlWindowHandle window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, std::max(1, windowWidth),
                                            std::max(1, windowHeight), flags));
    if (!window) {
        Log::Error(std::string("Render: the window could not open: ") + SDL_GetError());
        return nullptr;
    }
    if (backend == RendererBackend::Accelerated) {
        SdlRendererHandle gpu(SDL_CreateRenderer(
            window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (gpu) {
            return accelerated::AcceleratedRenderer::Create(
                deviceWidth, deviceHeight, std::move(video), std::move(window), std::move(gpu));
        }
        Log::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return software::SoftwareRenderer::Create(deviceWidth, deviceHeight, std::move(video),
                                              std::move(window));
}

// ---- Window --------------------------------------------------------------------------------

Vector2 Renderer::WindowToDevice(Vector2 windowPoint) const {
    if (!m_window) {
        return windowPoint;
    }
    int windowW = 0;
    int windowH = 0;
    int outputW = 0;
    int outputH = 0;
    SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    OutputSize(outputW, outputH);
    // On high-density displays the output has more pixels than the window has points.
    const Vector2 output(static_cast<float>(outputW), static_cast<float>(outputH));
    const Vector2 scale(windowW > 0 ? output.x / windowW : 1.0f,
                        windowH > 0 ? output.y / windowH : 1.0f);
    return Letterbox::OutputToDevice(Vector2::Scale(windowPoint, scale), DeviceSize(),
                                     Letterbox::Fit(DeviceSize(), output));
}

void Renderer::ToggleFullscreen() {
    if (!m_window) {
        return;
    }
    const Uint32 next = IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_window.get(), next) != 0) {
        Log::Warning(std::string("Render: cannot change full screen: ") + SDL_GetError());
    }
}

bool Renderer::IsFullscreen() const {
    return m_window && (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// ---- Frame ---------------------------------------------------------------------------------

void Renderer::BeginFrame(Color clear) {
    StartFrame(clear, std::nullopt);
}

void Renderer::BeginFrame(Color clear, const Rect& region) {
    // Whole pixels that cover the region, on the screen.
    const float x0 = std::floor(region.x);
    const float y0 = std::floor(region.y);
    const SDL_Rect covered = Intersect(
        RoundEdges({x0, y0, std::ceil(region.XMax()) - x0, std::ceil(region.YMax()) - y0}),
        SDL_Rect{0, 0, m_deviceWidth, m_deviceHeight});
    const bool whole = covered.w == m_deviceWidth && covered.h == m_deviceHeight;
    StartFrame(clear, whole ? std::nullopt : std::optional<SDL_Rect>(covered));
}

void Renderer::StartFrame(Color clear, std::optional<SDL_Rect> region) {
    m_residency.BeginFrame();
    m_screenClips.clear();
    SetRenderTarget(nullptr);
    m_clips.clear();
    m_frameRegion = region;
    if (!region) {
        Clear(clear);
        return;
    }
    const SDL_Color c = ToSdlColor(clear);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_renderer.get(), &*region);
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    ApplyClip();
}
void Renderer::EndFrame() {
    m_residency.Sweep(*this);
    ReleaseIdleBackdrop();
    ReleaseIdleScratch();
    ++m_counts.presented;
    m_counts.fullRedraws += m_frameRegion ? 0 : 1;
    const std::optional<SDL_Rect> region = m_frameRegion;
    m_frameRegion.reset();
    ApplyClip();
    Present(region);
}

void Renderer::PresentAgain() {
    if (!m_window) {
        return;
    }
    m_windowStale = true;
    Present(std::nullopt);
}

void Renderer::Clear(Color color) {
    RestoreLostTarget();
    const SDL_Color c = ToSdlColor(color);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer.get());
    ApplyClip();
}

// ---- Targets -------------------------------------------------------------------------------

void Renderer::SetRenderTarget(RenderTarget* target) {
    Texture* next = target ? &target->GetTexture() : nullptr;
    if (next && !next->BelongsTo(*this)) {
        Log::Error("Render: a render target of another renderer cannot be drawn into");
        return;
    }
    const bool wasScreen = !m_targetIsOffscreen;
    if (wasScreen && next) {
        m_screenClips = m_clips;
        m_clips.clear();
    } else if (!wasScreen && !next) {
        m_clips = m_screenClips;
    } else if (!wasScreen && next != m_target.Get()) {
        m_clips.clear();
    }
    m_target = next;
    m_targetIsOffscreen = next != nullptr;
    SelectTarget(next);
    ApplyClip();
}

void Renderer::SelectTarget(Texture* target) {
    SDL_Texture* handle = target ? target->Handle() : ScreenTexture();
    if (SDL_SetRenderTarget(m_renderer.get(), handle) != 0) {
        Log::Error(std::string("Render: cannot draw into the target: ") + SDL_GetError());
    }
}

void Renderer::RestoreTarget() {
    RestoreLostTarget();
    SelectTarget(m_target.Get());
    ApplyClip();
}

// A render target destroyed while current leaves SDL drawing to its own default; go back to
// the device screen, as if SetRenderTarget(nullptr) had been called.
void Renderer::RestoreLostTarget() {
    if (m_targetIsOffscreen && !m_target) {
        m_targetIsOffscreen = false;
        m_clips = m_screenClips;
        SelectTarget(nullptr);
        ApplyClip();
    }
}

Vector2 Renderer::TargetSize() const {
    if (const Texture* target = m_target.Get()) {
        return target->Size();
    }
    return DeviceSize();
}

void Renderer::ClearTarget(RenderTarget& target, Color color) {
    if (!target.GetTexture().BelongsTo(*this)) {
        return;
    }
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderTarget(m_renderer.get(), target.GetTexture().Handle());
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m_renderer.get(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer.get());
    RestoreLostTarget();
    SelectTarget(m_target.Get());
    ApplyClip();
}

// ---- Clips ---------------------------------------------------------------------------------

void Renderer::PushClip(const Rect& rect) {
    SDL_Rect next = RoundEdges(rect);
    if (!m_clips.empty()) {
        next = Intersect(next, m_clips.back());
    }
    m_clips.push_back(next);
    ApplyClip();
}

void Renderer::PopClip() {
    if (m_clips.empty()) {
        Log::Warning("Render: PopClip without a matching PushClip");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

// The clip in force on the current target: the top of its stack, and on the screen during a
// frame that redraws a region only, that region too.
std::optional<SDL_Rect> Renderer::ActiveClip() const {
    std::optional<SDL_Rect> clip;
    if (!m_clips.empty()) {
        clip = m_clips.back();
    }
    if (m_frameRegion && DrawsToScreen()) {
        clip = clip ? Intersect(*clip, *m_frameRegion) : *m_frameRegion;
    }
    return clip;
}

void Renderer::ApplyClip() {
    const std::optional<SDL_Rect> clip = ActiveClip();
    if (!clip || ClipIsEmpty()) {
        // An empty clip is handled by skipping draws: SDL reads a zero-size clip as "no clip".
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        return;
    }
    SDL_RenderSetClipRect(m_renderer.get(), &*clip);
}

bool Renderer::ClipIsEmpty() const {
    const std::optional<SDL_Rect> clip = ActiveClip();
    return clip && (clip->w <= 0 || clip->h <= 0);
}

// ---- Drawing -------------------------------------------------------------------------------

void Renderer::DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                            std::span<const int> indices) {
    RestoreLostTarget();
    if (vertices.empty() || indices.size() < 3 || ClipIsEmpty()) {
        return;
    }
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = texture->Handle();
        if (!handle || !texture->BelongsTo(*this)) {
            if (!m_reportedForeignTexture) {
                m_reportedForeignTexture = true;
                Log::Error("Render: texture '" + texture->GetName() +
                           "' does not belong to this renderer; it is not drawn");
            }
            return;
        }
    }
    const int count = static_cast<int>(vertices.size());
    for (int index : indices) {
        if (index < 0 || index >= count) {
            Log::Error("Render: a mesh index is out of range; the mesh is not drawn");
            return;
        }
    }
    const BlendMode blend = texture ? texture->GetBlendMode() : BlendMode::Alpha;
    const bool blendsOver = blend == BlendMode::Alpha || blend == BlendMode::Additive;
    if (blendsOver && IsInvisible(vertices)) {
        return;  // a faded-out layer leaves every pixel as it is: drawing it is pure cost
    }
    // A texture of one flat colour is a tinted fill: the untextured rasteriser blends it several
    // times faster than SDL's tinted, stretched copy, with the same result.
    const bool asFill = texture && blend == BlendMode::Alpha && texture->IsFlat();
    const Color fillColor = asFill ? texture->FlatColor() : Color::White();
    const Texture* picture = texture;
    if (asFill) {
        texture = nullptr;
        handle = nullptr;
    }
    if (texture &&
        (DrawAsCopy(*texture, vertices, indices) || BlendQuads(*texture, vertices, indices))) {
        return;
    }
    if (!texture && FillFlat(vertices, indices, fillColor)) {
        return;
    }
    if (picture && DrawTransformed(*picture, vertices, indices)) {
        return;
    }
    m_sdlVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        m_sdlVertices[i] = {{v.position.x, v.position.y},
                            ToSdlColor(asFill ? v.color * fillColor : v.color),
                            {v.uv.x, v.uv.y}};
    }
    const size_t indexCount = indices.size() - indices.size() % 3;
    m_sdlIndices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indexCount));
    if (texture) {
        SplitLargeTriangles(texture->Width(), texture->Height());
    }
    SDL_RenderGeometry(m_renderer.get(), handle, m_sdlVertices.data(),
                       static_cast<int>(m_sdlVertices.size()), m_sdlIndices.data(),
                       static_cast<int>(m_sdlIndices.size()));
}

bool Renderer::IsInvisible(std::span<const RenderVertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(),
                       [](const RenderVertex& v) { return ToByte(v.color.a) == 0; });
}

// SDL 2.26's software rasteriser overflows its fixed-point texture stepping (and reads outside
// the texture) when a textured triangle is large compared with the texture: a full-screen quad of
// a picture wider than about 300 pixels crashes. Textured triangles are therefore cut at the
// middle of their longest edge until each is small enough for its texture; the pieces map the
// texture exactly as the whole did, since position, colour and texture coordinate are all
// interpolated linearly along an edge.
void Renderer::SplitLargeTriangles(int textureWidth, int textureHeight) {
    // Triangle area in pixels times the texture's larger side stays below 2^27, half the size
    // at which the overflow was seen.
    const double limit = static_cast<double>(1 << 27) /
                         static_cast<double>(std::max({textureWidth, textureHeight, 1}));
    auto area = [this](int a, int b, int c) {
        const SDL_FPoint& p = m_sdlVertices[a].position;
        const SDL_FPoint& q = m_sdlVertices[b].position;
        const SDL_FPoint& r = m_sdlVertices[c].position;
        return std::abs(
                   static_cast<double>((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y))) *
               0.5;
    };
    auto midpoint = [this](int a, int b) {
        const SDL_Vertex& p = m_sdlVertices[a];
        const SDL_Vertex& q = m_sdlVertices[b];
        auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        SDL_Vertex m{
            {(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f},
            {mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b),
             mix(p.color.a, q.color.a)},
            {(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f}};
        m_sdlVertices.push_back(m);
        return static_cast<int>(m_sdlVertices.size() - 1);
    };
    auto lengthSquared = [this](int a, int b) {
        const SDL_FPoint& p = m_sdlVertices[a].position;
        const SDL_FPoint& q = m_sdlVertices[b].position;
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    // The index list grows while it is walked: each split replaces one triangle by two.
    for (size_t t = 0; t + 2 < m_sdlIndices.size();) {
        int a = m_sdlIndices[t];
        int b = m_sdlIndices[t + 1];
        int c = m_sdlIndices[t + 2];
        if (area(a, b, c) <= limit) {
            t += 3;
            continue;
        }
        // Rotate so that a-b is the longest edge.
        if (lengthSquared(b, c) >= lengthSquared(a, b) &&
            lengthSquared(b, c) >= lengthSquared(c, a)) {
            std::tie(a, b, c) = std::make_tuple(b, c, a);
        } else if (lengthSquared(c, a) >= lengthSquared(a, b)) {
            std::tie(a, b, c) = std::make_tuple(c, a, b);
        }
        const int m = midpoint(a, b);
        m_sdlIndices[t] = a;
        m_sdlIndices[t + 1] = m;
        m_sdlIndices[t + 2] = c;
        m_sdlIndices.insert(m_sdlIndices.end(), {m, b, c});
    }
}

// Most meshes of the UI are one picture on an upright rectangle (an image, a background, a
// glyph-free quad) in one colour. Those go through the blitter instead of the triangle rasteriser:
// the software renderer copies a rectangle several times faster than it fills two textured
// triangles, and the result is the same picture. A mirrored quad (a character flipped to face
// the other way) is a flipped copy.
bool Renderer::DrawAsCopy(const Texture& texture, std::span<const RenderVertex> vertices,
                          std::span<const int> indices) {
    const std::optional<UprightQuad> quad = UprightQuad::Find(vertices, indices);
    if (!quad) {
        return false;
    }
    if (quad->Empty()) {
        return true;  // nothing to draw
    }
    const float xMin = quad->xMin, xMax = quad->xMax, yMin = quad->yMin, yMax = quad->yMax;
    const RenderVertex& first = quad->TopLeft();
    if (!quad->MapsTextureUpright()) {
        return false;
    }
    const Vector2 uvTopLeft = quad->TopLeft().uv;
    const Vector2 uvBottomRight = quad->BottomRight().uv;
    const float uMin = std::min(uvTopLeft.x, uvBottomRight.x);
    const float vMin = std::min(uvTopLeft.y, uvBottomRight.y);
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    SDL_Rect source{static_cast<int>(std::lround(uMin * w)),
                    static_cast<int>(std::lround(vMin * h)),
                    static_cast<int>(std::lround(std::abs(uvBottomRight.x - uvTopLeft.x) * w)),
                    static_cast<int>(std::lround(std::abs(uvBottomRight.y - uvTopLeft.y) * h))};
    if (source.w <= 0 || source.h <= 0) {
        return false;
    }
    int flip = SDL_FLIP_NONE;
    if (uvTopLeft.x > uvBottomRight.x) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uvTopLeft.y > uvBottomRight.y) {
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect target{xMin, yMin, xMax - xMin, yMax - yMin};
    SnapToSourceSize(target, source);
    if (BlendCopy(texture, source, target, ToSdlColor(first.color), flip)) {
        return true;
    }
    const Texture* drawn = &texture;
    if (flip != SDL_FLIP_NONE) {
        if (const Texture* mirror = MirrorOf(texture, flip)) {
            if (flip & SDL_FLIP_HORIZONTAL) {
                source.x = texture.Width() - source.x - source.w;
            }
            if (flip & SDL_FLIP_VERTICAL) {
                source.y = texture.Height() - source.y - source.h;
            }
            drawn = mirror;
            flip = SDL_FLIP_NONE;
        }
    }
    SDL_Texture* handle = drawn->Handle();
    const SDL_Color c = ToSdlColor(first.color);
    if (CopyFaded(*drawn, source, target, c, flip)) {
        return true;
    }
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    const bool replaces = CopiesOpaquely(*drawn, c);
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    }
    if (flip == SDL_FLIP_NONE) {
        // The software back end sends every "Ex" copy through its rotating path, a temporary
        // surface and all, even without rotation or flip: the plain copy is far cheaper.
        SDL_RenderCopyF(m_renderer.get(), handle, &source, &target);
    } else {
        SDL_RenderCopyExF(m_renderer.get(), handle, &source, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    return true;
}

// An opaque picture drawn at full alpha over anything gives its own pixels: copying it without
// blending is exact and, in software, two to four times cheaper.
bool Renderer::CopiesOpaquely(const Texture& texture, SDL_Color modulation) {
    return texture.GetBlendMode() == BlendMode::Alpha && texture.IsOpaque() && modulation.a == 255;
}

// A copy less than a pixel larger or smaller than its source is drawn at the source's own size on
// the nearest whole pixel: the software back end stretches (and, with smooth scaling, filters)
// any copy whose size differs at all, at several times the cost, to move edges by under a pixel.
void Renderer::SnapToSourceSize(SDL_FRect& target, const SDL_Rect& source) {
    if (std::abs(target.w - static_cast<float>(source.w)) < 1.0f &&
        std::abs(target.h - static_cast<float>(source.h)) < 1.0f) {
        target.x = std::round(target.x + (target.w - static_cast<float>(source.w)) * 0.5f);
        target.y = std::round(target.y + (target.h - static_cast<float>(source.h)) * 0.5f);
        target.w = static_cast<float>(source.w);
        target.h = static_cast<float>(source.h);
    }
}

void Renderer::DrawTexture(const Texture& texture, const Rect& dest, Color tint, const Rect& uv) {
    RestoreLostTarget();
    if (ClipIsEmpty() || dest.width <= 0.0f || dest.height <= 0.0f) {
        return;
    }
    SDL_Texture* handle = texture.Handle();
    if (!handle || !texture.BelongsTo(*this)) {
        if (!m_reportedForeignTexture) {
            m_reportedForeignTexture = true;
            Log::Error("Render: texture '" + texture.GetName() +
                       "' does not belong to this renderer; it is not drawn");
        }
        return;
    }
    // A copy rather than two triangles: the blitter takes whole texels, so a picture drawn at its
    // own size lands pixel for pixel (the blur and the cross-fade copy their results back this
    // way), and it never reads outside the picture.
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    const SDL_Rect source{
        static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
        static_cast<int>(std::lround(uv.width * w)), static_cast<int>(std::lround(uv.height * h))};
    const SDL_FRect target{dest.x, dest.y, dest.width, dest.height};
    const SDL_Color c = ToSdlColor(tint);
    if (c.a == 0 && (texture.GetBlendMode() == BlendMode::Alpha ||
                     texture.GetBlendMode() == BlendMode::Additive)) {
        return;
    }
    if (BlendCopy(texture, source, target, c, SDL_FLIP_NONE) ||
        CopyFaded(texture, source, target, c, SDL_FLIP_NONE)) {
        return;
    }
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    const bool replaces = CopiesOpaquely(texture, c);
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    }
    SDL_RenderCopyF(m_renderer.get(), handle, &source, &target);
    if (replaces) {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
}

void Renderer::FillRect(const Rect& rect, Color color) {
    // A quad rather than SDL_RenderFillRect: the software renderer blends it faster.
    const RenderVertex quad[4] = {
        {{rect.x, rect.y}, color, {}},
        {{rect.XMax(), rect.y}, color, {}},
        {{rect.XMax(), rect.YMax()}, color, {}},
        {{rect.x, rect.YMax()}, color, {}},
    };
    DrawGeometry(nullptr, quad, kQuadIndices);
}

Rect Renderer::WholePixelsInTarget(const Rect& rect) const {
    const Vector2 size = TargetSize();
    const SDL_Rect bounds{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    const SDL_Rect r = Intersect(RoundEdges(rect), bounds);
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
            static_cast<float>(r.h)};
}

ImageData Renderer::ReadPixels(const Rect& rect) {
    ImageData out;
    ReadPixels(rect, out);
    return out;
}

void Renderer::ReadPixels(const Rect& rect, ImageData& out) {
    RestoreLostTarget();
    const Rect area = WholePixelsInTarget(rect);
    out.Resize(static_cast<int>(area.width), static_cast<int>(area.height));
    if (out.IsEmpty()) {
        return;
    }
    const SDL_Rect r = RoundEdges(area);
    if (SDL_RenderReadPixels(m_renderer.get(), &r, SDL_PIXELFORMAT_RGBA32, out.Data(),
                             out.Pitch()) != 0) {
        Log::Error(std::string("Render: cannot read pixels back: ") + SDL_GetError());
        out.Fill({});
    }
}

// ---- Effects -------------------------------------------------------------------------------

void Renderer::DrawMaterial(const Material& material, const Rect& dest, const Texture* mainTexture,
                            Color tint) {
    const Color color = tint * material.GetColor("_Color");
    switch (material.Effect()) {
        case MaterialEffect::Plain: {
            const Texture* texture = material.TextureFor("_MainTex", *this, dest.Size());
            if (const Sprite* sprite = material.GetSprite("_MainTex");
                !texture && sprite && sprite->IsPending()) {
                return;  // its picture shows once made, rather than a flat box now
            }
            texture = texture ? texture : mainTexture;
            if (texture) {
                DrawTexture(*texture, dest, color);
            } else {
                FillRect(dest, color);
            }
            return;
        }
        case MaterialEffect::Blur:
            DrawBlurBehind(dest, material.GetFloat("_Size"), material.GetFloat("_Bright"), color);
            return;
        case MaterialEffect::Blend:
            DrawCrossFade(dest, material.TextureFor("_FromTex", *this, dest.Size()),
                          material.TextureFor("_TargetTex", *this, dest.Size()),
                          material.GetFloat("_blend"), color);
            return;
    }
}

void Renderer::ReleaseIdleBackdrop() {
    if (!m_backdropTexture && m_backdropSource.IsEmpty() && m_backdropResult.IsEmpty()) {
        return;
    }
    if (m_residency.Frame() - std::min(m_residency.Frame(), m_backdropUsedFrame) < kIdleFrames) {
        return;
    }
    // Assigning empty pictures frees their buffers; a later blur makes them again.
    m_backdropSource = ImageData();
    m_backdropSourceHash = 0;
    m_backdropResult = ImageData();
    m_backdropTexture.reset();
    m_backdrop = BackdropFilter();
}

float Renderer::BlurPixelsPerUnit() const {
    // Scaled with the screen so that a blur looks the same at any --screen size; 9 px at 1080.
    return static_cast<float>(m_deviceHeight) / 120.0f;
}

void Renderer::DrawBlurBehind(const Rect& dest, float size, float bright, Color tint) {
    const bool blurs = std::isfinite(size) && size > 0.0f;
    const bool brightens = std::isfinite(bright) && bright > 0.0f;
    if (!blurs && !brightens && tint == Color::White()) {
        return;
    }
    const Rect area = WholePixelsInTarget(dest);
    m_backdropUsedFrame = m_residency.Frame();
    ReadPixels(area, m_backdropSource);
    if (m_backdropSource.IsEmpty()) {
        return;
    }
    const BackdropKey key{size, bright, tint};
    // A shown overlay over a still picture gets the same pixels frame after frame: reuse them.
    // A hash of the pixels behind stands for the last frame's copy of them (a full-screen buffer).
    const uint64_t sourceHash = PixelHash(m_backdropSource);
    const bool unchanged = m_backdropTexture && key == m_backdropKey &&
                           sourceHash == m_backdropSourceHash &&
                           m_backdropTexture->Size() == area.Size();
    if (!unchanged) {
        m_backdrop.Apply(m_backdropSource, blurs ? size * BlurPixelsPerUnit() : 0.0f, bright, tint,
                         m_backdropResult);
        if (!m_backdropTexture || m_backdropTexture->Size() != area.Size()) {
            m_backdropTexture =
                Texture::Create(*this, m_backdropResult.Width(), m_backdropResult.Height(),
                                TextureAccess::Streaming, "blur backdrop");
            if (!m_backdropTexture) {
                return;
            }
            // The filtered picture replaces what is behind, alpha included: an opaque copy.
            m_backdropTexture->SetBlendMode(BlendMode::None);
        }
        m_backdropTexture->Upload(m_backdropResult);
        m_backdropKey = key;
        m_backdropSourceHash = sourceHash;
    }
    DrawTexture(*m_backdropTexture, area);
}

void Renderer::DrawCrossFade(const Rect& dest, const Texture* from, const Texture* to, float blend,
                             Color tint) {
    blend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
    // `to` is drawn over `from` with alpha `blend`: for opaque pictures that is exactly
    // from x (1 - blend) + to x blend, with no intermediate target. `from` is skipped only where
    // nothing of it could show.
    const bool toHidesFrom = to && blend >= 1.0f && to->IsOpaque() && tint.a >= 1.0f;
    if (from && !toHidesFrom) {
        DrawTexture(*from, dest, tint);
    }
    if (to && blend > 0.0f) {
        DrawTexture(*to, dest, tint.WithAlpha(tint.a * blend));
    }
}

}  // namespace engine
