#pragma once
// Renderer: the one drawing surface of the game, as the UI layer, the app and the screenshot code
// see it. The UI layer walks the canvas tree once a frame and calls the drawing functions below in
// back-to-front order; the screenshot code points it at a RenderTarget and reads pixels back.
//
// Coordinates: device pixels, origin at the top-left corner of the current target (the device
// screen or a render target), x right, y DOWN. The UI layer converts canvas units (y up) to these.
//
// Front end and back ends, in the way SDL splits its own renderer: this class is the front end
// (validation, clips, targets, the frame, effects, and SDL's generic drawing of what no shortcut
// takes) and calls a small table of virtual functions (the protected section at the end) that a
// back end fills in. The back ends, chosen once by the factories below:
//   - software (software/SoftwareRenderer): owns the screen's pixels, a plain surface drawn by
//     SDL's software renderer and by our own loops. Headless always; windowed when the GL driver
//     is a CPU rasteriser or there is none (RendererBackend::Automatic), or when asked
//     (RendererBackend::Software): then shown through the window's own surface, without OpenGL.
//   - accelerated (accelerated/AcceleratedRenderer): the GPU's SDL renderer drawing into an
//     off-screen picture of the device size.
// Either window shows the device screen scaled to fit, letterboxed, so reading pixels back and
// the screen size the game computes once are the same as headless.
//
// Frame contract: BeginFrame, then draws, then EndFrame. Draws outside a frame still land on the
// current target (tests and captures rely on that); EndFrame is what shows them in a window. A
// frame begun with a region (the frame's damage) clips every draw to the screen to it and shows
// only it; the rest of the screen keeps the last frame's pixels.
//
// Results: every draw gives the picture SDL's own drawing of the same call gives, within a step
// or two of rounding per colour channel (RendererFadedCopyTest compares every pixel). The front
// end skips fully transparent draws, fills a texture of one flat colour, copies an opaque texture
// at full alpha without blending and snaps a copy within a pixel of its texture's size to it; the
// software back end takes the cheaper paths its header lists. What each costs is in
// docs/performance.md.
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
    // True when drawing is done by the software back end: headless, or a window without a GPU.
    virtual bool IsSoftware() const = 0;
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
    virtual bool CopySlicesInto(const Texture& source, std::span<const SliceCopy> slices, int width,
                                int height, std::unique_ptr<Texture>& into) = 0;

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
    // as transparent.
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

protected:
    // A back end hands over the SDL pieces it draws with: the video subsystem and window (null
    // headless) and the SDL renderer (null when it could not be made: the factory then gives up).
    Renderer(int deviceWidth, int deviceHeight, std::unique_ptr<SdlVideoSubsystem> video,
             SdlWindowHandle window, SdlRendererHandle renderer);

    // ---- The back end's table ----------------------------------------------------------------
    // The window's drawable size in pixels (called only with a window).
    virtual void OutputSize(int& width, int& height) const = 0;
    // The SDL texture that stands for the device screen, or null when SDL's own output is it.
    virtual SDL_Texture* ScreenTexture() const = 0;
    // Shows the frame just drawn: only `region` of the screen when set, all of it otherwise.
    // Headless, finishes the draws.
    virtual void Present(std::optional<SDL_Rect> region) = 0;
    // Shortcuts for draws the back end does better than SDL's generic drawing. Each is asked
    // before that drawing and returns false, having drawn nothing, when the draw does not
    // qualify. `modulation` is the tint with its alpha; `flip` SDL's flip flags.
    //   BlendCopy: a copy of `source` onto `target` (whole or stretched).
    //   CopyFaded: the same copy at a lowered alpha, after BlendCopy declined it.
    //   MirrorOf: a picture standing for `texture` mirrored by `flip` (flipped texels), or null.
    //   BlendQuads: a mesh of upright quads of one picture (a run of glyphs).
    //   FillFlat: a flat-coloured upright quad; `multiplier` times the vertices' colour.
    //   DrawTransformed: a mesh of quads of `texture` under any affine map (rotated, scaled),
    //     drawn with filtering and antialiased edges; asked last, when no shortcut above took it.
    virtual bool BlendCopy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                           SDL_Color modulation, int flip) = 0;
    virtual bool CopyFaded(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                           SDL_Color modulation, int flip) = 0;
    virtual const Texture* MirrorOf(const Texture& texture, int flip) = 0;
    virtual bool BlendQuads(const Texture& texture, std::span<const RenderVertex> vertices,
                            std::span<const int> indices) = 0;
    virtual bool FillFlat(std::span<const RenderVertex> vertices, std::span<const int> indices,
                          Color multiplier) = 0;
    virtual bool DrawTransformed(const Texture& texture, std::span<const RenderVertex> vertices,
                                 std::span<const int> indices) = 0;
    // At the end of each frame: gives back the back end's own scratch pictures once unused for
    // kIdleFrames frames.
    virtual void ReleaseIdleScratch() = 0;

    // ---- For the back ends -------------------------------------------------------------------
    // Scratch pictures, the blur's and the back ends' own, are freed once unused for this many
    // frames: an overlay is shown for many frames in a row, or not at all.
    static constexpr uint64_t kIdleFrames = 120;
    // The clip in force on the current target (see ActiveClip in the .cpp).
    std::optional<SDL_Rect> ActiveClip() const;
    // Points SDL back at the current target and its clip, after a back end drew elsewhere.
    void RestoreTarget();
    Rect WholePixelsInTarget(const Rect& rect) const;
    // True until the window has been shown whole once since it was made or lost its contents.
    bool WindowStale() const { return m_windowStale; }
    void MarkWindowShown() { m_windowStale = false; }

private:
    void StartFrame(Color clear, std::optional<SDL_Rect> region);
    void SelectTarget(Texture* target);
    void RestoreLostTarget();
    void ApplyClip();
    bool ClipIsEmpty() const;

    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    // Declared first so that they are released last: the SDL renderer dies before its window,
    // and the textures made here die before it.
    std::unique_ptr<SdlVideoSubsystem> m_video;
    SdlWindowHandle m_window;
    SdlRendererHandle m_renderer;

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

    std::vector<SDL_Vertex> m_sdlVertices;
    std::vector<int> m_sdlIndices;
    bool m_reportedForeignTexture = false;

    struct BackdropKey {
        float size = 0.0f;
        float bright = 0.0f;
        Color tint;
        bool operator==(const BackdropKey&) const = default;
    };
    // The blur's pictures (three device-size buffers) go after kIdleFrames frames without a blur.
    void ReleaseIdleBackdrop();
    uint64_t m_backdropUsedFrame = 0;
    BackdropFilter m_backdrop;
    BackdropKey m_backdropKey;
    ImageData m_backdropSource;
    uint64_t m_backdropSourceHash = 0;
    ImageData m_backdropResult;
    std::unique_ptr<Texture> m_backdropTexture;

    bool m_waitsForRasters = true;
    SpriteResidency m_residency;
    // Last, so that it is destroyed first: no raster is being made once the rest goes.
    RasterWorker m_rasters;
};

}  // namespace engine
