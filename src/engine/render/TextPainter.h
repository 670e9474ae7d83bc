#pragma once
// TextPainter: draws laid-out glyph quads with their atlas's page textures, one batch per page.
// For simple text drawing (tests, debug overlays, widgets without a custom mesh); a widget that
// bends or animates its glyphs builds its own vertices from the same quads.
//
// Quads whose colour (times the tint) is fully transparent are skipped: they still hold their
// place in the layout but cost nothing to draw. Buffers are reused between calls.
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Renderer;

class TextPainter {
public:
    // Box-local (0, 0) lands at `origin` in device pixels; box pixels are scaled by `scale`.
    void Draw(Renderer& renderer, GlyphAtlas& atlas, std::span<const GlyphQuad> quads,
              Vector2 origin, float scale = 1.0f, Color tint = Color::White());

private:
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
