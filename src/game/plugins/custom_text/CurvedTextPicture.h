#pragma once
// CurvedTextPicture: the picture a curved text is drawn from. The glyph quads bent onto the arc
// are painted into one picture on the CPU: every pixel a glyph touches takes its coverage from the
// glyph's atlas raster, sampled bilinearly at the exact (sub-pixel) point the bend maps it from,
// so a glyph turned by the arc keeps smooth edges instead of the stair steps a nearest-pixel copy
// of a rotated quad shows. The picture is then drawn as one upright quad at one picture pixel a
// device pixel, which every renderer copies cleanly.
//
// Each quad is six vertices in UiMesh's order (bottom-left, top-left, top-right, top-right,
// bottom-right, bottom-left) in the node's local space (y up), with uvs on its atlas page; the
// quad's colour is its first vertex's. Overlapping glyphs are painted over each other in order.
//
// Who calls it: CurvedText, after it has bent its glyph quads.
#include <memory>
#include <span>

#include "engine/math/Rect.h"
#include "engine/render/ImageData.h"
#include "engine/render/RenderVertex.h"

namespace engine {
class GlyphAtlas;
class Renderer;
class Texture;
}  // namespace engine

namespace Vendra::Plugins::CustomText {

class CurvedTextPicture {
public:
    CurvedTextPicture();
    ~CurvedTextPicture();

    // Paints the quads (their pages in `pages`, one a quad) at `pixelsPerUnit` picture pixels a
    // local unit; returns the local rectangle the picture covers (empty for no quads).
    engine::Rect Paint(std::span<const engine::RenderVertex> vertices, std::span<const int> pages,
                       const engine::GlyphAtlas& atlas, float pixelsPerUnit);
    const engine::ImageData& Image() const { return m_image; }
    // The picture as a texture of `renderer`, uploaded again after each Paint; null when empty.
    const engine::Texture* TextureFor(engine::Renderer& renderer);

private:
    void PaintTriangle(const engine::RenderVertex* corner[3], bool lower, int page,
                       const engine::GlyphAtlas& atlas);

    engine::ImageData m_image;
    engine::Rect m_local;
    float m_pixelsPerUnit = 1.0f;
    std::unique_ptr<engine::Texture> m_texture;
    bool m_uploaded = false;
};

}  // namespace Vendra::Plugins::CustomText
