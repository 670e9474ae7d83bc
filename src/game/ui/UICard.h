#pragma once
// UICard: the level card window, a pop-up over the main menu that pages through the scenes of one
// category and shows the name and the pro tips of the scene on show. It grows out of the card
// button that opened it (Open with that button's world position), blurs the menu behind it and
// shrinks back into the same place when closed. Its content can be zoomed (and then panned with
// the window's scroll view), and it can share a screenshot of itself.
//
// Who calls it: the category card button (Open), the app-shortcut routing (Open at (0, 0, 0)), the
// window's own controls in content (NextLevel, PrevLevel, Zoom, ResetZoom, MakeScreenshot, Hide),
// the back key (OnEscapeButtonPressed, pushed by every animated Show). It is not a menu of the menu
// manager: the main menu stays current underneath.
//
//   state    | node     | scale | left by
//   ---------+----------+-------+----------------------------------------------------------
//   hidden   | inactive | 0     | Open: grows to the middle over m_tweenTime (0.5 s)
//   opening  | active   | 0..1  | the show sequence ends; Hide starts from where it is
//   open     | active   | 1     | Hide (control or back key): shrinks to m_startPos
//
// Back key: every animated Show pushes OnEscapeButtonPressed; every Hide takes that entry off the
// stack again, so after a close by the window's own control the next press goes back.
//   closing  | active   | 1..0  | the sequence ends: node deactivated; Open starts from here
//
// Paging wraps around in both directions and visits every scene, completed or not. The position
// shown last (m_CurrentLevelId) is kept from one opening to the next, whichever category that was.
// Choice: when the category now opened has no scene at that position, the window shows its first
// scene. A category without scenes shows an empty name and an empty list (not the tips of the scene
// shown before).
//
// The list: one entry per attached pro tip of the scene, with a break between two entries (never
// before the first or after the last). Old entries are destroyed at the end of the frame, as the
// scene tree defers every destroy; ProTips always names the current entries only.
//
// Narration: each scene shown (on opening and on every page turn) is read aloud, its name first and
// then its tips in the list's order, what was being said before stopped; Hide stops it.
//
// Zoom: the content (m_staffRect) is scaled uniformly to ZoomedScale().x while zoomed and
// ZoomedScale().y otherwise; the scroll view is enabled exactly while zoomed. Every close and every
// screenshot unzooms. ZoomChanged fires with each new state.
#include <optional>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
class Image;
class Node;
class ScrollRect;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Data {
class CategoryOwner;
class LevelOwner;
}  // namespace Vendra::Data

namespace Vendra::UI {

class CardProTip;

class UICard : public engine::Component {
public:
    // Fills the window for `categoryType` and shows it, growing from `initPosition` (world).
    void Open(Data::ECategoryMenu categoryType, engine::Vector3 initPosition, bool instant);
    // Shows the scene at `id` of the category (its first scene when there is none at `id`).
    void ShowLevel(int id);
    void NextLevel();
    void PrevLevel();
    // Rebuilds the pro-tip list of the scene on show; the argument is not used.
    void GenerateWindow(Data::CategoryOwner* categoryOwner);
    void Show(bool instant);
    void Hide();
    // Toggles the zoom, animated, then plays the click.
    void Zoom();
    // Unzooms, animated, without a sound.
    void ResetZoom();
    void SetZoom(bool value, bool instant);
    void OnEscapeButtonPressed() { Hide(); }
    // Opens the debrief page of the scene on show (its "Why?" control, shown only for a scene
    // played to its sound ending that has a debrief).
    void ShowDebrief();
    // Unzooms at once, shows the screenshot mask and shares a screenshot with an empty text; the
    // mask is hidden again once the picture is on disk.
    void MakeScreenshot();
    // The buttons area follows m_buttonsAnchorX horizontally and keeps its anchored y at 0.
    void UpdateButtonsAreaPosition();

    // The size of the nearest canvas above the window, taken on first use and kept; 1920 x 1080
    // when the window is under no canvas.
    engine::Vector2 CanvasSize();
    // (x * canvas width / 1920, y * canvas height / 1080, 1), the second never more than 0.9 of
    // the first (when x is set). On screens taller than 16:9 (4:3, portrait) the height's rule
    // alone would make the card wider than the screen, under its own buttons; capped, the card
    // stays inside the buttons beside it, and zooming still enlarges it.
    engine::Vector3 ZoomedScale();
    bool ZoomEnabled() const { return m_zoomEnabled; }
    void SetZoomEnabled(bool value);
    engine::Event<bool>& ZoomChanged() { return m_zoomChanged; }

    // The scroll view on the window's node, looked up on first use and kept.
    engine::ScrollRect* Scroll();

    Data::LevelOwner* CurrentLevel() const { return m_CurrentLevel.Get(); }
    int CurrentLevelId() const { return m_CurrentLevelId; }
    Data::CategoryOwner* CurrentCategory() const { return m_CurrentCategory.Get(); }
    const std::vector<engine::Ref<CardProTip>>& ProTips() const { return m_ProTips; }
    float TweenTime() const { return m_tweenTime; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UICard>& type);

private:
    // With narration on: the scene's name and its tips, read in turn.
    void ReadAloud();
    int ScenesCount() const;
    void HideScreenshotMask();

    engine::Ref<engine::Text> m_titleRef;          // content
    engine::Ref<engine::Text> m_LevelName;         // content
    engine::Ref<engine::Node> m_proTipsContainer;  // content
    engine::Template m_proTipTemplate;             // content: carries a CardProTip
    engine::Template m_BreakTemplate;              // content
    engine::Ref<engine::Node> m_staffRect;         // content: the zoomable content
    engine::Ref<engine::Image> m_screenshotMask;   // content
    engine::Ref<engine::Node> m_buttonsAnchorX;    // content
    engine::Ref<engine::Node> m_buttonsArea;       // content
    engine::Ref<engine::Node> m_whyButton;         // content: shown for a played scene's debrief
    float x = 0.0f;                                // content: zoomed scale per 1920 units of width
    float y = 0.65f;                               // normal scale per 1080 units of height
    engine::Ref<Data::LevelOwner> m_CurrentLevel;
    int m_CurrentLevelId = 0;
    engine::Ref<Data::CategoryOwner> m_CurrentCategory;
    std::optional<engine::Vector2> m_canvasSize;
    engine::Ref<engine::ScrollRect> m_scroll;
    engine::SequenceHandle m_zoomSequence;
    std::vector<engine::Ref<CardProTip>> m_ProTips;
    engine::SequenceHandle m_showSequence;
    engine::Vector3 m_startPos;
    float m_tweenTime = 0.5f;
    bool m_zoomEnabled = false;
    engine::Event<bool> m_zoomChanged;
};

}  // namespace Vendra::UI
