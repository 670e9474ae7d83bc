#pragma once
// CategoryScrollMenu: a category menu's scene list, on the content rectangle of the list's scroll
// view (a CategoryMenuScrollRect). Every frame it works out which scene button is nearest its
// reference point: that scene is the focused one; its name is shown (fading with the distance),
// its pro tips go to the pro-tip column, and once the player has let go and the list has slowed
// below m_maxScrollVelocity the list snaps to it.
//
// Who calls it: the frame loop (Update), the category menu (SnapToCurrentElement each time it is
// shown), scene buttons (SnapTo, for a tap on an unfocused scene), arrow controls in content
// (SnapToNext, SnapToPrevious, SnapToFirst), the translation store (RefreshTranslations).
//
// Per frame, in order:
//   1. focus     d = |button x - pivot x * width + list x| for every button of LevelsList; the
//                strictly nearest below the list's width is focused (ties: the earlier button);
//                its name and fade go to CategoryNameText, ClosestDistanceChanged fires with
//                (d, speed factor), every button's Focused is set, the focused number becomes
//                m_currentElement (new pro tips when it changed) and the view's activePageIndex
//   2. press     a running snap and the inertia stop; a pending snap target is dropped (the
//                player has taken over); ScrollMoved fires. A snap asked for in the same frame
//                (a tap pressed and released within one input stage) is left running
//   3. release   after an arrow tap (m_buttonClick) nothing more: the arrow's own snap stands;
//                otherwise the snap becomes due
//   4. snap due  once the speed is below the limit, the pointer is up and a requested target
//                scene (SnapTo) is the focused one: ScrollStoped fires and the list snaps to the
//                focused scene (animated)
//
// The scene list's states: idle, held (pointer down), waiting (released, snap due), snapping (the
// view's animated snap runs; the next press stops it). The focus is recomputed in every state.
//
// Choices:
// - A frame in which no button lies within the list's width of the reference point keeps the
//   previous focused scene as m_currentElement (its name, pro tips and the snap target stay); no
//   button reads Focused in that frame, so a tap snaps first.
// - SnapTo with a number that names no scene button is refused with a warning: a target the list
//   can never focus would keep the release snap waiting for ever.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/ListenerList.h"
#include "engine/scene/Component.h"
#include "game/ui/FloatFloatArgs.h"
#include "game/ui/ProTipListArgs.h"

namespace engine {
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class UIScrollRect;

namespace Vendra::UI {

class SceneButton;

class CategoryScrollMenu : public engine::Component {
public:
    static constexpr float kTitleFadeSeconds = 0.2f;

    std::vector<engine::Ref<SceneButton>> LevelsList;
    engine::Ref<engine::Text> CategoryNameText;  // content; a curved text widget
    ProTipListArgs ProTipsUpdated;               // content
    engine::ListenerList<> ScrollMoved;          // content
    engine::ListenerList<> ScrollStoped;         // content
    FloatFloatArgs ClosestDistanceChanged;       // content

    void UpdateSceneTitle(int currentId, float closestDistance);
    void UpdateProTips(int currentId);
    void SetCurrentElement(int id, bool snap);
    void RefreshTranslations();
    void SnapToCurrentElement();
    void SnapToFirst();
    void SnapToNext();
    void SnapToPrevious();
    void SnapTo(int id);

    int CurrentElement() const { return m_currentElement; }
    std::optional<int> TargetElementId() const { return m_TargetElementId; }
    bool WaitingForSnap() const { return m_waitForSnap; }
    bool HoldingPointer() const { return m_holdMouse; }
    UIScrollRect* ScrollRect() const { return m_ScrollRect.Get(); }
    // Position of `button` in LevelsList counting from 1; 0 when it is not listed.
    int NumberOf(const SceneButton& button) const;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<CategoryScrollMenu>& type);

private:
    void FocusStep();
    void SnapStep();
    // Marks a snap asked for since the last per-frame step (in this frame's input stage).
    void NoteSnapRequest();

    engine::Ref<UIScrollRect> m_ScrollRect;  // content
    int m_currentElement = 1;
    bool m_waitForSnap = false;
    std::optional<int> m_TargetElementId;
    float m_maxScrollVelocity = 500.0f;
    bool m_buttonClick = false;
    bool m_holdMouse = false;
    bool m_snapRequestedSinceStep = false;
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::UI
