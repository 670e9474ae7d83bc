#include "engine/render/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/SdlRects.h"
#include "engine/render/UprightQuad.h"

namespace engine::software {

std::unique_ptr<Renderer> SoftwareRenderer::Create(int deviceWidth, int deviceHeight,
                                                   std::unique_ptr<SdlVideoSubsystem> video,
                                                   SdlWindowHandle window) {
    std::unique_ptr<SoftwareRenderer> renderer(
        new SoftwareRenderer(deviceWidth, deviceHeight, std::move(video), std::move(window)));
    if (!renderer->Handle()) {
        Log::Error(std::string("Render: the software renderer could not start: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_Window* shownIn = renderer->Window()) {
        // Made now, while the hint says how: SDL decides what backs the window's surface when it
        // first makes it.
        SDL_GetWindowSurface(shownIn);
    }
    return renderer;
}

SoftwareRenderer::SoftwareRenderer(int deviceWidth, int deviceHeight,
                                   std::unique_ptr<SdlVideoSubsystem> video, SdlWindowHandle window)
    : SoftwareScreen(deviceWidth, deviceHeight),
      Renderer(deviceWidth, deviceHeight, std::move(video), std::move(window),
               SdlRendererHandle(m_pixels ? SDL_CreateSoftwareRenderer(m_pixels.get()) : nullptr)) {
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::OutputSize(int& width, int& height) const {
    SDL_GetWindowSizeInPixels(Window(), &width, &height);
}

void SoftwareRenderer::Present(std::optional<SDL_Rect> region) {
    SDL_RenderFlush(Handle());
    if (SDL_Window* shownIn = Window()) {
        if (m_presenter.Show(*shownIn, *m_pixels, region, WindowStale())) {
            MarkWindowShown();
        }
    }
}

// A large translucent flat rectangle (a fade layer, a dimmer) blended by our own loop from one row
// of its colour, read again for every row: SDL's fill loops take 10-25 ms for the whole 1920 x 1080
// screen, and even its constant-alpha copy of an opaque strip ~1 ms. The colours land within a
// step of the fill's (the loops round differently). Only on the device screen, which is opaque:
// the blend leaves its alpha opaque where a fill into a translucent target would blend it.
bool SoftwareRenderer::FillFlat(std::span<const RenderVertex> vertices,
                                std::span<const int> indices, Color multiplier) {
    if (!DrawsToScreen() || !m_pixels || m_pixels->format->format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const std::optional<UprightQuad> quad = UprightQuad::Find(vertices, indices);
    if (!quad || quad->Empty()) {
        return false;
    }
    const float xMin = quad->xMin, xMax = quad->xMax, yMin = quad->yMin, yMax = quad->yMax;
    const RenderVertex& first = quad->TopLeft();
    const Rect area = WholePixelsInTarget({xMin, yMin, xMax - xMin, yMax - yMin});
    const SDL_Color c = ToSdlColor(first.color * multiplier);
    if (c.a == 0 || area.width * area.height < static_cast<float>(kFastPathMinPixels)) {
        return c.a == 0;
    }
    const int width = m_pixels->w;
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
    m_scratchUsedFrame = Residency().Frame();
    SDL_RenderFlush(Handle());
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
bool SoftwareRenderer::CopyFaded(const Texture& texture, const SDL_Rect& source,
                                 const SDL_FRect& target, SDL_Color modulation, int flip) {
    if (texture.GetBlendMode() != BlendMode::Alpha || texture.IsOpaque() || modulation.a == 0 ||
        modulation.a == 255 || source.w * source.h < kFastPathMinPixels ||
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
    m_scratchUsedFrame = Residency().Frame();
    SDL_Texture* handle = texture.Handle();
    SDL_Texture* scratch = m_fadeScratch->Handle();
    const SDL_Rect part{0, 0, source.w, source.h};
    SDL_SetRenderTarget(Handle(), scratch);
    SDL_RenderSetClipRect(Handle(), nullptr);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, modulation.r, modulation.g, modulation.b);
    SDL_SetTextureAlphaMod(handle, modulation.a);
    SDL_RenderCopy(Handle(), handle, &source, &part);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    RestoreTarget();
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(scratch,
                            texture.SmoothScaling() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(Handle(), scratch, &part, &target);
    } else {
        SDL_RenderCopyExF(Handle(), scratch, &part, &target, 0.0, nullptr,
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
bool SoftwareRenderer::CanBlendOntoScreen(const Texture& texture) const {
    return m_pixels && DrawsToScreen() && m_pixels->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           texture.GetBlendMode() == BlendMode::Alpha &&
           texture.Access() != TextureAccess::Target && texture.PixelOrder().has_value();
}

bool SoftwareRenderer::BlendCopy(const Texture& texture, const SDL_Rect& source,
                                 const SDL_FRect& target, SDL_Color modulation, int flip) {
    const bool white = modulation.r == 255 && modulation.g == 255 && modulation.b == 255;
    if (modulation.a == 0 || (modulation.a == 255 && white && texture.IsOpaque()) ||
        !CanBlendOntoScreen(texture)) {
        return false;
    }
    if (!IsUnscaledCopy(texture, source, target)) {
        return BlendStretchedOntoScreen(texture, source, target, modulation, flip);
    }
    SDL_RenderFlush(Handle());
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
bool SoftwareRenderer::BlendStretchedOntoScreen(const Texture& texture, const SDL_Rect& source,
                                                const SDL_FRect& target, SDL_Color modulation,
                                                int flip) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.w) ||
        !std::isfinite(target.h)) {
        return false;
    }
    const SDL_Rect inTexture = Intersect(source, SDL_Rect{0, 0, texture.Width(), texture.Height()});
    if (inTexture.w != source.w || inTexture.h != source.h || source.w <= 0 || source.h <= 0) {
        return false;
    }
    const SDL_Rect placed = RoundEdges({target.x, target.y, target.w, target.h});
    SDL_Rect visible = Intersect(placed, SDL_Rect{0, 0, m_pixels->w, m_pixels->h});
    if (const std::optional<SDL_Rect> clip = ActiveClip()) {
        visible = Intersect(visible, *clip);
    }
    if (visible.w <= 0 || visible.h <= 0) {
        return true;
    }
    // Mostly off the screen (a picture zoomed far in): stretching all of it would not pay.
    if (static_cast<int64_t>(placed.w) * placed.h >
        2 * static_cast<int64_t>(m_pixels->w) * m_pixels->h) {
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
    m_scratchUsedFrame = Residency().Frame();
    SDL_RenderFlush(Handle());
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
bool SoftwareRenderer::IsUnscaledCopy(const Texture& texture, const SDL_Rect& source,
                                      const SDL_FRect& target) {
    if (target.w != static_cast<float>(source.w) || target.h != static_cast<float>(source.h) ||
        target.x != std::floor(target.x) || target.y != std::floor(target.y) ||
        std::abs(target.x) > 1.0e8f || std::abs(target.y) > 1.0e8f) {
        return false;
    }
    const SDL_Rect inTexture = Intersect(source, SDL_Rect{0, 0, texture.Width(), texture.Height()});
    return inTexture.w == source.w && inTexture.h == source.h;
}

void SoftwareRenderer::BlendRectOntoScreen(const uint8_t* pixels, int pitch, SourceOrder order,
                                           const SDL_Rect& source, const SDL_Rect& placed, int flip,
                                           SDL_Color modulation) {
    SDL_Rect visible = Intersect(placed, SDL_Rect{0, 0, m_pixels->w, m_pixels->h});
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
    uint8_t* screen = static_cast<uint8_t*>(m_pixels->pixels) +
                      static_cast<std::ptrdiff_t>(visible.y) * m_pixels->pitch +
                      static_cast<std::ptrdiff_t>(visible.x) * 4;
    BlendOver(screen, m_pixels->pitch, from, visible.w, visible.h,
              {modulation.r, modulation.g, modulation.b, modulation.a});
}

// A run of glyphs: quads of one picture (the font's atlas page), each drawn at its own size.
// SDL's rasteriser sets up every triangle at a cost (~6 us a glyph, ~1 ms for a narration box's
// text); our own blend copies each glyph's rectangle. SDL's rasteriser puts an unscaled quad at
// a fractional position on the pixels of its position rounded down, and so does the copy. All or
// nothing: a mesh with one quad that is not such a copy (scaled text, a glyph mid-animation) goes
// to the rasteriser whole.
bool SoftwareRenderer::BlendQuads(const Texture& texture, std::span<const RenderVertex> vertices,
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
             ToSdlColor(topLeft->color)});
    }
    SDL_RenderFlush(Handle());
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

bool SoftwareRenderer::CopySlicesInto(const Texture& source, std::span<const SliceCopy> slices,
                                      int width, int height, std::unique_ptr<Texture>& into) {
    if (width <= 0 || height <= 0 || !source.BelongsTo(*this) ||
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
    SDL_RenderFlush(Handle());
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
const Texture* SoftwareRenderer::MirrorOf(const Texture& texture, int flip) {
    if (texture.IsOpaque() || texture.Access() == TextureAccess::Target ||
        texture.GetBlendMode() != BlendMode::Alpha) {
        return nullptr;
    }
    for (Mirror& mirror : m_mirrors) {
        if (mirror.source.Get() == &texture && mirror.flip == flip &&
            mirror.generation == texture.Generation()) {
            mirror.usedFrame = Residency().Frame();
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
    SDL_SetRenderTarget(Handle(), mirrored->Handle());
    SDL_RenderSetClipRect(Handle(), nullptr);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    // Column by column (row by row), as plain copies: ~1 ms for a character, where the back
    // end's own mirroring takes ~8.
    const int w = texture.Width();
    const int h = texture.Height();
    if (flip == SDL_FLIP_HORIZONTAL) {
        for (int x = 0; x < w; ++x) {
            const SDL_Rect from{x, 0, 1, h};
            const SDL_Rect to{w - 1 - x, 0, 1, h};
            SDL_RenderCopy(Handle(), handle, &from, &to);
        }
    } else if (flip == SDL_FLIP_VERTICAL) {
        for (int y = 0; y < h; ++y) {
            const SDL_Rect from{0, y, w, 1};
            const SDL_Rect to{0, h - 1 - y, w, 1};
            SDL_RenderCopy(Handle(), handle, &from, &to);
        }
    } else {
        SDL_RenderCopyEx(Handle(), handle, nullptr, nullptr, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    RestoreTarget();
    mirrored->SetBlendMode(BlendMode::Alpha);
    mirrored->SetSmoothScaling(texture.SmoothScaling());
    Mirror entry;
    entry.source = const_cast<Texture*>(&texture);
    entry.generation = texture.Generation();
    entry.flip = flip;
    entry.mirrored = std::move(mirrored);
    entry.usedFrame = Residency().Frame();
    m_mirrors.push_back(std::move(entry));
    return m_mirrors.back().mirrored.get();
}

// A quad zoomed far past the screen (a picture flown in from very close) is left to SDL, which
// clips before it works: pixman's points are 16.16 fixed point (nothing past 32767 pixels), and
// its mask of the triangles covers the quad's whole bounds.
bool SoftwareRenderer::IsOutOfPixmansReach(const AffineQuad& quad) const {
    constexpr float kReach = 16384.0f;
    float xMin = quad.corners[0].x, xMax = xMin, yMin = quad.corners[0].y, yMax = yMin;
    for (const Vector2& corner : quad.corners) {
        xMin = std::min(xMin, corner.x);
        xMax = std::max(xMax, corner.x);
        yMin = std::min(yMin, corner.y);
        yMax = std::max(yMax, corner.y);
    }
    const double area = static_cast<double>(xMax - xMin) * static_cast<double>(yMax - yMin);
    return !(xMin > -kReach && yMin > -kReach && xMax < kReach && yMax < kReach) ||
           area > 2.0 * m_pixels->w * m_pixels->h;
}

// Every six indices one AffineQuad, or nothing is drawn here: a mesh of other shapes goes to
// SDL's rasteriser whole.
bool SoftwareRenderer::DrawTransformed(const Texture& texture,
                                       std::span<const RenderVertex> vertices,
                                       std::span<const int> indices) {
    constexpr size_t kQuadIndices = 6;
    const bool flat = texture.IsFlat();
    if (indices.empty() || indices.size() % kQuadIndices != 0 || !DrawsToScreen() || !m_pixels ||
        m_pixels->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        texture.GetBlendMode() != BlendMode::Alpha || (!flat && !CanBlendOntoScreen(texture))) {
        return false;
    }
    m_affineQuads.clear();
    for (size_t q = 0; q < indices.size(); q += kQuadIndices) {
        const std::optional<AffineQuad> quad = AffineQuad::Find(
            vertices, indices.subspan(q, kQuadIndices), texture.Width(), texture.Height());
        if (!quad || IsOutOfPixmansReach(*quad)) {
            return false;
        }
        m_affineQuads.push_back(*quad);
    }
    m_scratchUsedFrame = Residency().Frame();
    SDL_RenderFlush(Handle());
    const std::optional<SDL_Rect> clip = ActiveClip();
    if (flat) {
        for (const AffineQuad& quad : m_affineQuads) {
            m_compositor.Fill(quad, ToSdlColor(quad.color * texture.FlatColor()), *m_pixels, clip);
        }
        return true;
    }
    const Texture::ReadLock lock(texture);
    if (!lock.Pixels()) {
        return false;
    }
    const PixmanCompositor::Picture picture{lock.Pixels(), lock.Pitch(), *texture.PixelOrder()};
    for (const AffineQuad& quad : m_affineQuads) {
        m_compositor.Draw(picture, quad, ToSdlColor(quad.color), *m_pixels, clip);
    }
    return true;
}

void SoftwareRenderer::ReleaseIdleScratch() {
    // A mirror goes with its picture, or once not drawn for as long as the scratch pictures.
    std::erase_if(m_mirrors, [this](const Mirror& m) {
        return !m.source || m.generation != m.source->Generation() ||
               Residency().Frame() - std::min(Residency().Frame(), m.usedFrame) >= kIdleFrames;
    });
    if ((m_fillRow.empty() && !m_fadeScratch && !m_stretchScratch &&
         !m_compositor.HoldsScratch()) ||
        Residency().Frame() - std::min(Residency().Frame(), m_scratchUsedFrame) < kIdleFrames) {
        return;
    }
    m_fillRow = std::vector<uint8_t>();
    m_fadeScratch.reset();
    m_stretchScratch.reset();
    m_compositor.ReleaseScratch();
}

}  // namespace engine::software
