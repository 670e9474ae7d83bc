#pragma once
// CategoryProTips: the pro-tip column of a category menu. It shows the focused scene's pro tips as
// a column of texts, each followed by a break element, driven entirely by the scene list's four
// listener lists (bound in content):
//   ProTipsUpdated          -> UpdateProTips      refill (texts start transparent)
//   ClosestDistanceChanged  -> SetProTipsAlpha    alpha from the focused scene's distance and the
//                                                 list's speed, every frame
//   ScrollMoved             -> CancelShowProTips  fade every text out over m_HideDuration
//   ScrollStoped            -> ShowProTips        fade text i in from m_ShowDelay + m_ShowNextDiff
//   x i
//                                                 over m_ChangeVisibleDuration
//
// Text instances (named "ProTip<i>", each followed by a "_break") are created as needed from the
// templates and reused, never destroyed: the column holds as many as the longest list shown, and
// texts past the current list are deactivated. A break is active only between two tips of the
// current list, so the column shows one break between tips and none after the last, also when a
// shorter list follows a longer one. Each new show or hide kills
// the previous one; a hide's kill handler makes every text transparent at once, so a show always
// starts from transparent texts.
//
// Alpha of text i: clamp((125 f - d) / (90 f), 0, 1) x speed factor with f = 0.9^i: the first tip
// is opaque up to a distance of 35 and gone at 125, each further tip's range is 0.9 times the one
// before, so lower tips vanish first as the list moves. The per-frame alpha and the fades write the
// same alpha; the later writer in a frame wins (the list's update runs before the tweens).
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerArgument.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Translations {
class ProTip;
}

namespace Vendra::UI {

class CategoryProTips : public engine::Component {
public:
    using ProTips = std::vector<engine::Ref<Translations::ProTip>>;

    void UpdateProTips(const ProTips& proTips);
    void SetProTipsAlpha(float closestDistance, float multiplier);
    void ShowProTips();
    void CancelShowProTips();

    // Alpha of the text at `index` for a focused scene `closestDistance` away, before the speed
    // factor.
    static float TipAlpha(int index, float closestDistance);

    const std::vector<engine::Ref<engine::Text>>& Instances() const { return m_ProTipsInstances; }
    const ProTips& ShownProTips() const { return m_proTips; }

    static void RegisterType(engine::TypeBuilder<CategoryProTips>& type);

private:
    // The forms content binds to: the pro tips as object references, the two floats as a list.
    void UpdateProTipsFromContent(const std::vector<engine::ListenerArgument>& arguments);
    void SetProTipsAlphaFromContent(const std::vector<engine::ListenerArgument>& arguments);
    void SetAlpha(engine::Text& text, float alpha);
    // Every tip fully transparent: where a hide ends, also when it is cut short.
    void ClearProTips();

    engine::Template m_ProTipTemplate;  // content
    engine::Template m_BreakTemplate;   // content
    float m_HideDuration = 0.2f;
    float m_ChangeVisibleDuration = 0.5f;
    float m_ShowDelay = 0.1f;
    float m_ShowNextDiff = 0.2f;
    ProTips m_proTips;
    std::vector<engine::Ref<engine::Text>> m_ProTipsInstances;
    std::vector<engine::Ref<engine::Node>> m_breakInstances;  // the break after text i
    engine::SequenceHandle m_Seq;
};

}  // namespace Vendra::UI
