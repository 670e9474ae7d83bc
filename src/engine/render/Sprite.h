#pragma once
// Sprite: an art asset, the source bytes of a PNG or an SVG plus its natural size and optional
// nine-slice borders. The content layer makes sprites from bundle files; Image widgets ask for the
// texture to draw at the size they are drawn.
//
// An SVG is rasterised at the size it is first drawn, so it stays sharp at any screen size and
// draws as a plain copy, and again only when it is drawn larger than its largest raster so far
// (those raster sizes go up in steps of about 41%, so a sprite that grows under a tween is
// rasterised a few times, not every frame). Once it has stayed 30 draws at one size smaller than
// its raster, it is rasterised at exactly that size. An SVG of one flat colour keeps a tiny
// raster whatever its drawn size. A
// PNG is decoded once. Either way one texture is kept per sprite.
//
// Lifetime contract: the texture returned by TextureFor stays valid until the next TextureFor or
// Release call on this sprite, or the sprite's destruction; do not keep it across frames.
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
    const SpriteBorder& Border() const { return m_border; }

    // The texture to draw this sprite `drawnPixelSize` device pixels large; null when the sprite
    // cannot be drawn. Its size may exceed the drawn size (draw it scaled).
    Texture* TextureFor(Renderer& renderer, Vector2 drawnPixelSize);

    // How many times pixels have been decoded or rasterised for a texture (cache checks).
    int RasterCount() const { return m_rasterCount; }
    // Frees the texture; the next TextureFor makes it again (bundle unload keeps no pixels).
    void Release();

private:
    float RasterScaleFor(Vector2 drawnPixelSize) const;
    float ExactScaleFor(Vector2 drawnPixelSize) const;
    bool MakeTexture(Renderer& renderer, float scale);

    std::vector<uint8_t> m_bytes;
    SpriteBorder m_border;
    bool m_isSvg = false;
    Vector2 m_naturalSize;
    // A PNG decoded for its size is kept until its first texture is made from it.
    ImageData m_decoded;
    std::unique_ptr<Texture> m_texture;
    float m_textureScale = 0.0f;
    bool m_flat = false;
    // Requests in a row for one exact scale below the raster's, before it is made again.
    static constexpr int kSettleRequests = 30;
    float m_settleScale = 0.0f;
    int m_settleCount = 0;
    int m_rasterCount = 0;
    bool m_reportedFailure = false;
};

}  // namespace engine
