#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

constexpr float kSettleDistance = 0.01f;

// How far a drag past the edge actually moves the content: less and less, never a whole view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           MathUtil::Sign(overStretching);
}

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

Rect RectOf(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// The axis-aligned box of `node`'s rectangle in `space`'s local coordinates.
Rect BoundsIn(const Node& space, const Node& node) {
    Vector3 corners[4];
    node.GetWorldCorners(corners);
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : corners) {
        const Vector2 p = space.InverseTransformPoint(corner).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return RectOf(lo, hi);
}

}  // namespace

void ScrollRect::SetContent(Node* content) {
    m_content = content;
}

void ScrollRect::SetViewport(Node* viewport) {
    m_viewport = viewport;
}

Node& ScrollRect::ViewRect() const {
    Node* viewport = m_viewport.Get();
    return viewport ? *viewport : GetNode();
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect().LocalRect();
}

Rect ScrollRect::ContentBounds() const {
    const Node* content = m_content.Get();
    if (!content) {
        return {};
    }
    Rect bounds = BoundsIn(ViewRect(), *content);
    const Rect view = ViewBounds();
    const Vector2 pivot = content->Pivot();
    // A content smaller than the view scrolls as if it were the view's size, kept where its
    // pivot puts it.
    if (bounds.width < view.width) {
        const float excess = view.width - bounds.width;
        bounds.x -= excess * pivot.x;
        bounds.width = view.width;
    }
    if (bounds.height < view.height) {
        const float excess = view.height - bounds.height;
        bounds.y -= excess * pivot.y;
        bounds.height = view.height;
    }
    return bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (m_movementType == MovementType::Unrestricted || !m_content) {
        return offset;
    }
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 min = content.Min() + delta;
    const Vector2 max = content.Max() + delta;
    if (m_horizontal) {
        if (min.x > view.x) {
            offset.x = view.x - min.x;
        } else if (max.x < view.XMax()) {
            offset.x = view.XMax() - max.x;
        }
    }
    if (m_vertical) {
        if (min.y > view.y) {
            offset.y = view.y - min.y;
        } else if (max.y < view.YMax()) {
            offset.y = view.YMax() - max.y;
        }
    }
    // The bounds come through world space and carry float noise; an offset too small to see is
    // none, so a content resting on its edge stays at rest.
    if (std::fabs(offset.x) < kSettleDistance) {
        offset.x = 0.0f;
    }
    if (std::fabs(offset.y) < kSettleDistance) {
        offset.y = 0.0f;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Node* content = m_content.Get();
    if (!content) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!m_horizontal) {
        position.x = current.x;
    }
    if (!m_vertical) {
        position.y = current.y;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || position == current) {
        return;
    }
    content->SetAnchoredPosition(position);
    m_onValueChanged.Invoke(NormalizedPosition());
}

bool ScrollRect::StartsDragWith(const PointerEventData& eventData) const {
    return eventData.button == PointerButton::Left && IsActiveAndEnabled() && m_content;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left) {
        m_velocity = {0, 0};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!StartsDragWith(eventData)) {
        return;
    }
    const std::optional<Vector2> local = CanvasSpace::DeviceToLocal(ViewRect(), eventData.position);
    if (!local) {
        return;
    }
    m_pointerStartLocal = *local;
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || !StartsDragWith(eventData)) {
        return;
    }
    const std::optional<Vector2> local = CanvasSpace::DeviceToLocal(ViewRect(), eventData.position);
    if (!local) {
        return;
    }
    Vector2 position = m_contentStartPosition + (*local - m_pointerStartLocal);
    const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (Axis(offset, axis) != 0.0f) {
                Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !m_content) {
        return;
    }
    // Wheel away from the player shows what lies above (or, in a horizontal-only view, to the
    // left): the content moves down (right).
    Vector2 notches = eventData.scrollDelta;
    if (m_horizontal && !m_vertical && notches.x == 0.0f) {
        notches.x = -notches.y;
    }
    Vector2 position = m_content->AnchoredPosition();
    position.x += notches.x * m_scrollSensitivity;
    position.y -= notches.y * m_scrollSensitivity;
    if (m_movementType == MovementType::Clamped || m_movementType == MovementType::Elastic) {
        position += CalculateOffset(position - m_content->AnchoredPosition());
    }
    m_velocity = {0, 0};
    SetContentAnchoredPosition(position);
}

