#pragma once
// SoftwareRenderer: the back end that owns the screen's pixels (SoftwareScreen) and draws them on
// the CPU: headless always, and in a window without a GPU, where the finished frame is shown
// through the window's own surface (WindowSurfacePresenter), without OpenGL. Made by
// Renderer::CreateHeadless and Renderer::CreateWindowed; everyone else sees a Renderer.
//
// SDL's software renderer draws what the front end hands it; this back end takes the draws its
// generic loops do slowly (docs/performance.md has the figures):
//   - unscaled translucent copies onto the screen (fading, tinted or mirrored pictures) and runs
//     of glyphs are blended by our own loop (SoftwareBlend) straight into the screen's pixels;
//     stretched ones are stretched first and then blended;
//   - a large translucent fill is blended from one row of its colour;
//   - a faded copy elsewhere is modulated into a scratch picture first, then blended by SDL's
//     fast loop; a translucent picture drawn mirrored is copied from a mirror made once per upload;
//   - a rotated or scaled picture that no shortcut above takes (a character tilting in, a glyph
//     of curved text) is composed by pixman (PixmanCompositor): filtered, with antialiased edges;
//   - sliced pictures are baked by SDL's surface blits into plain pictures that stay readable.
// The scratch pictures and the mirrors are freed once unused for kIdleFrames frames.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/software/AffineQuad.h"
#include "engine/render/software/PixmanCompositor.h"
#include "engine/render/software/SoftwareScreen.h"
#include "engine/render/software/WindowSurfacePresenter.h"

namespace engine::software {

class SoftwareRenderer final : private SoftwareScreen, public Renderer {
public:
    // Headless when `window` is null. Null (with an error line) when the screen cannot be made.
    static std::unique_ptr<Renderer> Create(int deviceWidth, int deviceHeight,
                                            std::unique_ptr<SdlVideoSubsystem> video,
                                            SdlWindowHandle window);
    ~SoftwareRenderer() override;

    bool IsSoftware() const override { return true; }
    bool CopySlicesInto(const Texture& source, std::span<const SliceCopy> slices, int width,
                        int height, std::unique_ptr<Texture>& into) override;

private:
    SoftwareRenderer(int deviceWidth, int deviceHeight, std::unique_ptr<SdlVideoSubsystem> video,
                     SdlWindowHandle window);

    void OutputSize(int& width, int& height) const override;
    SDL_Texture* ScreenTexture() const override { return nullptr; }
    void Present(std::optional<SDL_Rect> region) override;
    bool BlendCopy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                   SDL_Color modulation, int flip) override;
    bool CopyFaded(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                   SDL_Color modulation, int flip) override;
    const Texture* MirrorOf(const Texture& texture, int flip) override;
    bool BlendQuads(const Texture& texture, std::span<const RenderVertex> vertices,
                    std::span<const int> indices) override;
    bool FillFlat(std::span<const RenderVertex> vertices, std::span<const int> indices,
                  Color multiplier) override;
    bool DrawTransformed(const Texture& texture, std::span<const RenderVertex> vertices,
                         std::span<const int> indices) override;
    void ReleaseIdleScratch() override;

    bool CanBlendOntoScreen(const Texture& texture) const;
    bool IsOutOfPixmansReach(const AffineQuad& quad) const;
    static bool IsUnscaledCopy(const Texture& texture, const SDL_Rect& source,
                               const SDL_FRect& target);
    bool BlendStretchedOntoScreen(const Texture& texture, const SDL_Rect& source,
                                  const SDL_FRect& target, SDL_Color modulation, int flip);
    void BlendRectOntoScreen(const uint8_t* pixels, int pitch, SourceOrder order,
                             const SDL_Rect& source, const SDL_Rect& placed, int flip,
                             SDL_Color modulation);

    WindowSurfacePresenter m_presenter;
    PixmanCompositor m_compositor;
    std::vector<AffineQuad> m_affineQuads;

    struct QuadCopy {
        SDL_Rect source;
        SDL_Rect placed;
        SDL_Color modulation;
    };
    std::vector<QuadCopy> m_quadCopies;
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
    std::vector<Mirror> m_mirrors;
};

}  // namespace engine::software
