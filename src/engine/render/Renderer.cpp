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
#include "engine/render/SoftwareBlend.h"
#include "engine/render/Sprite.h"
#include "engine/render/UprightQuad.h"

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

uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;
    }
    return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds edges (not position and size) so that rectangles sharing an edge share a pixel column.
SDL_Rect RoundEdges(const Rect& r) {
    auto edge = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1.0e8f, 1.0e8f))) : 0;
    };
    const int x0 = edge(r.x);
    const int y0 = edge(r.y);
    return {x0, y0, std::max(0, edge(r.x + r.width) - x0), std::max(0, edge(r.y + r.height) - y0)};
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

Renderer::Renderer(int deviceWidth, int deviceHeight)
    : Object("Renderer"), m_deviceWidth(deviceWidth), m_deviceHeight(deviceHeight) {}

Renderer::~Renderer() {
    // Textures made here must go before the SDL renderer that owns them.
    m_backdropTexture.reset();
    m_fadeScratch.reset();
    m_mirrors.clear();
    m_screen.reset();
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int deviceWidth, int deviceHeight) {
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        Log::Error("Render: the screen size " + std::to_string(deviceWidth) + " x " +
                   std::to_string(deviceHeight) + " is not usable");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer(deviceWidth, deviceHeight));
    if (!renderer->InitSurfaceScreen()) {
        return nullptr;
    }
    return renderer;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int deviceWidth,
                                                   int deviceHeight, int windowWidth,
                                                   int windowHeight, bool fullscreen,
                                                   RendererBackend backend) {
    if (deviceWidth <= 0 || deviceHeight <= 0) {
        Log::Error("Render: the screen size " + std::to_string(deviceWidth) + " x " +
                   std::to_string(deviceHeight) + " is not usable");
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
    std::unique_ptr<Renderer> renderer(new Renderer(deviceWidth, deviceHeight));
    renderer->m_waitsForRasters = false;
    renderer->m_video = std::make_unique<SdlVideoSubsystem>();
    if (!renderer->m_video->IsOpen()) {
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
    renderer->m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, std::max(1, windowWidth),
                                              std::max(1, windowHeight), flags));
    if (!renderer->m_window) {
        Log::Error(std::string("Render: the window could not open: ") + SDL_GetError());
        return nullptr;
    }
    if (backend == RendererBackend::Accelerated) {
        renderer->m_renderer.reset(SDL_CreateRenderer(
            renderer->m_window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (renderer->m_renderer) {
            SDL_SetRenderDrawBlendMode(renderer->Handle(), SDL_BLENDMODE_BLEND);
            renderer->m_software = false;
            return renderer->InitScreenTarget() ? std::move(renderer) : nullptr;
        }
        Log::Warning(std::string("Render: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Drawing in software is done as headless, into a picture of our own whose pixels the
    // renderer's own blend reaches; EndFrame shows it through the window's surface.
    if (!renderer->InitSurfaceScreen()) {
        return nullptr;
    }
    renderer->m_presentsSurface = true;
    // Made now, while the hint says how: SDL decides what backs the window's surface when it
    // first makes it.
    SDL_GetWindowSurface(renderer->m_window.get());
    return renderer;
}

// The device screen as a plain picture drawn by SDL's software back end.
bool Renderer::InitSurfaceScreen() {
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, m_deviceWidth, m_deviceHeight, 32,
                                                   SDL_PIXELFORMAT_ARGB8888));
    if (m_surface) {
        m_renderer.reset(SDL_CreateSoftwareRenderer(m_surface.get()));
    }
    if (!m_renderer) {
        Log::Error(std::string("Render: the software renderer could not start: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    m_software = true;
    return true;
}

bool Renderer::InitScreenTarget() {
    m_screen = RenderTarget::Create(*this, m_deviceWidth, m_deviceHeight, "device screen");
    if (!m_screen) {
        return false;
    }
    m_screen->GetTexture().SetBlendMode(BlendMode::None);
    m_screen->GetTexture().SetSmoothScaling(true);
    SelectTarget(nullptr);
    return true;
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

// The window's drawable size in pixels.
void Renderer::OutputSize(int& width, int& height) const {
    if (m_presentsSurface) {
        SDL_GetWindowSizeInPixels(m_window.get(), &width, &height);
    } else {
        SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
    }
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
    const SDL_Color c = ToSdl(clear);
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
    if (!m_window) {
        SDL_RenderFlush(m_renderer.get());
        return;
    }
    if (m_presentsSurface) {
        PresentSurface(region);
        return;
    }
    PresentTarget();
}

void Renderer::PresentAgain() {
    if (!m_window) {
        return;
    }
    m_windowStale = true;
    if (m_presentsSurface) {
        PresentSurface(std::nullopt);
    } else {
        PresentTarget();
    }
}

void Renderer::PresentTarget() {
    RestoreLostTarget();
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetRenderDrawColor(m_renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_renderer.get());
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &outputW, &outputH);
    const SDL_Rect dest = RoundEdges(
        Letterbox::Fit(DeviceSize(), {static_cast<float>(outputW), static_cast<float>(outputH)}));
    SDL_RenderCopy(m_renderer.get(), m_screen->GetTexture().Handle(), nullptr, &dest);
    SDL_RenderPresent(m_renderer.get());
    m_windowStale = false;
    SelectTarget(m_target.Get());
    ApplyClip();
}

// The software screen shown in the window, scaled to fit and letterboxed: only `region` of it
// when the window still shows the rest, all of it (and the bars) when the window's surface is new
// (the first frame, a resize replaces it) or its contents were lost.
void Renderer::PresentSurface(std::optional<SDL_Rect> region) {
    SDL_RenderFlush(m_renderer.get());
    SDL_Surface* window = SDL_GetWindowSurface(m_window.get());
    if (!window) {
        if (!m_reportedNoWindowSurface) {
            m_reportedNoWindowSurface = true;
            Log::Error(std::string("Render: the window cannot show the screen: ") + SDL_GetError());
        }
        return;
    }
    const SDL_Rect dest = RoundEdges(Letterbox::Fit(
        DeviceSize(), {static_cast<float>(window->w), static_cast<float>(window->h)}));
    const bool fresh = m_windowStale || window != m_shownSurface || window->w != m_shownSize.x ||
                       window->h != m_shownSize.y;
    if (fresh) {
        m_shownSurface = window;
        m_shownSize = {window->w, window->h};
        m_windowStale = false;
        region.reset();
        // The picture is opaque: only the letterbox bars around it need clearing.
        const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, window->w, dest.y},
                                  {0, dest.y + dest.h, window->w, window->h - dest.y - dest.h},
                                  {0, dest.y, dest.x, dest.h},
                                  {dest.x + dest.w, dest.y, window->w - dest.x - dest.w, dest.h}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) {
                SDL_FillRect(window, &bar, black);
            }
        }
    }
    const SDL_Rect part = region.value_or(SDL_Rect{0, 0, m_deviceWidth, m_deviceHeight});
    SDL_Rect shown{};
    if (dest.w == m_deviceWidth && dest.h == m_deviceHeight) {
        shown = {dest.x + part.x, dest.y + part.y, part.w, part.h};
        SDL_Rect from = part;
        SDL_Rect to = shown;
        SDL_SetSurfaceBlendMode(m_surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(m_surface.get(), &from, window, &to);
    } else {
        shown = ScaledPart(part, dest);
        if (!StretchSmoothly(*window, part, shown)) {
            SDL_Rect from = part;
            SDL_Rect to = shown;
            SDL_BlitScaled(m_surface.get(), &from, window, &to);
        }
    }
    if (fresh) {
        SDL_UpdateWindowSurface(m_window.get());
    } else {
        SDL_UpdateWindowSurfaceRects(m_window.get(), &shown, 1);
    }
}

// Where `part` of the device screen lands in the window when the screen fills `dest`.
SDL_Rect Renderer::ScaledPart(const SDL_Rect& part, const SDL_Rect& dest) const {
    const double sx = static_cast<double>(dest.w) / m_deviceWidth;
    const double sy = static_cast<double>(dest.h) / m_deviceHeight;
    const int x0 = dest.x + static_cast<int>(std::floor(part.x * sx));
    const int y0 = dest.y + static_cast<int>(std::floor(part.y * sy));
    const int x1 = dest.x + static_cast<int>(std::ceil((part.x + part.w) * sx));
    const int y1 = dest.y + static_cast<int>(std::ceil((part.y + part.h) * sy));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

// A filtered stretch needs both pictures in one format: the window's is usually XRGB, the same
// bytes as our ARGB with the alpha ignored, so the screen is read through a second description
// of its pixels in the window's format.
bool Renderer::StretchSmoothly(SDL_Surface& window, const SDL_Rect& part, const SDL_Rect& dest) {
    const Uint32 format = window.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) {
        return false;
    }
    if (!m_surfaceInWindowFormat || m_surfaceInWindowFormat->format->format != format) {
        m_surfaceInWindowFormat.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            m_surface->pixels, m_surface->w, m_surface->h, 32, m_surface->pitch, format));
    }
    return m_surfaceInWindowFormat &&
           SDL_SoftStretchLinear(m_surfaceInWindowFormat.get(), &part, &window, &dest) == 0;
}

void Renderer::Clear(Color color) {
    RestoreLostTarget();
    const SDL_Color c = ToSdl(color);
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
    SDL_Texture* handle =
        target ? target->Handle() : (m_screen ? m_screen->GetTexture().Handle() : nullptr);
    if (SDL_SetRenderTarget(m_renderer.get(), handle) != 0) {
        Log::Error(std::string("Render: cannot draw into the target: ") + SDL_GetError());
    }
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
    const SDL_Color c = ToSdl(color);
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
    if (asFill) {
        texture = nullptr;
        handle = nullptr;
    }
    if (texture && (DrawAsCopy(*texture, vertices, indices) ||
                    BlendQuadsOntoScreen(*texture, vertices, indices))) {
        return;
    }
    if (!texture && FillFromRow(vertices, indices, fillColor)) {
        return;
    }
    m_sdlVertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        m_sdlVertices[i] = {{v.position.x, v.position.y},
                            ToSdl(asFill ? v.color * fillColor : v.color),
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
    if (BlendOntoScreen(texture, source, target, ToSdl(first.color), flip)) {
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
    const SDL_Color c = ToSdl(first.color);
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
    const SDL_Color c = ToSdl(tint);
    if (c.a == 0 && (texture.GetBlendMode() == BlendMode::Alpha ||
                     texture.GetBlendMode() == BlendMode::Additive)) {
        return;
    }
    if (BlendOntoScreen(texture, source, target, c, SDL_FLIP_NONE) ||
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

// A large translucent flat rectangle (a fade layer, a dimmer) blended by our own loop from one row
// of its colour, read again for every row: SDL's fill loops take 10-25 ms for the whole 1920 x 1080
// screen, and even its constant-alpha copy of an opaque strip ~1 ms. The colours land within a
// step of the fill's (the loops round differently). Only on the device screen, which is opaque:
// the blend leaves its alpha opaque where a fill into a translucent target would blend it.
bool Renderer::FillFromRow(std::span<const RenderVertex> vertices, std::span<const int> indices,
                           Color multiplier) {
    if (!m_software || !DrawsToScreen() || !m_surface ||
        m_surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const std::optional<UprightQuad> quad = UprightQuad::Find(vertices, indices);
    if (!quad || quad->Empty()) {
        return false;
    }
    const float xMin = quad->xMin, xMax = quad->xMax, yMin = quad->yMin, yMax = quad->yMax;
    const RenderVertex& first = quad->TopLeft();
    const Rect area = WholePixelsInTarget({xMin, yMin, xMax - xMin, yMax - yMin});
    const SDL_Color c = ToSdl(first.color * multiplier);
    if (c.a == 0 || area.width * area.height < static_cast<float>(kFastPathMinPixels)) {
        return c.a == 0;
    }
    const int width = m_surface->w;
    if (m_fillRow.size() != static_cast<size_t>(width) * 4 || m_fillRowColor.r != c.r ||
        m_fillRowColor.g != c.g || m_fillRowColor.b != c.b) {
        m_fillRow.resize(static_cast<size_t>(width) * 4);
        for (size_t i = 0; i < m_fillRow.size(); i += 4) {
            m_fillRow[i] = c.b;
            m_fillRow[i + 1] = c.g;
            m_fillRow[i + 2] = c.r;
            m_fillRow[i + 3] = 255;
        }
        m_fillRowColor = c;
    }
    m_scratchUsedFrame = m_residency.Frame();
    SDL_RenderFlush(m_renderer.get());
    const SDL_Rect placed{static_cast<int>(area.x), static_cast<int>(area.y),
                          static_cast<int>(area.width), static_cast<int>(area.height)};
    // Pitch 0: every row of the rectangle reads the one row; its columns start at the fill's x.
    const SDL_Rect source{placed.x, 0, placed.w, placed.h};
    BlendRectOntoScreen(m_fillRow.data(), 0, SourceOrder::Bgrx, source, placed, 0,
                        {255, 255, 255, c.a});
    return true;
}

// A picture with its own alpha drawn at a lowered alpha (a view cross-fading, a panel fading
// in) goes through SDL's generic per-pixel loop that modulates and blends in one: ~4 ms for a
// 560 x 756 character, where an unmodulated blend of the same picture takes ~0.5 ms. So the
// modulation is done first, as a plain copy (no blending) into a scratch picture, and the result
// is blended on with the fast loop: ~1.5 ms together, the same colours within a step of rounding.
// Stretching and mirroring happen in the second copy, as they would have in the one.
bool Renderer::CopyFaded(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                         SDL_Color modulation, int flip) {
    if (!m_software || texture.GetBlendMode() != BlendMode::Alpha || texture.IsOpaque() ||
        modulation.a == 0 || modulation.a == 255 || source.w * source.h < kFastPathMinPixels ||
        &texture == m_fadeScratch.get()) {
        return false;
    }
    const SDL_Rect inTexture = Intersect(source, SDL_Rect{0, 0, texture.Width(), texture.Height()});
    if (inTexture.w != source.w || inTexture.h != source.h) {
        return false;
    }
    if (!m_fadeScratch || m_fadeScratch->Width() < source.w || m_fadeScratch->Height() < source.h) {
        const int w = std::max(source.w, m_fadeScratch ? m_fadeScratch->Width() : 0);
        const int h = std::max(source.h, m_fadeScratch ? m_fadeScratch->Height() : 0);
        m_fadeScratch =
            Texture::CreateInScreenOrder(*this, w, h, TextureAccess::Target, "faded copy");
        if (!m_fadeScratch) {
            return false;
        }
    }
    m_scratchUsedFrame = m_residency.Frame();
    SDL_Texture* handle = texture.Handle();
    SDL_Texture* scratch = m_fadeScratch->Handle();
    const SDL_Rect part{0, 0, source.w, source.h};
    SDL_SetRenderTarget(m_renderer.get(), scratch);
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(handle, modulation.a);
    SDL_RenderCopy(m_renderer.get(), handle, &source, &part);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    SelectTarget(m_target.Get());
    ApplyClip();
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scratch,
                            texture.SmoothScaling() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(m_renderer.get(), scratch, &part, &target);
    } else {
        SDL_RenderCopyExF(m_renderer.get(), scratch, &part, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    return true;
}

// SDL's software loops take a full pass per step: a picture at a lowered alpha is modulated into
// a scratch and blended from there (CopyFaded), a mostly transparent one (the frame around a
// scene) is blended pixel by pixel over its empty middle, a mirrored one goes through a mirror
// (MirrorOf). Our own loop does each in one pass straight into the screen's pixels - a
// character fading ~0.3 ms instead of ~1.5-2.5, a full-screen picture fading ~0.6 ms instead of
// ~2 - for copies onto the software screen from a picture whose pixels are in memory (not a
// render target): unscaled on whole pixels, or stretched first (BlendStretchedOntoScreen).
// Opaque pictures at full alpha stay with SDL's plain copy, which is a memory copy.
bool Renderer::CanBlendOntoScreen(const Texture& texture) const {
    return m_software && m_surface && DrawsToScreen() &&
           m_surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           texture.GetBlendMode() == BlendMode::Alpha &&
           texture.Access() != TextureAccess::Target && texture.PixelOrder().has_value();
}

bool Renderer::BlendOntoScreen(const Texture& texture, const SDL_Rect& source,
                               const SDL_FRect& target, SDL_Color modulation, int flip) {
    const bool white = modulation.r == 255 && modulation.g == 255 && modulation.b == 255;
    if (modulation.a == 0 || (modulation.a == 255 && white && texture.IsOpaque()) ||
        !CanBlendOntoScreen(texture)) {
        return false;
    }
    if (!IsUnscaledCopy(texture, source, target)) {
        return BlendStretchedOntoScreen(texture, source, target, modulation, flip);
    }
    SDL_RenderFlush(m_renderer.get());
    const Texture::ReadLock lock(texture);
    if (!lock.Pixels()) {
        return false;
    }
    BlendRectOntoScreen(
        lock.Pixels(), lock.Pitch(), *texture.PixelOrder(), source,
        {static_cast<int>(target.x), static_cast<int>(target.y), source.w, source.h}, flip,
        modulation);
    return true;
}

// A stretched copy (a character breathing, the logo growing in, a prop popping up): SDL's back
// end stretches, modulates and blends in its generic per-pixel loop (~9 ms for the 1024 x 1024
// logo shown at 445 x 445 and nearly opaque). Here the part is first stretched, as it is, into a
// scratch of the drawn size by SDL's own stretch (filtered where the picture is smooth), then
// blended from there by our own loop: the same two steps SDL takes, each on its fast path.
bool Renderer::BlendStretchedOntoScreen(const Texture& texture, const SDL_Rect& source,
                                        const SDL_FRect& target, SDL_Color modulation, int flip) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.w) ||
        !std::isfinite(target.h)) {
        return false;
    }
    const SDL_Rect inTexture = Intersect(source, SDL_Rect{0, 0, texture.Width(), texture.Height()});
    if (inTexture.w != source.w || inTexture.h != source.h || source.w <= 0 || source.h <= 0) {
        return false;
    }
    const SDL_Rect placed = RoundEdges({target.x, target.y, target.w, target.h});
    SDL_Rect visible = Intersect(placed, SDL_Rect{0, 0, m_surface->w, m_surface->h});
    if (const std::optional<SDL_Rect> clip = ActiveClip()) {
        visible = Intersect(visible, *clip);
    }
    if (visible.w <= 0 || visible.h <= 0) {
        return true;
    }
    // Mostly off the screen (a picture zoomed far in): stretching all of it would not pay.
    if (static_cast<int64_t>(placed.w) * placed.h >
        2 * static_cast<int64_t>(m_surface->w) * m_surface->h) {
        return false;
    }
    const SourceOrder order = *texture.PixelOrder();
    const Uint32 format = order == SourceOrder::Rgba   ? SDL_PIXELFORMAT_RGBA32
                          : order == SourceOrder::Bgra ? SDL_PIXELFORMAT_ARGB8888
                                                       : SDL_PIXELFORMAT_RGB888;
    if (!m_stretchScratch || m_stretchScratch->format->format != format ||
        m_stretchScratch->w < placed.w || m_stretchScratch->h < placed.h) {
        const int w = std::max(placed.w, m_stretchScratch ? m_stretchScratch->w : 0);
        const int h = std::max(placed.h, m_stretchScratch ? m_stretchScratch->h : 0);
        m_stretchScratch.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
        if (!m_stretchScratch) {
            return false;
        }
    }
    m_scratchUsedFrame = m_residency.Frame();
    SDL_RenderFlush(m_renderer.get());
    const Texture::ReadLock lock(texture);
    if (!lock.Pixels()) {
        return false;
    }
    SdlSurfaceHandle picture(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(lock.Pixels()),
                                                                texture.Width(), texture.Height(),
                                                                32, lock.Pitch(), format));
    if (!picture) {
        return false;
    }
    SDL_Rect from = source;
    SDL_Rect into{0, 0, placed.w, placed.h};
    const int stretched =
        texture.SmoothScaling()
            ? SDL_SoftStretchLinear(picture.get(), &from, m_stretchScratch.get(), &into)
            : SDL_SoftStretch(picture.get(), &from, m_stretchScratch.get(), &into);
    if (stretched != 0) {
        return false;
    }
    BlendRectOntoScreen(static_cast<const uint8_t*>(m_stretchScratch->pixels),
                        m_stretchScratch->pitch, order, into, placed, flip, modulation);
    return true;
}

// A copy whose target is its source's size on whole pixels, of a part inside the picture.
bool Renderer::IsUnscaledCopy(const Texture& texture, const SDL_Rect& source,
                              const SDL_FRect& target) {
    if (target.w != static_cast<float>(source.w) || target.h != static_cast<float>(source.h) ||
        target.x != std::floor(target.x) || target.y != std::floor(target.y) ||
        std::abs(target.x) > 1.0e8f || std::abs(target.y) > 1.0e8f) {
        return false;
    }
    const SDL_Rect inTexture = Intersect(source, SDL_Rect{0, 0, texture.Width(), texture.Height()});
    return inTexture.w == source.w && inTexture.h == source.h;
}

void Renderer::BlendRectOntoScreen(const uint8_t* pixels, int pitch, SourceOrder order,
                                   const SDL_Rect& source, const SDL_Rect& placed, int flip,
                                   SDL_Color modulation) {
    SDL_Rect visible = Intersect(placed, SDL_Rect{0, 0, m_surface->w, m_surface->h});
    if (const std::optional<SDL_Rect> clip = ActiveClip()) {
        visible = Intersect(visible, *clip);
    }
    if (visible.w <= 0 || visible.h <= 0) {
        return;
    }
    // The source pixel that lands on the visible rectangle's top-left corner: mirrored copies
    // read their rows leftwards from the right, and their columns upwards from the bottom.
    const int dx = visible.x - placed.x;
    const int dy = visible.y - placed.y;
    const int column = (flip & SDL_FLIP_HORIZONTAL) ? source.x + source.w - 1 - dx : source.x + dx;
    const int row = (flip & SDL_FLIP_VERTICAL) ? source.y + source.h - 1 - dy : source.y + dy;
    BlendSource from;
    from.pixels =
        pixels + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(column) * 4;
    from.pitch = (flip & SDL_FLIP_VERTICAL) ? -pitch : pitch;
    from.order = order;
    from.mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0;
    uint8_t* screen = static_cast<uint8_t*>(m_surface->pixels) +
                      static_cast<std::ptrdiff_t>(visible.y) * m_surface->pitch +
                      static_cast<std::ptrdiff_t>(visible.x) * 4;
    BlendOver(screen, m_surface->pitch, from, visible.w, visible.h,
              {modulation.r, modulation.g, modulation.b, modulation.a});
}

// A run of glyphs: quads of one picture (the font's atlas page), each drawn at its own size.
// SDL's rasteriser sets up every triangle at a cost (~6 us a glyph, ~1 ms for a narration box's
// text); our own blend copies each glyph's rectangle. SDL's rasteriser puts an unscaled quad at
// a fractional position on the pixels of its position rounded down, and so does the copy. All or
// nothing: a mesh with one quad that is not such a copy (scaled text, a glyph mid-animation) goes
// to the rasteriser whole.
bool Renderer::BlendQuadsOntoScreen(const Texture& texture, std::span<const RenderVertex> vertices,
                                    std::span<const int> indices) {
    constexpr size_t kQuadIndices = 6;
    if (indices.size() < 2 * kQuadIndices || indices.size() % kQuadIndices != 0 ||
        !CanBlendOntoScreen(texture)) {
        return false;
    }
    m_quadCopies.clear();
    for (size_t q = 0; q < indices.size(); q += kQuadIndices) {
        const std::span<const int> quad = indices.subspan(q, kQuadIndices);
        const std::optional<UprightQuad> bounds = UprightQuad::Find(vertices, quad);
        if (!bounds) {
            return false;
        }
        if (bounds->Empty()) {
            continue;  // covers no pixel
        }
        if (!bounds->MapsTextureUpright()) {
            return false;
        }
        const RenderVertex* topLeft = &bounds->TopLeft();
        const RenderVertex* bottomRight = &bounds->BottomRight();
        const float w = static_cast<float>(texture.Width());
        const float h = static_cast<float>(texture.Height());
        const float u0 = topLeft->uv.x * w;
        const float v0 = topLeft->uv.y * h;
        const float u1 = bottomRight->uv.x * w;
        const float v1 = bottomRight->uv.y * h;
        const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                              static_cast<int>(std::lround(u1 - u0)),
                              static_cast<int>(std::lround(v1 - v0))};
        constexpr float kTolerance = 0.01f;
        if (source.w <= 0 || source.h <= 0 ||
            std::abs(bounds->xMax - bounds->xMin - static_cast<float>(source.w)) > kTolerance ||
            std::abs(bounds->yMax - bounds->yMin - static_cast<float>(source.h)) > kTolerance ||
            std::abs(u0 - static_cast<float>(source.x)) > kTolerance ||
            std::abs(v0 - static_cast<float>(source.y)) > kTolerance) {
            return false;
        }
        const SDL_FRect target{std::floor(bounds->xMin), std::floor(bounds->yMin),
                               static_cast<float>(source.w), static_cast<float>(source.h)};
        if (!IsUnscaledCopy(texture, source, target)) {
            return false;
        }
        m_quadCopies.push_back(
            {source,
             {static_cast<int>(target.x), static_cast<int>(target.y), source.w, source.h},
             ToSdl(topLeft->color)});
    }
    SDL_RenderFlush(m_renderer.get());
    const Texture::ReadLock lock(texture);
    if (!lock.Pixels()) {
        return false;
    }
    const SourceOrder order = *texture.PixelOrder();
    for (const QuadCopy& copy : m_quadCopies) {
        if (copy.modulation.a != 0) {
            BlendRectOntoScreen(lock.Pixels(), lock.Pitch(), order, copy.source, copy.placed,
                                SDL_FLIP_NONE, copy.modulation);
        }
    }
    return true;
}

bool Renderer::CopySlicesInto(const Texture& source, std::span<const SliceCopy> slices, int width,
                              int height, std::unique_ptr<Texture>& into) {
    if (!m_software || width <= 0 || height <= 0 || !source.BelongsTo(*this) ||
        source.PixelOrder() != SourceOrder::Rgba || source.Access() == TextureAccess::Target) {
        return false;
    }
    std::vector<std::pair<SDL_Rect, SDL_Rect>> parts;  // source texels, destination pixels
    for (const SliceCopy& slice : slices) {
        const SDL_Rect from{static_cast<int>(std::lround(slice.uv.x * source.Width())),
                            static_cast<int>(std::lround(slice.uv.y * source.Height())),
                            static_cast<int>(std::lround(slice.uv.width * source.Width())),
                            static_cast<int>(std::lround(slice.uv.height * source.Height()))};
        const SDL_Rect to = RoundEdges(slice.dest);
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) {
            continue;
        }
        auto inside = [](const SDL_Rect& r, int w, int h) {
            return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h;
        };
        if (!inside(from, source.Width(), source.Height()) || !inside(to, width, height)) {
            return false;
        }
        parts.emplace_back(from, to);
    }
    const bool fits =
        into && into->BelongsTo(*this) && into->Width() >= width && into->Height() >= height &&
        int64_t{into->Width()} * into->Height() <= 2 * int64_t{width} * height &&
        into->Access() == TextureAccess::Streaming && into->PixelOrder() == SourceOrder::Rgba;
    if (!fits) {
        // A picture outgrown is most likely growing under a tween: room for a few more frames of
        // it saves a new picture (its page faults and clearing) every frame.
        const bool grows = into && (into->Width() < width || into->Height() < height);
        const int w = grows ? width + width / 4 : width;
        const int h = grows ? height + height / 4 : height;
        into = Texture::Create(*this, w, h, TextureAccess::Streaming, "baked picture");
        if (!into) {
            return false;
        }
    }
    SDL_RenderFlush(m_renderer.get());
    const Texture::ReadLock read(source);
    Texture::WriteLock write(*into);
    if (!read.Pixels() || !write.Pixels()) {
        return false;
    }
    SdlSurfaceHandle from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(read.Pixels()),
                                                             source.Width(), source.Height(), 32,
                                                             read.Pitch(), SDL_PIXELFORMAT_RGBA32));
    SdlSurfaceHandle to(SDL_CreateRGBSurfaceWithFormatFrom(write.Pixels(), width, height, 32,
                                                           write.Pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!from || !to) {
        return false;
    }
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
    for (int y = 0; y < height; ++y) {
        std::memset(write.Pixels() + static_cast<std::ptrdiff_t>(y) * write.Pitch(), 0,
                    static_cast<size_t>(width) * 4);
    }
    for (auto& [part, place] : parts) {
        if (part.w == place.w && part.h == place.h) {
            SDL_BlitSurface(from.get(), &part, to.get(), &place);
        } else if (!source.SmoothScaling() ||
                   SDL_SoftStretchLinear(from.get(), &part, to.get(), &place) != 0) {
            SDL_BlitScaled(from.get(), &part, to.get(), &place);
        }
    }
    return true;
}

// A translucent picture drawn mirrored (a character turned to face the other way) is copied from
// a mirrored picture made once: the back end mirrors through a temporary copy on every draw and
// blends from it with its slow loop (~4 ms for a 560 x 756 character at a lowered alpha, against
// ~1.5 ms unmirrored). Made again when the picture is uploaded anew; null where it does not pay
// (opaque art, render targets, which change without an upload) or cannot be made.
const Texture* Renderer::MirrorOf(const Texture& texture, int flip) {
    if (!m_software || texture.IsOpaque() || texture.Access() == TextureAccess::Target ||
        texture.GetBlendMode() != BlendMode::Alpha) {
        return nullptr;
    }
    for (Mirror& mirror : m_mirrors) {
        if (mirror.source.Get() == &texture && mirror.flip == flip &&
            mirror.generation == texture.Generation()) {
            mirror.usedFrame = m_residency.Frame();
            return mirror.mirrored.get();
        }
    }
    std::erase_if(m_mirrors, [&](const Mirror& m) { return m.source.Get() == &texture; });
    std::unique_ptr<Texture> mirrored = Texture::CreateInScreenOrder(
        *this, texture.Width(), texture.Height(), TextureAccess::Target, "mirrored picture");
    if (!mirrored) {
        return nullptr;
    }
    SDL_Texture* handle = texture.Handle();
    SDL_SetRenderTarget(m_renderer.get(), mirrored->Handle());
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    // Column by column (row by row), as plain copies: ~1 ms for a character, where the back
    // end's own mirroring takes ~8.
    const int w = texture.Width();
    const int h = texture.Height();
    if (flip == SDL_FLIP_HORIZONTAL) {
        for (int x = 0; x < w; ++x) {
            const SDL_Rect from{x, 0, 1, h};
            const SDL_Rect to{w - 1 - x, 0, 1, h};
            SDL_RenderCopy(m_renderer.get(), handle, &from, &to);
        }
    } else if (flip == SDL_FLIP_VERTICAL) {
        for (int y = 0; y < h; ++y) {
            const SDL_Rect from{0, y, w, 1};
            const SDL_Rect to{0, h - 1 - y, w, 1};
            SDL_RenderCopy(m_renderer.get(), handle, &from, &to);
        }
    } else {
        SDL_RenderCopyEx(m_renderer.get(), handle, nullptr, nullptr, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SelectTarget(m_target.Get());
    ApplyClip();
    mirrored->SetBlendMode(BlendMode::Alpha);
    mirrored->SetSmoothScaling(texture.SmoothScaling());
    Mirror entry;
    entry.source = const_cast<Texture*>(&texture);
    entry.generation = texture.Generation();
    entry.flip = flip;
    entry.mirrored = std::move(mirrored);
    entry.usedFrame = m_residency.Frame();
    m_mirrors.push_back(std::move(entry));
    return m_mirrors.back().mirrored.get();
}

void Renderer::ReleaseIdleScratch() {
    // A mirror goes with its picture, or once not drawn for as long as the scratch pictures.
    std::erase_if(m_mirrors, [this](const Mirror& m) {
        return !m.source || m.generation != m.source->Generation() ||
               m_residency.Frame() - std::min(m_residency.Frame(), m.usedFrame) >=
                   kBackdropIdleFrames;
    });
    if ((m_fillRow.empty() && !m_fadeScratch && !m_stretchScratch) ||
        m_residency.Frame() - std::min(m_residency.Frame(), m_scratchUsedFrame) <
            kBackdropIdleFrames) {
        return;
    }
    m_fillRow = std::vector<uint8_t>();
    m_fadeScratch.reset();
    m_stretchScratch.reset();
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
    if (m_residency.Frame() - std::min(m_residency.Frame(), m_backdropUsedFrame) <
        kBackdropIdleFrames) {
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
