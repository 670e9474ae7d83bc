#include "engine/render/TextPainter.h"

#include "engine/render/Renderer.h"

namespace engine {

void TextPainter::Draw(Renderer& renderer, GlyphAtlas& atlas, std::span<const GlyphQuad> quads,
                       Vector2 origin, float scale, Color tint) {
    for (int page = 0; page < atlas.PageCount(); ++page) {
        m_vertices.clear();
        m_indices.clear();
        for (const GlyphQuad& quad : quads) {
            const Color color = quad.color * tint;
            if (quad.page != page || color.a <= 0.0f) {
                continue;
            }
            const int first = static_cast<int>(m_vertices.size());
            for (int corner = 0; corner < 4; ++corner) {
                m_vertices.push_back(
                    {origin + quad.corners[corner] * scale, color, quad.uvs[corner]});
            }
            for (int offset : {0, 1, 2, 0, 2, 3}) {
                m_indices.push_back(first + offset);
            }
        }
        if (!m_indices.empty()) {
            if (Texture* texture = atlas.PageTexture(renderer, page)) {
                renderer.DrawGeometry(texture, m_vertices, m_indices);
            }
        }
    }
}

}  // namespace engine
