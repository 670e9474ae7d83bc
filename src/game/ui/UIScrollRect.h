#pragma once
// UIScrollRect: the menus' snapping scroll view. It extends the engine's scroll view with
//   - a dead zone of `threshold` screen pixels at the start of every drag: until the pointer has
//     left it the content does not move and the scroll view sees nothing of the drag, so a tap can
//     be told apart from a drag (InThreshhold stays true for a tap, also after the drag has ended);
//     the first drag event beyond it shifts the content along x by the whole distance covered so
//     far, so the content catches up with the finger, and then starts the scroll view's drag;
//   - pages: the active children of the content that take part in layout, numbered from 1 by
//     SnapTo(index) (page k is activePages[k - 1]); SnapTo moves the content so that the page sits
//     at the view's reference point, animated over animationDuration or at once;
//   - StopSnap: stops a running snap and the scroll view's inertia.
// It never snaps by itself at the end of a drag: its owner (the scene list) decides when to snap.
//
// Who calls it: the event system (drag steps), the scene list (SnapTo(index, false), SnapToNext,
// StopSnap, GetScrollVelocity, activePageIndex); the subclasses turn a tap into a button press.
//
// Snap rules:
//   SnapTo(k)                 k < 1: nothing moves; k past the last page: the content goes to (0,
//   0) horizontal view           target x = -(page x - page pivot x * page width), y kept vertical
//   view             target y = page y - 0.5 * view height, x kept target within 1e-5 nothing (not
//   even a tween) while the view is active in the hierarchy animated snap             one tween
//   with the id "ScrollCategoryGroup" + the node's name; every
//                             snap kills the previous one first, so two snaps never fight
//   SnapToLast / Reset        reach the last and the first page (nothing in the game calls them;
//                             a player would expect exactly that from their names)
//
// Content sizes are read from the pages' size delta (the pages are laid out with fixed anchors).
// The catch-up shift is in screen pixels, as the dead zone is.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class Node;
class PointerEventData;
template <class T>
class TypeBuilder;
}  // namespace engine

class UIScrollRect : public engine::ScrollRect {
public:
    float animationDuration = 0.5f;
    std::vector<engine::Ref<engine::Node>> activePages;
    // The page the owner regards as current. SnapToNext and SnapToPrevious read it as a page
    // number (from 1); the three-argument SnapTo writes the page's position (from 0).
    int activePageIndex = 0;
    bool horizontalSnap = false;  // consulted only by Reset
    bool verticalSnap = false;    // consulted only by Reset

    static constexpr const char* kSnapTweenIdPrefix = "ScrollCategoryGroup";

    bool InThreshhold() const { return m_InThreshhold; }
    float Threshold() const { return threshold; }
    // Screen pixels between the drag's start and the pointer's latest position.
    float ScrollDistance() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void SetActivePages();
    void SnapTo(int index);
    void SnapTo(int index, bool instant);
    void SnapTo(engine::Node* rectTarget, bool instant, bool updateActivePages);
    void SnapToNext();
    void SnapToPrevious();
    void SnapToLast(bool instant);
    void Reset(bool instant);
    void TweenTo(engine::Vector2 target, bool instant);
    void StopSnap();
    void UpdateActivePage(int id) { activePageIndex = id; }
    // Length of the scroll view's velocity, canvas units per second.
    float GetScrollVelocity() const;
    // The id of this view's snap tween.
    std::string SnapTweenId() const;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UIScrollRect>& type);

protected:
    float threshold = 50.0f;
    engine::Vector2 m_startDrag{0.0f, 0.0f};

private:
    // The scroll view's begin-drag step, held back until the dead zone is left. It runs with the
    // event data of the drag event that leaves the zone, so the scroll view measures the drag from
    // there (the catch-up shift has already moved the content).
    std::function<void(engine::PointerEventData&)> m_baseBeginDrag;
    bool m_needInitDrag = false;
    bool m_InThreshhold = false;
    engine::Vector2 m_pointer{0.0f, 0.0f};
};
