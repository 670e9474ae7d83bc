#pragma once
// Renderer: the one drawing surface of the game, over an SDL_Renderer. The UI layer walks the
// canvas tree once a frame and calls the drawing functions below in back-to-front order; the
// screenshot code points it at a RenderTarget and reads pixels back.
//
// Coordinates: device pixels, origin at the top-left corner of the current target (the device
// screen or a render target), x right, y DOWN. The UI layer converts canvas units (y up) to these.
//
// Back ends, chosen once when the renderer is made:
//   - headless: a software renderer over a plain surface of the device size. Needs no display, no
//     GPU and no SDL video driver.
//   - windowed, software (RendererBackend::Software, and Automatic when the GL driver is a CPU
//     rasteriser or there is none): drawn exactly as headless, into a picture of our own, and
//     shown through the window's own surface without OpenGL.
//   - windowed, accelerated: drawn by the GPU's SDL renderer into an off-screen picture of the
//     device size.
// Either window shows the device screen scaled to fit, letterboxed, so reading pixels back and
// the screen size the game computes once are the same as headless.
//
// Frame contract: BeginFrame, then draws, then EndFrame. Draws outside a frame still land on the
// current target (tests and captures rely on that); EndFrame is what shows them in a window. A
// frame begun with a region (the frame's damage) clips every draw to the screen to it and shows
// only it; the rest of the screen keeps the last frame's pixels.
//
// Results: every draw gives the picture SDL's own drawing of the same call gives, within a step
// or two of rounding per colour channel (RendererFadedCopyTest compares every pixel). In software,
// draws take the cheapest path that gives that picture: fully transparent draws are skipped, a
// texture of one flat colour is filled, an opaque texture at full alpha is copied without
// blending, a copy within a pixel of its texture's size is snapped to it, unscaled copies onto the
// screen (fading, tinted or mirrored pictures, runs of glyphs) are blended by our own loop
// (SoftwareBlend) straight into the screen's pixels, stretched ones are stretched first and then
// blended, a large translucent fill is copied from a strip of opaque colour at the fill's alpha,
// and a mirrored picture is copied from a mirror made once per upload. What each costs is in
// docs/performance.md. The strip, the scratch pictures and the mirrors are freed once unused for
// kBackdropIdleFrames frames.
//
// Pictures: sprites rasterise their art on the renderer's RasterWorker, off the frame, unless the
// renderer waits for rasters (see Sprite). Headless renderers wait by default - tests, scripted
// plays and their screenshots then get every picture in the frame that first draws it, the same
// on every run - and windowed ones do not, so that a frame showing new art is not held up. The
// app switches a headless renderer that stands in for a window (the frame benchmark) with
// SetWaitsForRasters(false). The renderer also keeps the list of sprites holding its textures and
// releases those not drawn for a while at the end of each frame (SpriteResidency).
#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/BackdropFilter.h"
#include "engine/render/ImageData.h"
#include "engine/render/RasterWorker.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlVideoSubsystem.h"
#include "engine/render/SpriteResidency.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;

// Which back end draws a window: the accelerated one over the GPU's driver, or the software one
// that draws the screen's pixels itself and hands them to the window. Automatic asks the GL
// driver (see GlDriver): a CPU rasteriser counts as no GPU.
enum class RendererBackend { Automatic, Software, Accelerated };

class Renderer : public Object {
public:
    static constexpr int kDefaultDeviceWidth = 1920;
    static constexpr int kDefaultDeviceHeight = 1080;

    // A software renderer over a device-size surface. Null (with an error line) on failure or for
    // a non-positive size.
    static std::unique_ptr<Renderer> CreateHeadless(int deviceWidth = kDefaultDeviceWidth,
                                                    int deviceHeight = kDefaultDeviceHeight);
    // A resizable window of the given size (or the desktop's size when `fullscreen`) showing a
    // device screen of deviceWidth x deviceHeight. Null (with an error line) when no window can
    // be opened.
    static std::unique_ptr<Renderer> CreateWindowed(
        const std::string& title, int deviceWidth, int deviceHeight, int windowWidth,
        int windowHeight, bool fullscreen, RendererBackend backend = RendererBackend::Automatic);
    ~Renderer() override;

    bool IsHeadless() const { return !m_window; }
    // True when drawing is done by SDL's software back end: headless, or a window without a GPU.
    bool IsSoftware() const { return m_software; }
    int DeviceWidth() const { return m_deviceWidth; }
    int DeviceHeight() const { return m_deviceHeight; }
    Vector2 DeviceSize() const {
        return {static_cast<float>(m_deviceWidth), static_cast<float>(m_deviceHeight)};
    }

