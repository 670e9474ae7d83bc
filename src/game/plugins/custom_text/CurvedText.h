#pragma once
// CurvedText: a text widget that bends its text along a circle, as the category name above the
// scene list does. The text widget lays the text out and builds its glyph quads as usual
// (alignment, line breaks, font); then every vertex moves onto the arc: its distance along the
// baseline becomes an angle around the circle and its height above the baseline a distance from
// the circle's edge. Every frame the rectangle's width is set to the arc the text may fill, so the
// widget's own line breaking wraps the text at that arc.
//
// With r = Radius x ScaleFactor (canvas units), C the circumference and a = 360 x x / C degrees
// (clockwise from the top, equal to x / r radians), a vertex (x, y) of the node's local space goes
//   InverseCurve false  (sin a (r + y), cos a (r + y) - r)   centre (0, -r): over the top, glyph
//                                                            tops pointing away from the centre
//   InverseCurve true   (sin a (r - y), r - cos a (r - y))   centre (0, r): along the bottom, glyph
//                                                            tops pointing towards the centre
// A vertex at x = 0 stays where it is in both modes; colour and uv are kept (BentVertices).
//
// Drawing: the bent glyph quads are painted into one picture (CurvedTextPicture: each glyph
// sampled between its atlas pixels at its exact place and angle, so the turned glyphs keep smooth
// edges) and the mesh is one upright quad showing that picture at one picture pixel a device
// pixel.
//
// Every frame: Radius and ScaleFactor are held at 0.001 or more, then the width := C x WrapAngle /
// 360 (the height is kept). C is cached and recomputed only when Radius or ScaleFactor differ
// from the values it was computed with. The mesh is rebuilt when the bend changes even where the
// width does not (a larger radius over a smaller arc). Values that are not finite numbers go back
// to their defaults with a warning, and a negative WrapAngle gives a zero width, so bad content
// never draws the text off to infinity.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/RenderVertex.h"
#include "engine/ui/Text.h"
#include "game/plugins/custom_text/CurvedTextPicture.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Plugins::CustomText {

class CurvedText : public engine::Text {
public:
    static constexpr float kMinimum = 0.001f;
    static constexpr float kDefaultRadius = 0.5f;
    static constexpr float kDefaultWrapAngle = 360.0f;
    static constexpr float kDefaultScaleFactor = 100.0f;

    float Radius = kDefaultRadius;
    float WrapAngle = kDefaultWrapAngle;
    float ScaleFactor = kDefaultScaleFactor;
    bool InverseCurve = false;

    // 2 x pi x Radius x ScaleFactor, cached against the two values it was computed from.
    float Circumference();
    void ValidateValues();

    // Where a point (x, y) of the straight text lands on the arc of a circle of `radius` whose
    // circumference is `circumference`.
    static engine::Vector2 Bend(engine::Vector2 point, float radius, float circumference,
                                bool inverse);

    void Update() override;

    // The glyph quads of the current mesh's layout, bent onto the arc (six vertices a glyph, in
    // UiMesh's order), that the picture is painted from; up to date after GetMesh().
    const std::vector<engine::RenderVertex>& BentVertices() const { return m_bent; }
    const engine::Texture* MainTexture(engine::Renderer& renderer, engine::Vector2 drawnPixelSize,
                                       int page) override;

    static void RegisterType(engine::TypeBuilder<CurvedText>& type);

protected:
    void OnPopulateMesh(engine::UiMesh& mesh) override;

private:
    float m_radius = -1.0f;
    float m_scaleFactor = -1.0f;
    float m_circumference = -1.0f;

    // The bend the current mesh was built with.
    float m_meshRadius = -1.0f;
    bool m_meshInverse = false;
    std::vector<engine::RenderVertex> m_bent;
    std::vector<int> m_bentPages;
    CurvedTextPicture m_picture;
};

}  // namespace Vendra::Plugins::CustomText
