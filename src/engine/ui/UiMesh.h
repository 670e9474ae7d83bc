#pragma once
// UiMesh: the triangles of one graphic in its node's local space (canvas units, y up, origin at
// the pivot), as a plain triangle list: every three vertices make a triangle and every quad is
// six vertices (bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left).
// Graphics fill it in OnPopulateMesh; a subclass may rewrite the vertices (curved text bends each
// glyph's six). The draw pass maps positions to device pixels. uv follows the texture's rows: v = 0
// at the top of the picture. Each quad also names the texture page it samples (a text's glyphs
// may sit on several atlas pages); vertices added without AddQuad use page 0.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderVertex.h"

namespace engine {

class UiMesh {
public:
    std::vector<RenderVertex>& Vertices() { return m_vertices; }
    const std::vector<RenderVertex>& Vertices() const { return m_vertices; }
    size_t QuadCount() const { return m_vertices.size() / 6; }
    bool Empty() const { return m_vertices.empty(); }
    void Clear() {
        m_vertices.clear();
        m_quadPages.clear();
    }
    // The texture page of quad `index` (its vertices 6 x index to 6 x index + 5).
    int QuadPage(size_t index) const { return index < m_quadPages.size() ? m_quadPages[index] : 0; }
    bool UsesSeveralPages() const;

    // A rectangle of `rect` showing the part `uv` of the texture (u right, v down).
    void AddQuad(const Rect& rect, const Rect& uv, Color color, int page = 0);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const RenderVertex& bottomLeft, const RenderVertex& topLeft,
                 const RenderVertex& topRight, const RenderVertex& bottomRight, int page = 0);

private:
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_quadPages;  // one per quad added with AddQuad
};

}  // namespace engine