    // ---- Window ---------------------------------------------------------------------------
    // A point in window coordinates (SDL mouse and touch positions) in device pixels; identity
    // when headless. Points on the letterbox bars come out outside the device rectangle.
    Vector2 WindowToDevice(Vector2 windowPoint) const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The window, for event routing; null when headless.
    SDL_Window* Window() const { return m_window.get(); }

    // ---- Frame ----------------------------------------------------------------------------
    // Starts drawing to the device screen: forgets any clip, clears to `clear`, counts the frame
    // for releasing idle pictures.
    void BeginFrame(Color clear);
    // As BeginFrame, for a frame that redraws only `region` of the device screen (the frame's
    // damage, rounded out to whole pixels): draws to the screen are clipped to it, only it is
    // cleared, and EndFrame shows only it; the rest keeps the last frame's pixels.
    void BeginFrame(Color clear, const Rect& region);
    // Shows the frame in the window (scaled and letterboxed; after a region frame, that region
    // only); headless, only finishes the draws. Then releases the pictures of sprites idle by
    // SpriteResidency's rule.
    void EndFrame();
    // Shows the device screen again as it is, without drawing (the window was uncovered).
    void PresentAgain();
    // Marks the window's contents as lost: the next frame shown puts all of the screen there.
    void InvalidateWindow() { m_windowStale = true; }
    bool WindowInvalid() const { return m_window && m_windowStale; }
    // Frames ended so far, and how many of them redrew the whole screen.
    struct FrameCounts {
        uint64_t presented = 0;
        uint64_t fullRedraws = 0;
    };
    FrameCounts Counts() const { return m_counts; }
    // Fills the whole current target with `color`, ignoring clips.
    void Clear(Color color);

    // ---- Targets --------------------------------------------------------------------------
    // Draws go to `target` from now on; nullptr goes back to the device screen. Each target has
    // its own clip stack: switching to a render target starts with no clip, and coming back to
    // the screen restores the screen's clips.
    void SetRenderTarget(RenderTarget* target);
    // The size of whatever is drawn into now.
    Vector2 TargetSize() const;
    // True while draws go to the device screen (no render target set).
    bool DrawsToScreen() const { return !m_targetIsOffscreen || !m_target; }
    // Clears `target` without changing the current target.
    void ClearTarget(RenderTarget& target, Color color);

