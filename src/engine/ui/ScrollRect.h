#pragma once
// ScrollRect: a scroll view. The player drags its content rectangle inside a viewport (the view
// rectangle); on release the content keeps moving with its velocity and slows down (inertia), and
// when it has been pulled past an edge it either springs back (elastic) or is stopped at the edge
// (clamped). Subclasses (the game's snapping scroll views) override the drag steps and pass them
// on to these.
//
// Units: content positions and velocity are in the content's anchored-position units (canvas
// units) and per second; the content is expected to be a direct, unscaled child of the viewport.
//
// Per frame (Update, after the input stage; it first lays out the content's subtree, since the
// frame's layout pass comes later and the bounds must be those of the content as it is now):
//   dragging:       velocity eases towards the content's actual speed (10 x dt of the way)
//   released:       elastic and out of bounds: a critically damped spring back over `elasticity`
//                   seconds; else with inertia: velocity *= decelerationRate ^ dt, and stops below
//                   1 unit/s; without inertia: velocity 0
//   clamped:        the content never leaves the bounds (no rubber band while dragging either)
// A drag past the edge of an elastic view moves the content less and less the further it goes.
//
// Bounds: the content's rectangle as the viewport sees it; a content smaller than the view counts
// as the view's size, placed by its pivot. Disabling the component stops the motion and any drag.
#include "engine/core/Ref.h"
#include "engine/events/ListenerList.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Node* Content() const { return m_content.Get(); }
    void SetContent(Node* content);
    Node* Viewport() const { return m_viewport.Get(); }
    void SetViewport(Node* viewport);
    // The viewport, or the scroll view's own node when it has none.
    Node& ViewRect() const;

    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool value) { m_vertical = value; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool value) { m_inertia = value; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
    // Canvas units per wheel notch.
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float value) { m_scrollSensitivity = value; }

    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {0, 0}; }
    bool IsDragging() const { return m_dragging; }

    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // Moves the content (at once, no inertia) the least that brings `node` fully into view.
    void ScrollToShow(const Node& node);

    // Fired with the normalized position whenever the content moves.
    ListenerList<Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Update() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<ScrollRect>& type);

protected:
    // Moves the content's anchored position, along the enabled axes only.
    void SetContentAnchoredPosition(Vector2 position);
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content must move (after moving by `delta`) to be back inside the bounds.
    Vector2 CalculateOffset(Vector2 delta) const;

    Ref<Node> m_content;
    Ref<Node> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 50.0f;
    ListenerList<Vector2> m_onValueChanged;

private:
    bool StartsDragWith(const PointerEventData& eventData) const;

    Vector2 m_velocity{0, 0};
    bool m_dragging = false;
    Vector2 m_pointerStartLocal{0, 0};
    Vector2 m_contentStartPosition{0, 0};
    Vector2 m_previousPosition{0, 0};
    bool m_hasPrevious = false;
};

}  // namespace engine
