#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine {

bool UiMesh::UsesSeveralPages() const {
    return std::any_of(m_quadPages.begin(), m_quadPages.end(), [](int page) { return page != 0; });
}

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color color, int page) {
    AddQuad({{rect.x, rect.y}, color, {uv.x, uv.YMax()}},
            {{rect.x, rect.YMax()}, color, {uv.x, uv.y}},
            {{rect.XMax(), rect.YMax()}, color, {uv.XMax(), uv.y}},
            {{rect.XMax(), rect.y}, color, {uv.XMax(), uv.YMax()}}, page);
}

void UiMesh::AddQuad(const RenderVertex& bottomLeft, const RenderVertex& topLeft,
                     const RenderVertex& topRight, const RenderVertex& bottomRight, int page) {
    // Pages line up with quads only while every quad comes through here.
    m_quadPages.resize(m_vertices.size() / 6, 0);
    m_vertices.push_back(bottomLeft);
    m_vertices.push_back(topLeft);
    m_vertices.push_back(topRight);
    m_vertices.push_back(topRight);
    m_vertices.push_back(bottomRight);
    m_vertices.push_back(bottomLeft);
    m_quadPages.push_back(page);
}

}  // namespace engine
