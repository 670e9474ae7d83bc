/*
 * Paints glyph triangles in software into one image and keeps a texture of it. Paint sizes the
 * image around the vertices, fills two triangles a glyph and returns the rectangle the image
 * covers in the vertices' own units. It needs no renderer; it only marks the texture stale, and
 * TextureFor creates or refreshes it when drawing asks. Paint therefore has to run before
 * TextureFor can show new content.
 */
#include "game/plugins/custom_text/CurvedTextPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/Texture.h"

namespace Vendra::Plugins::CustomText {
namespace {

// A pixel of room around the glyphs, so that their soft edges are not cut.
constexpr float kMargin = 1.0f;

// Clamping first keeps the cast from wrapping; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

CurvedTextPicture::CurvedTextPicture() = default;
CurvedTextPicture::~CurvedTextPicture() = default;

engine::Rect CurvedTextPicture::Paint(std::span<const engine::RenderVertex> vertices,
                                      std::span<const int> pages, const engine::GlyphAtlas& atlas,
                                      float pixelsPerUnit) {
    m_uploaded = false;
    // Six vertices make a glyph; an incomplete group at the end is ignored.
    const size_t quads = vertices.size() / 6;
    // Written as a negated comparison so that a NaN scale is turned away too.
    if (quads == 0 || !(pixelsPerUnit > 0.0f)) {
        m_image = engine::ImageData();
        m_local = {};
        return m_local;
    }
    engine::Vector2 low = vertices[0].position;
    engine::Vector2 high = low;
    for (const engine::RenderVertex& v : vertices.first(quads * 6)) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    // The margin is in picture pixels, so at 2 pixels a unit it adds 0.5 units on each side.
    const float margin = kMargin / pixelsPerUnit;
    m_local = {low.x - margin, low.y - margin, high.x - low.x + 2 * margin,
               high.y - low.y + 2 * margin};
    m_pixelsPerUnit = pixelsPerUnit;
    // Rounded up so nothing is cut: 11.2 units at 2 pixels a unit are 22.4 pixels, which become
    // 23, and the rectangle then widens to 11.5 units.
    const int width = std::max(1, static_cast<int>(std::ceil(m_local.width * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::ceil(m_local.height * pixelsPerUnit)));
    m_image = engine::ImageData(width, height);
    // The picture is exactly whole pixels: its local rectangle grows to match.
    m_local.width = static_cast<float>(width) / pixelsPerUnit;
    // The final height must be in place before painting, because PaintTriangle measures rows down
    // from the rectangle's top edge.
    m_local.height = static_cast<float>(height) / pixelsPerUnit;
    // Glyphs are painted in mesh order, so where two overlap the later one lies on top.
    for (size_t q = 0; q < quads; ++q) {
        const engine::RenderVertex* v = &vertices[q * 6];
        // Quads without an entry in pages use page 0.
        const int page = q < pages.size() ? pages[q] : 0;
        const engine::RenderVertex* upper[3] = {&v[1], &v[2], &v[0]};  // top-left, top-right, bl
        const engine::RenderVertex* lower[3] = {&v[3], &v[4], &v[5]};  // top-right, br, bl
        PaintTriangle(upper, false, page, atlas);
        PaintTriangle(lower, true, page, atlas);
    }
    return m_local;
}

// Fills the pixels whose centres lie in the triangle (those on its shared diagonal once: the
// lower triangle skips them), taking each one's coverage bilinearly from the atlas page at the
// uv the triangle maps the centre to.
void CurvedTextPicture::PaintTriangle(const engine::RenderVertex* corner[3], bool lower, int page,
                                      const engine::GlyphAtlas& atlas) {
    const int side = atlas.PageSide(page);
    if (side <= 0) {
        return;
    }
    // Flips y, as local y grows upwards while image rows count downwards: the top edge of the
    // rectangle maps to row 0.
    const auto toPicture = [&](engine::Vector2 p) {
        return engine::Vector2{(p.x - m_local.x) * m_pixelsPerUnit,
                               (m_local.YMax() - p.y) * m_pixelsPerUnit};
    };
    const engine::Vector2 a = toPicture(corner[0]->position);
    const engine::Vector2 b = toPicture(corner[1]->position);
    const engine::Vector2 c = toPicture(corner[2]->position);
    // Twice the signed area. Dividing by it below makes the weights positive inside for either
    // winding, and a triangle squashed to a line is dropped before that division.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f) {
        return;
    }
    // The whole triangle takes the colour of its first corner; only the uv is interpolated.
    const engine::Color color = corner[0]->color;
    // The pixel range is held inside the image, so the loops never touch a pixel beyond its edges.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 =
        std::min(m_image.Width() - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 =
        std::min(m_image.Height() - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const engine::Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Barycentric weights of a, b and c.
            const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
            const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
            const float wa = 1.0f - wb - wc;
            // The diagonal (b-c of the upper, a-c of the lower) belongs to the upper triangle.
            const bool inside = wa >= 0.0f && wb >= 0.0f && wc >= 0.0f && !(lower && wb == 0.0f);
            if (!inside) {
                continue;
            }
            const engine::Vector2 uv = corner[0]->uv * wa + corner[1]->uv * wb + corner[2]->uv * wc;
            // The half pixel moves from edge-based to centre-based coordinates: uv 0.25 on a page
            // of side 256 gives 63.5, midway between the centres of pixels 63 and 64.
            const float coverage = atlas.CoverageAt(page, uv.x * side - 0.5f, uv.y * side - 0.5f);
            if (coverage <= 0.0f) {
                continue;
            }
            // Straight alpha "over" what earlier glyphs painted.
            const float alpha = color.a * coverage;
            const engine::Rgba8 below = m_image.Pixel(x, y);
            const float belowAlpha = below.a / 255.0f;
            // White at alpha 0.5 over black at about 0.5 gives an alpha of about 0.75 and a grey
            // of 0.5 / 0.75, about 170 of 255. Dividing by the new alpha keeps the stored colour
            // unmultiplied.
            const float outAlpha = alpha + belowAlpha * (1.0f - alpha);
            const auto mix = [&](float top, uint8_t under) {
                return (top * alpha + under / 255.0f * belowAlpha * (1.0f - alpha)) / outAlpha;
            };
            m_image.SetPixel(x, y,
                             {ToByte(mix(color.r, below.r)), ToByte(mix(color.g, below.g)),
                              ToByte(mix(color.b, below.b)), ToByte(outAlpha)});
        }
    }
}

// The texture stays owned by this object, and a later call may replace it, so callers should fetch
// the pointer again for each draw.
const engine::Texture* CurvedTextPicture::TextureFor(engine::Renderer& renderer) {
    if (m_image.Width() <= 0 || m_image.Height() <= 0) {
        return nullptr;
    }
    // A texture is reused only for the same renderer and the same size; otherwise it is dropped
    // and built anew from the image.
    if (m_texture && (!m_texture->BelongsTo(renderer) || m_texture->Width() != m_image.Width() ||
                      m_texture->Height() != m_image.Height())) {
        m_texture.reset();
        m_uploaded = false;
    }
    if (!m_texture) {
        m_texture = engine::Texture::FromImage(renderer, m_image, "curved text",
                                               engine::TextureAccess::Streaming);
        m_uploaded = m_texture != nullptr;
    } else if (!m_uploaded) {
        // A failed upload leaves the flag false, so the next call tries again; until then the
        // texture is still returned.
        m_uploaded = m_texture->Upload(m_image);
    }
    return m_texture.get();
}

}  // namespace Vendra::Plugins::CustomText
