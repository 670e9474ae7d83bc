#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

Vector2 g_screenSize{1920.0f, 1080.0f};

bool Differs(Vector2 a, Vector2 b) {
    return a.x != b.x || a.y != b.y;
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    m_sortingOrder = order;
    if (World* world = GetWorld()) {
        world->MarkStructureChanged();  // the drawing order of the root canvases
    }
}

void Canvas::SetScaleFactor(float scale) {
    m_scaleFactor = scale;
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

Vector2 Canvas::Size() const {
    return GetNode().RectSize();
}

bool Canvas::IsRootCanvas() const {
    return RootCanvasOf(GetNode()) == this;
}

Affine2D Canvas::CanvasToDevice() const {
    const Node& node = GetNode();
    const Vector2 size = node.RectSize();
    const Vector2 pivot = node.Pivot();
    const float s = m_appliedScale;
    return {s, 0.0f, 0.0f, -s, pivot.x * size.x * s, m_appliedScreen.y - pivot.y * size.y * s};
}

void Canvas::ApplyScreen(Vector2 screenSize) {
    float scale = m_scaleFactor;
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
        scale = scaler->ScaleFactorFor(screenSize);
    }
    if (!std::isfinite(scale) || scale <= 0.0f) {
        scale = 1.0f;
    }
    m_appliedScale = scale;
    m_appliedScreen = screenSize;

    Node& node = GetNode();
    // Equal anchors make the rectangle's size its size delta whatever lies above the canvas.
    if (Differs(node.AnchorMin(), node.AnchorMax())) {
        node.SetAnchorMax(node.AnchorMin());
    }
    const Vector2 size = screenSize / scale;
    if (Differs(node.SizeDelta(), size)) {
        node.SetSizeDelta(size);
    }
    const Vector3 scale3{scale, scale, 1.0f};
    if (node.LocalScale() != scale3) {
        node.SetLocalScale(scale3);
    }
    if (node.LocalRotation() != 0.0f) {
        node.SetLocalRotation(0.0f);
    }
    // The bottom-left corner of the screen sits at the world origin.
    const Vector3 position{node.Pivot().x * screenSize.x, node.Pivot().y * screenSize.y,
                           node.WorldPosition().z};
    const Vector3 current = node.WorldPosition();
    if (std::fabs(current.x - position.x) > 1e-3f || std::fabs(current.y - position.y) > 1e-3f) {
        node.SetWorldPosition(position);
    }
}

Canvas* Canvas::RootCanvasOf(const Node& node) {
    Canvas* root = nullptr;
    for (const Node* n = &node; n; n = n->Parent()) {
        if (Canvas* canvas = n->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

void Canvas::SetScreenSize(Vector2 deviceSize) {
    g_screenSize = deviceSize;
}

Vector2 Canvas::ScreenSize() {
    return g_screenSize;
}

void Canvas::ForceUpdateCanvases(World& world) {
    CanvasLayout::UpdateAll(world, g_screenSize);
}

void Canvas::Awake() {
    if (IsRootCanvas()) {
        ApplyScreen(g_screenSize);
    }
}

void Canvas::OnEnable() {
    if (IsRootCanvas()) {
        ApplyScreen(g_screenSize);
    }
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void Canvas::RegisterType(TypeBuilder<Canvas>& type) {
    type.Field("m_sortingOrder", &Canvas::m_sortingOrder)
        .Field("m_scaleFactor", &Canvas::m_scaleFactor);
}

KQ_REGISTER_COMPONENT(Canvas);

}  // namespace engine
