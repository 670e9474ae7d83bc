#pragma once
// Canvas: the root of a tree of UI rectangles drawn over the screen. Its node's rectangle is the
// screen measured in canvas units: the layout pass sizes it to screen / scale, where the scale
// comes from a CanvasScaler on the same node (or the canvas's own scale factor when there is
// none), and gives the node that scale so world space matches device pixels (y up).
//
// Canvas units to device pixels: a point p of the canvas node's local space (origin at its pivot)
// lands on device pixel ((p.x + pivot.x * w) * s, screenH - (p.y + pivot.y * h) * s), y down.
//
// Only root canvases (no canvas above them) are scaled, laid out and drawn; a canvas nested in
// another is an ordinary part of the outer tree. Root canvases draw in ascending sorting order,
// ties in hierarchy order, so a higher sorting order is drawn later and hit first.
//
// The screen size is process-wide (there is one device screen): the UI system sets it from the
// renderer, tests set it directly. ForceUpdateCanvases runs the layout pass at once, for code
// that reads a rectangle right after changing what it depends on.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Affine2D.h"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas : public Component {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    // Used only when the node has no CanvasScaler.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float scale);

    // The scale applied by the last ApplyScreen (device pixels per canvas unit).
    float AppliedScale() const { return m_appliedScale; }
    // The canvas rectangle's size in canvas units.
    Vector2 Size() const;
    bool IsRootCanvas() const;
    // From the canvas node's local space to device pixels, for the screen last applied.
    Affine2D CanvasToDevice() const;

    // Sizes and scales the canvas node for `screenSize` device pixels. Changes only what differs,
    // so a steady screen leaves the world clean.
    void ApplyScreen(Vector2 screenSize);

    // The outermost canvas at or above `node`; null when the node is not under a canvas.
    static Canvas* RootCanvasOf(const Node& node);

    static void SetScreenSize(Vector2 deviceSize);
    static Vector2 ScreenSize();
    // Lays out every root canvas of `world` now (scaler, layout groups).
    static void ForceUpdateCanvases(World& world);

    void Awake() override;
    void OnEnable() override;

    static void RegisterType(TypeBuilder<Canvas>& type);

private:
    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    float m_appliedScale = 1.0f;
    Vector2 m_appliedScreen{1920.0f, 1080.0f};
};

}  // namespace engine
