#pragma once
// UiMesh: the triangles of one graphic in its node's local space (canvas units, y up, origin at
// the pivot), as a plain triangle list: every three vertices make a triangle and every quad is
// six vertices (bottom-left, top-left, top-right, then top-right, bottom-right, bottom-left).
// Graphics fill it in OnPopulateMesh; a subclass may rewrite the vertices (curved text bends each
// glyph's six). The draw pass maps positions to device pixels. uv follows the texture's rows: v = 0
// at the top of the picture.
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
    void Clear() { m_vertices.clear(); }

    // A rectangle of `rect` showing the part `uv` of the texture (u right, v down).
    void AddQuad(const Rect& rect, const Rect& uv, Color color);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const RenderVertex& bottomLeft, const RenderVertex& topLeft,
                 const RenderVertex& topRight, const RenderVertex& bottomRight);

private:
    std::vector<RenderVertex> m_vertices;
};

}  // namespace engine
