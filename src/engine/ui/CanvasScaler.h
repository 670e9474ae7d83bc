#pragma once
// CanvasScaler: decides how many device pixels one canvas unit covers, so that menus authored for
// a reference resolution fill any screen. The scale blends the width ratio and the height ratio
// logarithmically by `matchWidthOrHeight` (0 = follow the width, 1 = follow the height):
//
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
//
// With the `Expand` mode the match follows the screen's shape instead: the scale is the smaller
// of the two ratios, so the whole reference rectangle is on every screen and the canvas grows
// along the screen's longer side (taller on 4:3 and in portrait, wider on ultrawide screens):
//
//   scale = min(screenW / refW, screenH / refH)
//
// The canvas on the same node reads it during the layout pass (Canvas::ApplyScreen); game code
// reads the canvas's size for the screen size in canvas units.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class CanvasScaler : public Component {
public:
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    ScreenMatchMode MatchMode() const { return m_screenMatchMode; }
    void SetMatchMode(ScreenMatchMode mode);

    // The scale for a screen of `screenSize` device pixels.
    float ScaleFactorFor(Vector2 screenSize) const;
    // The rule itself. Degenerate sizes (zero, negative, not finite) give 1 rather than an
    // infinite or NaN scale; `match` is clamped to [0, 1].
    static float ComputeScale(Vector2 screenSize, Vector2 referenceResolution, float match);
    // The match value `Expand` uses for this screen: 0 (follow the width) on screens narrower
    // than the reference, 1 (follow the height) on wider ones.
    static float ExpandMatch(Vector2 screenSize, Vector2 referenceResolution);

    static void RegisterType(TypeBuilder<CanvasScaler>& type);

private:
    void MarkLayoutChanged();

    Vector2 m_referenceResolution{1920.0f, 1080.0f};
    float m_matchWidthOrHeight = 0.0f;
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace engine