    // ---- Drawing --------------------------------------------------------------------------
    // Triangles; `indices` index into `vertices` three at a time. A null texture draws flat
    // colour. Out-of-range indices or a texture of another renderer draw nothing (error line).
    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices);
    // The part `uv` of the texture (0..1, v down, rounded to whole texels) copied onto `dest`,
    // coloured by `tint`; at the texture's own size the copy is pixel for pixel.
    void DrawTexture(const Texture& texture, const Rect& dest, Color tint = Color::White(),
                     const Rect& uv = {0, 0, 1, 1});
    // A flat rectangle, alpha-blended.
    void FillRect(const Rect& rect, Color color);

    // Limits drawing to `rect` intersected with the clip already in force; PopClip undoes the
    // last push. Edges are rounded to whole pixels.
    void PushClip(const Rect& rect);
    void PopClip();
    size_t ClipDepth() const { return m_clips.size(); }

    // The pixels of `rect` (rounded to whole pixels, clipped to the current target). Clips do not
    // apply. The reusing form keeps `out`'s buffer, for per-frame read-backs.
    ImageData ReadPixels(const Rect& rect);
    void ReadPixels(const Rect& rect, ImageData& out);

    // A part `uv` of a picture (0..1, v down, as DrawTexture) stretched onto `dest`, a
    // rectangle of whole pixels: one slice of a sliced picture.
    struct SliceCopy {
        Rect dest;
        Rect uv;
    };
    // Software back end only: `slices` of `source` copied as they are (no blending) into the
    // top-left width x height of `into`, a plain picture, whose other pixels there are
    // transparent; outside that rectangle its pixels mean nothing. `into` is kept when it holds
    // the rectangle without wasting more than its size again, and made anew otherwise (with room
    // to grow when it was outgrown). Unlike a render target's, its pixels stay readable in place
    // for the renderer's own blend. False, changing nothing, where that cannot be done (another
    // back end, art kept without an alpha channel, a slice outside either picture).
    bool CopySlicesInto(const Texture& source, std::span<const SliceCopy> slices, int width,
                        int height, std::unique_ptr<Texture>& into);

    // ---- Effects --------------------------------------------------------------------------
    // Draws `dest` with a material's effect (names are the parameters each effect reads):
    //   Plain: texture "_MainTex", else `mainTexture`, else flat colour; colour tint x "_Color".
    //   Blur:  DrawBlurBehind with "_Size", "_Bright" and tint x "_Color".
    //   Blend: DrawCrossFade of "_FromTex" and "_TargetTex" by "_blend", tint x "_Color".
    void DrawMaterial(const Material& material, const Rect& dest, const Texture* mainTexture,
                      Color tint = Color::White());

    // Replaces `dest` with a blurred, brightened and tinted copy of what has been drawn there so
    // far (see BackdropFilter). `size` 0 means no blur, and one unit of size blurs over
    // BlurPixelsPerUnit() device pixels (a sharp edge spreads that far each side). `bright` moves
    // colours towards white by that fraction (0 unchanged, 1 white). `tint` multiplies the
    // colours; its alpha is how much of the result covers the sharp picture. At size 0, bright 0
    // and white the picture is left exactly as it is (nothing is drawn). When neither the pixels
    // behind nor the values changed since the last call, the last result is drawn again.
    void DrawBlurBehind(const Rect& dest, float size, float bright, Color tint);
    float BlurPixelsPerUnit() const;

    // A cross-fade of two textures over `dest`: `from` at blend 0, `to` at blend 1, a linear mix
    // between. Exact for opaque textures (the game's backgrounds); with translucent art, `from`
    // shows through the transparent parts of `to` while the fade runs. A missing texture counts
    // as transparent. Each picture covers `dest` keeping its shape, its overhang cut off evenly
    // on both sides (the backdrops that cross-fade are envelopes), so one made at the size it
    // covers is copied pixel for pixel rather than stretched by the few pixels its shape differs.
    void DrawCrossFade(const Rect& dest, const Texture* from, const Texture* to, float blend,
                       Color tint = Color::White());

    // ---- Pictures ---------------------------------------------------------------------------
    // The determinism switch: true makes every sprite draw come with its raster, made in the
    // call; false queues rasters on the worker and draws what is ready. Headless: true by
    // default; windowed: false.
    void SetWaitsForRasters(bool wait) { m_waitsForRasters = wait; }
    bool WaitsForRasters() const { return m_waitsForRasters; }
    // Returns once every queued raster is done; the next draw of each sprite shows it.
    void FlushRasters() { m_rasters.WaitAll(); }
    RasterWorker& Rasters() { return m_rasters; }
    SpriteResidency& Residency() { return m_residency; }
    const SpriteResidency& Residency() const { return m_residency; }

    // The SDL renderer, for Texture; null only if creation failed.
    SDL_Renderer* Handle() const { return m_renderer.get(); }

