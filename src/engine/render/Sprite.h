#pragma once
// Sprite: an art asset, the source bytes of a PNG or an SVG plus its natural size and optional
// nine-slice borders. The content layer makes sprites from bundle files; Image widgets and
// materials ask for the texture to draw at the size they are drawn.
//
// Raster sizes. An SVG is rasterised at the size it is first drawn, so it stays sharp at any
// screen size and draws as a plain copy, and again only when it is drawn larger than its largest
// raster so far (those raster sizes go up in steps of about 41%, so a sprite that grows under a
// tween is rasterised a few times, not every frame) - unless the raster was prewarmed and not
// drawn yet, which is made again at exactly the drawn size. Once it has stayed 30 draws at one size
// smaller than its raster, it is rasterised at exactly that size. An SVG of one flat colour keeps
// a tiny raster whatever its drawn size. A PNG is decoded once. Either way one texture is kept
// per sprite.
//
// Rasters off the frame. Rasterising a full-screen SVG takes several frames' time (figures in
// docs/performance.md), so a frame never waits for one unless its renderer says so:
//   renderer waits for rasters?   raster needed        TextureFor returns
//   no  (a window, the bench)     queued on the        the previous raster (drawn scaled) while
//                                 renderer's           the new one is made; null - draw nothing
//                                 RasterWorker         for this picture - when there is none
//   yes (headless: tests,         made in the call     the new raster
//        scripts, screenshots)
// Drawing into a render target other than the screen (a shot of the game for sharing) always
// waits, since such a picture is kept. A queued raster is picked up by the first TextureFor after
// it is done; the UI system draws a frame as soon as one is (RasterWorker::FinishedCount). While
// one raster is pending no other is asked for: when it arrives the sprite asks again if it is
// still too small, so a picture first shown under a growing tween is not queued afresh each frame.
// Renderer::FlushRasters, or switching the renderer to waiting, makes the next draw complete.
//
// Prewarm queues the raster a draw at that size would need, without drawing, so that art is ready
// before its first frame (the main menu's art during the splash, a level's while it loads).
//
// Releasing. Pixels of a sprite not drawn for a while are given back (see SpriteResidency for the
// rule); Release does it at once. A released sprite is rasterised again when next drawn, off the
// frame like any other raster.
//
// A picture that cannot be rasterised or uploaded logs once and is not tried again until it is
// released: retrying every frame would cost a raster a frame for nothing.
//
// One sprite drawn at two sizes in one frame (one picture on two images, a blend's source drawn
// over a larger rectangle) is made at exactly the larger size, not a growth step above it: a
// second size within a frame is no tween. The texture handed out earlier in that frame is kept
// until the frame ends, so what the frame's draw list holds stays drawable.
//
// Lifetime contract: the texture returned by TextureFor stays valid until the end of the frame
// (the renderer's sweep), a Release call, or the sprite's destruction; do not keep it across
// frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/ImageData.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;
class SpriteResidency;
struct RasterJob;

// Nine-slice borders, in pixels of the sprite's natural size, measured inwards from each edge.
struct SpriteBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Object {
public:
    // Reads the natural size (decoding a PNG once, or reading the size an SVG declares). A sprite
    // whose bytes cannot be read is still made, with a zero size, draws nothing, and logs why.
    Sprite(std::string name, std::vector<uint8_t> bytes, SpriteBorder border = {});
    ~Sprite() override;

    bool IsSvg() const { return m_isSvg; }
    bool IsValid() const { return m_naturalSize.x > 0 && m_naturalSize.y > 0; }
    Vector2 NaturalSize() const { return m_naturalSize; }
    // The source bytes (PNG or SVG) the sprite was made from; empty when it has none.
    const std::vector<uint8_t>& Bytes() const;
    const SpriteBorder& Border() const { return m_border; }

