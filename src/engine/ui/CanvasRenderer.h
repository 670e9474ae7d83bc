#pragma once
// CanvasRenderer: the draw pass of the UI. Walks the root canvases back to front (CanvasWalker)
// and draws every enabled graphic on an active node:
//   - its mesh mapped to device pixels, vertex colours x the graphic's tint x the alpha of the
//     canvas groups above it, with its texture page by page (plain material: x "_Color", and
//     "_MainTex" replaces the graphic's own texture);
//   - with a Blur or Blend material, the material's effect over the graphic's device rectangle
//     (the blur reads what has been drawn so far, so it blurs what lies behind it);
//   - inside the clip of the RectMask2Ds above it; nothing at all when that clip is empty.
// Then a ring around the keyboard-focused control, if there is one.
//
// Called by the UI system's render stage, or directly by tests and the screenshot code. Buffers
// are reused from frame to frame.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderVertex.h"

namespace engine {

class Graphic;
class Renderer;
class Selectable;
class World;
struct Affine2D;
struct Rect;

class CanvasRenderer {
public:
    static constexpr Color kFocusRingColor{1.0f, 0.76f, 0.03f, 1.0f};
    static constexpr float kFocusRingWidth = 4.0f;

    void Draw(World& world, Renderer& renderer, const Selectable* focused = nullptr);

private:
    void DrawGraphic(Graphic& graphic, const Affine2D& toDevice, float alpha, Renderer& renderer);
    void DrawMesh(Graphic& graphic, const Affine2D& toDevice, Color tint, Vector2 drawnSize,
                  Renderer& renderer);
    void DrawFocusRing(const Selectable& focused, Renderer& renderer);

    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