void ScrollRect::Update() {
    Node* content = m_content.Get();
    World* world = GetWorld();
    if (!content || !world) {
        return;
    }
    const float dt = world->GetTime().deltaTime;
    if (!(dt > 0.0f)) {
        return;
    }
    // Updates run before the frame's layout pass: content sized by its layout controllers (a
    // list that has just been filled, or the first frame of a scene) would otherwise be measured
    // at its old size and a restored scroll position clamped away.
    CanvasLayout::UpdateSubtree(*content);
    const Vector2 offset = CalculateOffset({0, 0});
    if (!m_dragging && (offset != Vector2{0, 0} || m_velocity != Vector2{0, 0})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                float speed = Axis(m_velocity, axis);
                const float current = Axis(position, axis);
                const float target = current + Axis(offset, axis);
                Axis(position, axis) =
                    MathUtil::SmoothDamp(current, target, speed, m_elasticity, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                    // The spring only approaches its target; land on it once it is too close
                    // to see, or the view would be redrawn every frame for a long while.
                    if (std::fabs(target - Axis(position, axis)) < kSettleDistance) {
                        Axis(position, axis) = target;
                    }
                }
                Axis(m_velocity, axis) = speed;
            } else if (m_inertia) {
                float& speed = Axis(m_velocity, axis);
                speed *= std::pow(m_decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                Axis(position, axis) += speed * dt;
            } else {
                Axis(m_velocity, axis) = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && m_hasPrevious) {
        const Vector2 speed = (content->AnchoredPosition() - m_previousPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, speed, std::min(1.0f, dt * 10.0f));
    }
    m_previousPosition = content->AnchoredPosition();
    m_hasPrevious = true;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {0, 0};
    m_hasPrevious = false;
}

Vector2 ScrollRect::NormalizedPosition() {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
        const float viewMin = Axis(view.Min(), axis);
        const float contentMin = Axis(content.Min(), axis);
        if (hidden <= 0.0f) {
            Axis(result, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        } else {
            Axis(result, axis) = (viewMin - contentMin) / hidden;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Node* content = m_content.Get();
    if (!content) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
        const float wantedMin = Axis(view.Min(), axis) - Axis(value, axis) * hidden;
        Axis(position, axis) += wantedMin - Axis(bounds.Min(), axis);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::ScrollToShow(const Node& node) {
    Node* content = m_content.Get();
    if (!content) {
        return;
    }
    const Rect view = ViewBounds();
    const Rect target = BoundsIn(ViewRect(), node);
    Vector2 move{0, 0};
    if (target.x < view.x) {
        move.x = view.x - target.x;
    } else if (target.XMax() > view.XMax()) {
        move.x = std::max(view.XMax() - target.XMax(), view.x - target.x);
    }
    if (target.YMax() > view.YMax()) {
        move.y = view.YMax() - target.YMax();
    } else if (target.y < view.y) {
        move.y = std::min(view.y - target.y, view.YMax() - target.YMax());
    }
    StopMovement();
    SetContentAnchoredPosition(content->AnchoredPosition() + move);
}

void ScrollRect::RegisterType(TypeBuilder<ScrollRect>& type) {
    type.Field("m_content", &ScrollRect::m_content)
        .Field("m_viewport", &ScrollRect::m_viewport)
        .Field("m_horizontal", &ScrollRect::m_horizontal)
        .Field("m_vertical", &ScrollRect::m_vertical)
        .Field("m_movementType", &ScrollRect::m_movementType)
        .Field("m_elasticity", &ScrollRect::m_elasticity)
        .Field("m_inertia", &ScrollRect::m_inertia)
        .Field("m_decelerationRate", &ScrollRect::m_decelerationRate)
        .Field("m_scrollSensitivity", &ScrollRect::m_scrollSensitivity)
        .Field("m_onValueChanged", &ScrollRect::m_onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

KQ_REGISTER_ENUM(MovementType, {{"Unrestricted", MovementType::Unrestricted},
                                {"Elastic", MovementType::Elastic},
                                {"Clamped", MovementType::Clamped}});
KQ_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
