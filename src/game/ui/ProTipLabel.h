#pragma once
// ProTipLabel: a sliding label that shows one pro tip of a scene, picked at random, sliding in
// from its resting place (anchored x 0) to the left by its text's width plus 0.26 screen widths,
// and back. The main menu's tip of the moment is one: with m_ShowWhenEnabled it slides in a tip
// of a scene picked at random (ShowAnyScene) m_ShowDelay seconds after each time the menu shows,
// and is put back at once when the menu goes (ForceHide).
//
//   ShowRequest(c, id)  same scene as the last request: nothing; else stored, and shown at once
//                       when the label is out of view, or after the next Hide otherwise
//   Show(c, id)         tips of level id (from 1) of category c; the key "No Pro Tips found" when
//                       there are none (or no such level: a warning), else a random tip's key;
//                       the slide starts at the end of the frame, once the text is laid out
//   Hide                slides back over m_labelHideDuration, then runs a waiting show
//   ForceHide           back at once, nothing waiting
//   RefreshLabel        on every language change while shown: Show again (a new random tip)
//
// With narration on, the tip is read once it starts sliding in, after what the screen is saying;
// Hide and ForceHide take it back from the narrator.
//
// A language change while the label slides out after a plain Hide (no scene requested, id -1)
// leaves it sliding out: there is no scene to show again. Hide and ForceHide also cancel a slide-in
// still waiting for the end of its frame, so a label hidden right after a show stays hidden.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tween/SequenceHandle.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Translations {
class ProTip;
class TranslatedText;
}  // namespace Vendra::Translations

namespace Vendra::UI {

class ProTipLabel : public engine::Component {
public:
    static constexpr const char* kNoProTipsKey = "No Pro Tips found";
    static constexpr float kScreenShare = 0.26f;

    engine::Ref<Translations::TranslatedText> ProTipText;  // content

    void ShowRequest(Data::ECategoryMenu category, int id);
    void Show(Data::ECategoryMenu category, int id);
    void Hide();
    void ForceHide();
    void RefreshLabel();
    // ShowRequest for a scene picked at random among those with pro tips; nothing when none has.
    void ShowAnyScene();
    // For code that builds the label itself (tests); content sets both fields.
    void SetShowWhenEnabled(bool show, float delay) {
        m_ShowWhenEnabled = show;
        m_ShowDelay = delay;
    }

    bool IsHidden() const { return m_IsHidden; }
    int CurrentId() const { return m_CurrentId; }
    bool HasPendingShow() const { return static_cast<bool>(ShowLabelAction); }
    const std::vector<engine::Ref<Translations::ProTip>>& ShownProTips() const { return m_proTips; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(engine::TypeBuilder<ProTipLabel>& type);

private:
    engine::Task<> SlideInAtEndOfFrame();
    // Takes the tip back from the narrator (queued or speaking).
    void StopSpeaking();
    engine::Task<> ShowAnySceneAfterDelay();

    std::vector<engine::Ref<Translations::ProTip>> m_proTips;
    float m_labelShowDuration = 0.75f;
    float m_labelHideDuration = 0.5f;
    bool m_IsHidden = true;
    Data::ECategoryMenu m_CurrentCategory = Data::ECategoryMenu::HandlingEmotions;
    int m_CurrentId = 0;
    std::function<void()> ShowLabelAction;
    engine::SequenceHandle m_sequence;
    engine::TaskHandle m_slideIn;
    engine::TaskHandle m_delayedShow;
    bool m_ShowWhenEnabled = false;  // content
    float m_ShowDelay = 1.5f;        // content, seconds
    engine::Connection m_languageChanged;
};

}  // namespace Vendra::UI
