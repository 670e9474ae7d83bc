#include "game/feedback/FeedbackPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/effects/Blur.h"
#include "game/ui/Fade.h"

namespace Vendra::UI {
namespace {

constexpr int kMaxThreshold = 10;
// The views change under the covered screen of the fade: the blur is at full strength at once.
constexpr float kBlurTime = 0.0f;

std::string FormatLocalTime(const engine::LocalTime& time) {
    const int offset = time.utcOffsetMinutes;
    const int absOffset = offset < 0 ? -offset : offset;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second, time.millisecond,
                  offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return text;
}

// True when the desktop's URL handler was started.
bool OpenUrl(const engine::Platform& platform, const std::string& url) {
    if (const auto& device = platform.device) {
        return device->OpenUrl(url);
    }
    engine::Log::Warning("FeedbackPanel: no device to open " + url);
    return false;
}

}  // namespace

FeedbackPanel::FeedbackPlayerAnswer::FeedbackPlayerAnswer(bool skip, bool like, bool rateUs,
                                                          bool sendEmail,
                                                          const engine::Device* device)
    : m_skip(skip), m_like(like), m_rateUs(rateUs), m_sendEmail(sendEmail) {
    m_time = device ? device->LocalNow() : engine::LocalTime::Now();
}

std::string FeedbackPanel::FeedbackPlayerAnswer::ToJson() const {
    nlohmann::ordered_json record;
    record["DoesPlayerSkipAnswer"] = m_skip;
    record["DoesPlayerLikeApp"] = m_like;
    record["DoesPlayerRateUs"] = m_rateUs;
    record["DoesPlayerSendEmail"] = m_sendEmail;
    record["FeedbackRecordedTime"] = FormatLocalTime(m_time);
    return record.dump();
}

std::string FeedbackPanel::StoreUrl() const {
    const auto& settings = GetServices().platform.settings;
    return settings ? settings->StoreUrl() : engine::Settings::kDefaultStoreUrl;
}

void FeedbackPanel::Awake() {
    if (m_CompletedScenesNeededToAskForFeedback < 0 ||
        m_CompletedScenesNeededToAskForFeedback > kMaxThreshold) {
        const int clamped = std::clamp(m_CompletedScenesNeededToAskForFeedback, 0, kMaxThreshold);
        engine::Log::Warning("FeedbackPanel: m_CompletedScenesNeededToAskForFeedback " +
                             std::to_string(m_CompletedScenesNeededToAskForFeedback) +
                             " is outside 0 to 10; using " + std::to_string(clamped));
        m_CompletedScenesNeededToAskForFeedback = clamped;
    }
}

void FeedbackPanel::Start() {
    m_RateUsController = std::make_unique<RateUsController>(this);
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
    for (const engine::Ref<engine::Node>& view :
         {m_DoYouLikeView, m_RateUsView, m_GiveUsFeedback}) {
        if (view) {
            view->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    ShowView(-1);
}

bool FeedbackPanel::IsFeedbackTaken() const {
    const auto& prefs = GetServices().platform.prefs;
    return prefs && prefs->HasKey(FEEDBACK_PREFS_KEY);
}

bool FeedbackPanel::ValidateCompletedScenesCount() {
    const auto& prefs = GetServices().platform.prefs;
    if (!prefs) {
        return false;
    }
    const int count = prefs->HasKey(FEEDBACK_COMPLETED_SCENES_COUNT_KEY)
                          ? prefs->GetInt(FEEDBACK_COMPLETED_SCENES_COUNT_KEY, 0) + 1
                          : 1;
    prefs->SetInt(FEEDBACK_COMPLETED_SCENES_COUNT_KEY, count);
    return count >= m_CompletedScenesNeededToAskForFeedback && !prefs->HasKey(FEEDBACK_PREFS_KEY);
}

void FeedbackPanel::Init(std::function<void()> onCompleted) {
    if (!ValidateCompletedScenesCount()) {
        if (onCompleted) {
            onCompleted();
        }
        return;
    }
    if (!UseDirectRateUsDialog) {
        ShowView(0);
        OnFeedbackCompleted = std::move(onCompleted);
        return;
    }
    if (m_RateUsController) {
        m_RateUsController->DropCutOffAttempt();
    }
    if (m_RateUsController && !m_RateUsController->IsShown) {
        m_RateUsController->ShowRateUsDialog();
    }
    if (onCompleted) {
        onCompleted();
    }
}

void FeedbackPanel::LikeOrHateApp(bool likeValue) {
    m_SkipAnswer = false;
    m_LikeApp = likeValue;
    AnalyticsStuff::AnalyticsManager::SelectFeedbackAnswer(GetServices().platform, likeValue);
    QueueOnFade(engine::Bind(this, &FeedbackPanel::ShowView, likeValue ? 1 : 2));
}

void FeedbackPanel::RateUsInAppStore() {
    if (!OpenUrl(GetServices().platform, StoreUrl())) {
        // Nothing opened, so nothing is done: the player is offered the mail instead, and the
        // flow stays open.
        engine::Log::Warning(
            "FeedbackPanel: the store page could not be opened; offering the "
            "feedback mail instead");
        QueueOnFade(engine::Bind(this, &FeedbackPanel::ShowView, 2));
        return;
    }
    m_RateUs = true;
    AnalyticsStuff::AnalyticsManager::RateUsInStore(GetServices().platform);
    EndFeedback();
}

void FeedbackPanel::SendUsEmail() {
    AnalyticsStuff::AnalyticsManager::EmailHasBeenSent(GetServices().platform);
    m_EmailSent = true;
    SendEmail();
    EndFeedback();
}

void FeedbackPanel::SkipFeedback() {
    m_SkipAnswer = true;
    AnalyticsStuff::AnalyticsManager::SkipFeedback(GetServices().platform);
    EndFeedback();
}

void FeedbackPanel::EndFeedback() {
    const FeedbackPlayerAnswer answer(m_SkipAnswer, m_LikeApp, m_RateUs, m_EmailSent,
                                      GetServices().platform.device.get());
    if (const auto& prefs = GetServices().platform.prefs) {
        prefs->SetString(FEEDBACK_PREFS_KEY, answer.ToJson());
    }
    QueueOnFade(engine::Bind(this, &FeedbackPanel::CloseAfterFade));
}

void FeedbackPanel::CloseAfterFade() {
    ShowView(-1);
    // Taken out first: a second way out of the same flow (two taps) finds nothing to call.
    std::function<void()> completed = std::move(OnFeedbackCompleted);
    OnFeedbackCompleted = nullptr;
    if (completed) {
        completed();
    }
}

void FeedbackPanel::QueueOnFade(std::function<void()> action) {
    if (Fade* fade = Fade::Instance()) {
        fade->Init(std::move(action), kFadeTime);
    } else {
        action();
    }
}

void FeedbackPanel::ShowView(int id) {
    const engine::Ref<engine::Node> views[] = {m_DoYouLikeView, m_RateUsView, m_GiveUsFeedback};
    for (int i = 0; i < 3; ++i) {
        if (views[i]) {
            views[i]->SetActive(i == id);
        }
    }
    SetBlurred(id >= 0 && id < 3);
}

void FeedbackPanel::SetBlurred(bool value) {
    // One view follows another without a new fade-in of the blur, and the panel never hides a
    // blur it did not show (the start-up's ShowView(-1), a settings panel's own).
    if (value == m_blurred) {
        return;
    }
    auto* blur = KinQuest::Effects::Blur::Instance();
    if (!blur) {
        return;
    }
    m_blurred = value;
    if (value) {
        blur->Show(kBlurTime);
    } else {
        blur->Hide(kBlurTime);
    }
}

int FeedbackPanel::VisibleView() const {
    if (!GetNode().ActiveInHierarchy()) {
        return -1;
    }
    const engine::Ref<engine::Node> views[] = {m_DoYouLikeView, m_RateUsView, m_GiveUsFeedback};
    for (int i = 0; i < 3; ++i) {
        if (views[i] && views[i]->ActiveInHierarchy()) {
            return i;
        }
    }
    return -1;
}

std::string FeedbackPanel::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '*';
        if (plain) {
            escaped += c;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    std::string result;
    for (const char c : escaped) {
        if (c == '+') {
            result += "%20";
        } else {
            result += c;
        }
    }
    return result;
}

std::string FeedbackPanel::FeedbackMailUrl() const {
    const auto& settings = GetServices().platform.settings;
    const std::string email =
        settings ? settings->SupportEmail() : engine::Settings::kDefaultSupportEmail;
    const std::string subject = MyEscapeURL("Kin Quest");
    const std::string body = MyEscapeURL("");
    return "mailto:" + email + "?subject=" + subject + "&body=" + body;
}

void FeedbackPanel::SendEmail() {
    OpenUrl(GetServices().platform, FeedbackMailUrl());
}

void FeedbackPanel::RegisterType(engine::TypeBuilder<FeedbackPanel>& type) {
    type.Field("m_CompletedScenesNeededToAskForFeedback",
               &FeedbackPanel::m_CompletedScenesNeededToAskForFeedback)
        .Field("m_DoYouLikeView", &FeedbackPanel::m_DoYouLikeView)
        .Field("m_RateUsView", &FeedbackPanel::m_RateUsView)
        .Field("m_GiveUsFeedback", &FeedbackPanel::m_GiveUsFeedback)
        .Field("UseDirectRateUsDialog", &FeedbackPanel::UseDirectRateUsDialog)
        .Method("SkipFeedback", &FeedbackPanel::SkipFeedback)
        .Method("LikeOrHateApp", &FeedbackPanel::LikeOrHateApp)
        .Method("RateUsInAppStore", &FeedbackPanel::RateUsInAppStore)
        .Method("SendUsEmail", &FeedbackPanel::SendUsEmail);
}

KQ_REGISTER_COMPONENT(FeedbackPanel);

}  // namespace Vendra::UI
