#pragma once
// CanvasScaler: decides how many device pixels one canvas unit covers, so that menus authored for
// a reference resolution fill any screen. The scale blends the width ratio and the height ratio
// logarithmically by `matchWidthOrHeight` (0 = follow the width, 1 = follow the height):
//
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
//
// The canvas on the same node reads it during the layout pass (Canvas::ApplyScreen); game code
// reads the reference resolution and the match value to work out the screen size in canvas units.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // The scale for a screen of `screenSize` device pixels.
    float ScaleFactorFor(Vector2 screenSize) const;
    // The rule itself. Degenerate sizes (zero, negative, not finite) give 1 rather than an
    // infinite or NaN scale; `match` is clamped to [0, 1].
    static float ComputeScale(Vector2 screenSize, Vector2 referenceResolution, float match);

    static void RegisterType(TypeBuilder<CanvasScaler>& type);

private:
    void MarkLayoutChanged();

    Vector2 m_referenceResolution{1920.0f, 1080.0f};
    float m_matchWidthOrHeight = 0.0f;
};

}  // namespace engine
