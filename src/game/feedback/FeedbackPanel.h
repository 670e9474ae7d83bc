#pragma once
// FeedbackPanel: asks, once per installation, a player who has finished enough scenes whether
// they like the game, then invites them to rate it in the store or to write a feedback mail. The
// level controller calls Init after every successful scene (through UIManager::Feedback(), as an
// IFeedbackFlow) with a callback that brings the menus back; the panel runs that callback at once
// when it has nothing to ask, or once the flow has ended. The views' buttons are bound in content.
//
//   state          | view | leaves by                                     | to
//   ---------------+------+-----------------------------------------------+----------------
//   counting       | -    | success, count >= threshold, no record        | asking
//   asking         | 0    | LikeOrHateApp(true / false), 0.2 s fade       | rate-us / give-
//                  |      |                                               | feedback
//   any view       | 0-2  | SkipFeedback                                  | finished
//   rate-us        | 1    | RateUsInAppStore: the store page opens        | finished
//                  |      | RateUsInAppStore: the URL handler fails to    | give-feedback
//                  |      | start (nothing recorded), 0.2 s fade          |
//   give-feedback  | 2    | SendUsEmail: the mail composer opens          | finished
//   finished       | -    | never ("Feedback_data" is written; the menus  |
//                  |      | come back after a 0.2 s fade)                 |
//
// The store page is the setting storeUrl (an https page, see engine::Settings), opened through
// the desktop's URL handler.
//
// "Feedback_completed_count" counts every successful scene, before and after the flow, and is
// never reset. With UseDirectRateUsDialog (content) no view is shown: every successful scene from
// the threshold on asks the store's in-app review (RateUsController) and the menus come back at
// once.
//
// Choice: "Feedback_data" holds the player's answer as a small JSON object, the four flags and
// the local time of the answer:
//   {"DoesPlayerSkipAnswer":false,"DoesPlayerLikeApp":true,"DoesPlayerRateUs":true,
//    "DoesPlayerSendEmail":false,"FeedbackRecordedTime":"2026-12-22T20:31:08.000+01:00"}
// Only the key's presence is ever tested. The caller's callback runs exactly once per flow.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "game/feedback/RateUsController.h"
#include "game/ui/IFeedbackFlow.h"

namespace engine {
class Device;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class FeedbackPanel : public engine::Component, public IFeedbackFlow {
public:
    // The player's answer as it is recorded.
    class FeedbackPlayerAnswer {
    public:
        // Recorded now, by the device's clock when there is a device.
        FeedbackPlayerAnswer(bool skip, bool like, bool rateUs, bool sendEmail,
                             const engine::Device* device);
        bool DoesPlayerSkipAnswer() const { return m_skip; }
        bool DoesPlayerLikeApp() const { return m_like; }
        bool DoesPlayerRateUs() const { return m_rateUs; }
        bool DoesPlayerSendEmail() const { return m_sendEmail; }
        const engine::LocalTime& FeedbackRecordedTime() const { return m_time; }
        // The compact JSON object stored under "Feedback_data".
        std::string ToJson() const;

    private:
        bool m_skip;
        bool m_like;
        bool m_rateUs;
        bool m_sendEmail;
        engine::LocalTime m_time;
    };

    static constexpr const char* FEEDBACK_PREFS_KEY = "Feedback_data";
    static constexpr const char* FEEDBACK_COMPLETED_SCENES_COUNT_KEY = "Feedback_completed_count";
    static constexpr float kFadeTime = 0.2f;

    // The store page to rate the game on: the setting storeUrl.
    std::string StoreUrl() const;

    void Init(std::function<void()> onCompleted) override;
    // Counts the scene; true when the panel should ask now.
    bool ValidateCompletedScenesCount();
    void SkipFeedback();
    void LikeOrHateApp(bool likeValue);
    void RateUsInAppStore();
    void SendUsEmail();
    void EndFeedback();
    // Activates exactly view `id` (0, 1, 2); any other number hides all three. The game behind
    // a view is blurred as behind the settings panel and the card window: the blur comes with
    // the first view and goes with the last.
    void ShowView(int id);
    // The view on screen (0, 1, 2), or -1 while the panel or every view is hidden.
    int VisibleView() const;
    void SendEmail();
    // Form-encodes `url` for a URL: ASCII letters, digits and "-_.*" stay, a space becomes "+",
    // every other byte of the UTF-8 text a %XX escape (upper-case hex); then every "+" becomes
    // %20, so only spaces turn into %20 (a plus sign of the text is already %2B).
    static std::string MyEscapeURL(const std::string& url);
    // The mail link: "mailto:" + supportEmail + "?subject=Kin%20Quest&body=".
    std::string FeedbackMailUrl() const;

    bool IsFeedbackTaken() const;
    bool SkipAnswer() const { return m_SkipAnswer; }
    bool LikeApp() const { return m_LikeApp; }
    bool RateUs() const { return m_RateUs; }
    bool EmailSent() const { return m_EmailSent; }
    bool IsWaitingForAnswer() const { return static_cast<bool>(OnFeedbackCompleted); }
    RateUsController* GetRateUsController() const { return m_RateUsController.get(); }
    engine::Node& RectT() { return GetNode(); }

    bool UseDirectRateUsDialog = false;  // content

    void Awake() override;
    void Start() override;

    static void RegisterType(engine::TypeBuilder<FeedbackPanel>& type);

private:
    void QueueOnFade(std::function<void()> action);
    void SetBlurred(bool value);
    void CloseAfterFade();

    int m_CompletedScenesNeededToAskForFeedback = 3;  // content, 0 to 10
    engine::Ref<engine::Node> m_DoYouLikeView;        // content: view 0
    engine::Ref<engine::Node> m_RateUsView;           // content: view 1
    engine::Ref<engine::Node> m_GiveUsFeedback;       // content: view 2
    bool m_SkipAnswer = false;
    bool m_LikeApp = false;
    bool m_RateUs = false;
    bool m_EmailSent = false;
    bool m_blurred = false;  // this panel showed the blur and has not hidden it yet
    std::function<void()> OnFeedbackCompleted;
    std::unique_ptr<RateUsController> m_RateUsController;
};

}  // namespace Vendra::UI
