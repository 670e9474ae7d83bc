#pragma once
// FocusRing: the ring drawn round the keyboard-focused control. It follows the control's own
// shape: the rectangle its picture is drawn in (not the wider box a picture kept in proportion
// may sit in) with the picture's corner radius, so a round button gets a round ring and a
// rounded one a rounded ring. Two tones, so it shows on every background: a dark outline
// outside a bright band. Its inner edge lies on the shape's edge; every edge is feathered by a
// pixel, so the ring is as smooth as the art it goes round.
//
// CanvasRenderer calls ShapeOf when it collects a frame and Draw after the last graphic.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderVertex.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Renderer;
class Selectable;
class Sprite;

class FocusRing {
public:
    static constexpr Color kBandColor{1.0f, 0.76f, 0.03f, 1.0f};
    static constexpr Color kOutlineColor{0.16f, 0.09f, 0.06f, 0.85f};
    static constexpr float kBandWidth = 3.0f;     // device pixels, from the shape's edge out
    static constexpr float kOutlineWidth = 2.0f;  // beyond the band
    static constexpr float kReach = kBandWidth + kOutlineWidth + 1.0f;

    struct Shape {
        Rect rect;  // device pixels
        float radius = 0.0f;
        bool operator==(const Shape&) const = default;
    };

    // The shape of `control` in device pixels, its drawing moved by `lift` (the hover lift, or
    // the identity); nullopt when it covers no pixel.
    std::optional<Shape> ShapeOf(const Selectable& control, const Affine2D& lift);
    void Draw(Renderer& renderer, const Shape& shape);

    // The corner radius of a picture, in its own pixels: how far its top-left corner is cut away
    // along the diagonal, as a circle's arc cuts it. Zero for a square corner.
    static float CornerRadius(const Sprite& sprite);

private:
    void AddBand(const Shape& shape, float from, float to, Color color);

    // The last picture's radius, looked up again only when the focus moves to another picture.
    Ref<Sprite> m_radiusSprite;
    float m_spriteRadius = 0.0f;
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
