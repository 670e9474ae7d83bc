#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
    AddQuad({{rect.x, rect.y}, color, {uv.x, uv.YMax()}},
            {{rect.x, rect.YMax()}, color, {uv.x, uv.y}},
            {{rect.XMax(), rect.YMax()}, color, {uv.XMax(), uv.y}},
            {{rect.XMax(), rect.y}, color, {uv.XMax(), uv.YMax()}});
}

void UiMesh::AddQuad(const RenderVertex& bottomLeft, const RenderVertex& topLeft,
                     const RenderVertex& topRight, const RenderVertex& bottomRight) {
    m_vertices.push_back(bottomLeft);
    m_vertices.push_back(topLeft);
    m_vertices.push_back(topRight);
    m_vertices.push_back(topRight);
    m_vertices.push_back(bottomRight);
    m_vertices.push_back(bottomLeft);
}

}  // namespace engine