private:
    Renderer(int deviceWidth, int deviceHeight);

    bool InitScreenTarget();
    bool InitSurfaceScreen();
    void OutputSize(int& width, int& height) const;
    void StartFrame(Color clear, std::optional<SDL_Rect> region);
    void PresentSurface(std::optional<SDL_Rect> region);
    void PresentTarget();
    SDL_Rect ScaledPart(const SDL_Rect& part, const SDL_Rect& dest) const;
    bool StretchSmoothly(SDL_Surface& window, const SDL_Rect& part, const SDL_Rect& dest);
    std::optional<SDL_Rect> ActiveClip() const;
    void SelectTarget(Texture* target);
    void RestoreLostTarget();
    void ApplyClip();
    bool ClipIsEmpty() const;
    Rect WholePixelsInTarget(const Rect& rect) const;

    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    // Declared first so that they are released last: the renderer dies before its surface and
    // window, and its textures die before it.
    std::unique_ptr<SdlVideoSubsystem> m_video;
    SdlWindowHandle m_window;
    SdlSurfaceHandle m_surface;
    SdlRendererHandle m_renderer;

    // Windowed on a GPU: the device-size picture every frame is drawn into.
    std::unique_ptr<RenderTarget> m_screen;
    // Windowed in software: frames are drawn into m_surface, as headless, and shown through the
    // window's own surface (m_surfaceInWindowFormat: the same pixels described in its format).
    bool m_presentsSurface = false;
    bool m_reportedNoWindowSurface = false;
    SdlSurfaceHandle m_surfaceInWindowFormat;
    // The window surface last shown in full: a new one (a resize) is filled whole.
    const SDL_Surface* m_shownSurface = nullptr;
    SDL_Point m_shownSize{};
    bool m_windowStale = true;
    // Set between BeginFrame with a region and EndFrame.
    std::optional<SDL_Rect> m_frameRegion;
    FrameCounts m_counts;
    // The current render target; null means the device screen.
    Ref<Texture> m_target;
    bool m_targetIsOffscreen = false;

    std::vector<SDL_Rect> m_clips;
    std::vector<SDL_Rect> m_screenClips;

    void SplitLargeTriangles(int textureWidth, int textureHeight);
    bool DrawAsCopy(const Texture& texture, std::span<const RenderVertex> vertices,
                    std::span<const int> indices);
    static bool IsInvisible(std::span<const RenderVertex> vertices);
    static bool CopiesOpaquely(const Texture& texture, SDL_Color modulation);
    static void SnapToSourceSize(SDL_FRect& target, const SDL_Rect& source);

    // Translucent copies and fills of the software back end's slow loops, drawn by its fast
    // ones instead (see the .cpp); false when the draw does not qualify.
    bool FillFromRow(std::span<const RenderVertex> vertices, std::span<const int> indices,
                     Color multiplier);
    bool CopyFaded(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                   SDL_Color modulation, int flip);
    // An unscaled, untinted translucent copy onto the software screen, blended by our own loop
    // (SoftwareBlend) straight into the screen's pixels; false when the draw does not qualify.
    bool BlendOntoScreen(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                         SDL_Color modulation, int flip);
    bool BlendQuadsOntoScreen(const Texture& texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices);
    bool CanBlendOntoScreen(const Texture& texture) const;
    static bool IsUnscaledCopy(const Texture& texture, const SDL_Rect& source,
                               const SDL_FRect& target);
    bool BlendStretchedOntoScreen(const Texture& texture, const SDL_Rect& source,
                                  const SDL_FRect& target, SDL_Color modulation, int flip);
    void BlendRectOntoScreen(const uint8_t* pixels, int pitch, SourceOrder order,
                             const SDL_Rect& source, const SDL_Rect& placed, int flip,
                             SDL_Color modulation);
    struct QuadCopy {
        SDL_Rect source;
        SDL_Rect placed;
        SDL_Color modulation;
    };
    std::vector<QuadCopy> m_quadCopies;
    void ReleaseIdleScratch();
    // Fills and faded copies smaller than this many pixels are left to SDL: its slow loops cost
    // little there and the detour's fixed cost would not pay.
    static constexpr int kFastPathMinPixels = 128 * 128;
    // One row of the screen's width in the colour of the last large fill (BGRX).
    std::vector<uint8_t> m_fillRow;
    SDL_Color m_fillRowColor{};
    std::unique_ptr<Texture> m_fadeScratch;
    // Stretched copies are stretched into this before our own blend takes them to the screen.
    SdlSurfaceHandle m_stretchScratch;
    uint64_t m_scratchUsedFrame = 0;
    struct Mirror {
        Ref<Texture> source;
        uint64_t generation = 0;
        int flip = 0;
        std::unique_ptr<Texture> mirrored;
        uint64_t usedFrame = 0;
    };
    const Texture* MirrorOf(const Texture& texture, int flip);
    std::vector<Mirror> m_mirrors;

    std::vector<SDL_Vertex> m_sdlVertices;
    std::vector<int> m_sdlIndices;
    bool m_reportedForeignTexture = false;

    struct BackdropKey {
        float size = 0.0f;
        float bright = 0.0f;
        Color tint;
        bool operator==(const BackdropKey&) const = default;
    };
    // The blur's pictures (three device-size buffers) are freed once no blur has been drawn for
    // this many frames: an overlay is shown for many frames in a row, or not at all.
    static constexpr uint64_t kBackdropIdleFrames = 120;
    void ReleaseIdleBackdrop();
    uint64_t m_backdropUsedFrame = 0;
    BackdropFilter m_backdrop;
    BackdropKey m_backdropKey;
    ImageData m_backdropSource;
    uint64_t m_backdropSourceHash = 0;
    ImageData m_backdropResult;
    std::unique_ptr<Texture> m_backdropTexture;

    bool m_waitsForRasters = true;
    // The fast paths below exist for SDL's software back end only.
    bool m_software = true;
    SpriteResidency m_residency;
    // Last, so that it is destroyed first: no raster is being made once the rest goes.
    RasterWorker m_rasters;
};

}  // namespace engine