    // The texture to draw this sprite `drawnPixelSize` device pixels large; null when the sprite
    // cannot be drawn, or has no raster yet while its first one is being made (draw nothing for
    // it then). Its size may differ from the drawn size (draw it scaled).
    Texture* TextureFor(Renderer& renderer, Vector2 drawnPixelSize);
    // Asks for the raster a draw at `drawnPixelSize` would need, queued on the renderer's worker
    // (made now if the renderer waits for rasters), and counts as a draw for releasing.
    void Prewarm(Renderer& renderer, Vector2 drawnPixelSize);

    // True while a raster is being made off the frame.
    bool IsPending() const { return m_pending != nullptr; }
    // True when a texture of `renderer` is held (drawable now, or after a scaled draw).
    bool HoldsTextureOf(const Renderer& renderer) const;
    // Bytes of the texture held (4 a pixel); 0 when none.
    size_t TextureBytes() const;

    // How many times pixels have been decoded or rasterised for a texture (cache checks).
    int RasterCount() const { return m_rasterCount; }
    // Frees the texture and drops a pending raster; the next TextureFor makes it again (bundle
    // unload keeps no pixels).
    void Release();

    // When this sprite was last drawn or prewarmed: its renderer's frame and clock then.
    uint64_t LastDrawnFrame() const { return m_lastDrawnFrame; }
    double LastDrawnTime() const { return m_lastDrawnTime; }

private:
    friend class SpriteResidency;

    float RasterScaleFor(Vector2 drawnPixelSize) const;
    float ExactScaleFor(Vector2 drawnPixelSize) const;
    // Whether the draw must come with its raster rather than a frame or two late.
    static bool MustWait(const Renderer& renderer);
    void NoteDrawn(Renderer& renderer);
    // Takes a pending raster that is done (or, when `wait`, waits for it) into the texture.
    void CollectPending(Renderer& renderer, bool wait);
    // Gets a raster at `scale` made: now when `wait`, otherwise queued unless one is pending.
    // False when it was made now and failed.
    bool Request(Renderer& renderer, float scale, bool wait);
    std::shared_ptr<RasterJob> MakeJob(float scale) const;
    bool Adopt(Renderer& renderer, RasterJob& job);
    Texture* Current(const Renderer& renderer) const;
    bool HandedOutThisFrame(const Renderer& renderer) const;
    // Current, noted as handed out in this frame.
    Texture* HandOut(const Renderer& renderer);
    void ForgetTracking(const Renderer& renderer);
    // Frees textures replaced during a frame; the residency's sweep calls it at the frame's end.
    void DropReplaced() { m_replaced.clear(); }

    std::shared_ptr<const std::vector<uint8_t>> m_bytes;
    SpriteBorder m_border;
    bool m_isSvg = false;
    Vector2 m_naturalSize;
    // A PNG decoded for its size is kept until its first texture is made from it.
    ImageData m_decoded;
    std::unique_ptr<Texture> m_texture;
    // Textures handed out in this frame and replaced since, kept until the frame ends.
    std::vector<std::unique_ptr<Texture>> m_replaced;
    // The renderer frame in which m_texture was last handed out.
    uint64_t m_handedOutFrame = 0;
    bool m_handedOut = false;
    // Whether a draw (not a prewarm) has used the raster held now.
    bool m_drawnSinceRaster = false;
    bool m_prewarming = false;
    float m_textureScale = 0.0f;
    bool m_flat = false;
    // Requests in a row for one exact scale below the raster's, before it is made again.
    static constexpr int kSettleRequests = 30;
    float m_settleScale = 0.0f;
    int m_settleCount = 0;
    int m_rasterCount = 0;
    bool m_reportedFailure = false;
    bool m_failed = false;

    // The raster being made off the frame, and the renderer whose worker makes it.
    std::shared_ptr<RasterJob> m_pending;
    Ref<Renderer> m_pendingOn;
    // The renderer whose residency list holds this sprite.
    Ref<Renderer> m_trackedOn;
    uint64_t m_lastDrawnFrame = 0;
    double m_lastDrawnTime = 0.0;
};

}  // namespace engine
