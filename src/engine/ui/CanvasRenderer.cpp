#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

bool HasArea(const Rect& r) {
    return r.width > 0.0f && r.height > 0.0f;
}

}  // namespace

void CanvasRenderer::Draw(World& world, Renderer& renderer, const Selectable* focused) {
    CanvasWalker::Walk(world, [&](const CanvasWalker::Visit& visit) {
        if (visit.alpha <= 0.0f) {
            return;
        }
        const std::vector<Graphic*> graphics = visit.node.GetComponents<Graphic>();
        if (graphics.empty()) {
            return;
        }
        if (visit.clipped) {
            if (!HasArea(visit.clip)) {
                return;
            }
            renderer.PushClip(visit.clip);
        }
        for (Graphic* graphic : graphics) {
            if (graphic->IsEnabled()) {
                DrawGraphic(*graphic, visit.toDevice, visit.alpha, renderer);
            }
        }
        if (visit.clipped) {
            renderer.PopClip();
        }
    });
    if (focused && focused->IsActiveAndEnabled()) {
        DrawFocusRing(*focused, renderer);
    }
}

void CanvasRenderer::DrawGraphic(Graphic& graphic, const Affine2D& toDevice, float alpha,
                                 Renderer& renderer) {
    const Rect bounds = CanvasSpace::Bounds(toDevice, graphic.GetNode().LocalRect());
    const Color tint = graphic.Tint() * Color{1, 1, 1, alpha};
    const Material* material = graphic.GetMaterial();
    if (material && material->Effect() != MaterialEffect::Plain) {
        if (HasArea(bounds)) {
            renderer.DrawMaterial(*material, bounds,
                                  graphic.MainTexture(renderer, bounds.Size(), 0),
                                  graphic.GetColor() * tint);
        }
        return;
    }
    DrawMesh(graphic, toDevice, material ? tint * material->GetColor("_Color") : tint,
             bounds.Size(), renderer);
}

void CanvasRenderer::DrawMesh(Graphic& graphic, const Affine2D& toDevice, Color tint,
                              Vector2 drawnSize, Renderer& renderer) {
    const UiMesh& mesh = graphic.GetMesh();
    if (mesh.Empty()) {
        return;
    }
    const Material* material = graphic.GetMaterial();
    const Texture* materialTexture =
        material ? material->TextureFor("_MainTex", renderer, drawnSize) : nullptr;
    const std::vector<RenderVertex>& source = mesh.Vertices();
    const size_t quads = mesh.QuadCount();
    int page = 0;
    int lastPage = 0;
    for (size_t q = 0; q < quads; ++q) {
        lastPage = std::max(lastPage, mesh.QuadPage(q));
    }
    // One draw per texture page; almost every mesh has only page 0.
    for (page = 0; page <= lastPage; ++page) {
        m_vertices.clear();
        const bool singlePage = lastPage == 0;
        const size_t vertexCount = singlePage ? source.size() : quads * 6;
        for (size_t i = 0; i < vertexCount; ++i) {
            if (!singlePage && mesh.QuadPage(i / 6) != page) {
                continue;
            }
            RenderVertex v = source[i];
            v.position = toDevice.Apply(v.position);
            v.color = v.color * tint;
            m_vertices.push_back(v);
        }
        if (m_vertices.empty()) {
            continue;
        }
        m_indices.resize(m_vertices.size() - m_vertices.size() % 3);
        for (size_t i = 0; i < m_indices.size(); ++i) {
            m_indices[i] = static_cast<int>(i);
        }
        const Texture* texture =
            materialTexture ? materialTexture : graphic.MainTexture(renderer, drawnSize, page);
        renderer.DrawGeometry(texture, m_vertices, m_indices);
    }
}

void CanvasRenderer::DrawFocusRing(const Selectable& focused, Renderer& renderer) {
    const Rect bounds = CanvasSpace::DeviceBounds(focused.GetNode());
    if (!HasArea(bounds)) {
        return;
    }
    const float w = kFocusRingWidth;
    const Rect outer{bounds.x - w, bounds.y - w, bounds.width + 2 * w, bounds.height + 2 * w};
    // A dark hairline around the ring keeps it visible on light art.
    const Color dark{0, 0, 0, 0.6f};
    const Rect edge{outer.x - 1, outer.y - 1, outer.width + 2, outer.height + 2};
    renderer.FillRect({edge.x, edge.y, edge.width, 1}, dark);
    renderer.FillRect({edge.x, edge.YMax() - 1, edge.width, 1}, dark);
    renderer.FillRect({edge.x, outer.y, 1, outer.height}, dark);
    renderer.FillRect({edge.XMax() - 1, outer.y, 1, outer.height}, dark);
    renderer.FillRect({outer.x, outer.y, outer.width, w}, kFocusRingColor);
    renderer.FillRect({outer.x, bounds.YMax(), outer.width, w}, kFocusRingColor);
    renderer.FillRect({outer.x, bounds.y, w, bounds.height}, kFocusRingColor);
    renderer.FillRect({bounds.XMax(), bounds.y, w, bounds.height}, kFocusRingColor);
}

}  // namespace engine
