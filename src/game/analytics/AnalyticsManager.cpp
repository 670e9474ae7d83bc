#include "game/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsConsent.h"
#include "game/analytics/CustomEventAnalytics.h"
#include "game/analytics/RequestQueueAnalytics.h"
#include "game/analytics/SdkAnalyticsTool.h"

namespace Vendra::AnalyticsStuff {

void AnalyticsManager::Initialize(const engine::Platform& platform) {
    AnalyticsConsent::Apply(platform);
    const auto& sdk = platform.sdkAnalytics;
    if (!sdk) {
        engine::Log::Warning("Analytics: no analytics SDK on this platform; analytics stays off");
        return;
    }
    engine::Log::Info("Analytics: dependency check started");
    sdk->CheckDependencies(&AnalyticsManager::OnDependencyCheckDone);
}

// May run on the SDK's worker thread: touches nothing but the atomic flag and the log.
void AnalyticsManager::OnDependencyCheckDone(int status) {
    if (status == engine::AnalyticsService::kDependenciesAvailable) {
        m_IsInitialized.store(true, std::memory_order_release);
        return;
    }
    engine::Log::Error("Could not resolve all analytics SDK dependencies: " +
                       engine::AnalyticsService::DependencyStatusName(status));
}

template <class Call>
void AnalyticsManager::FanOut(const engine::Platform& platform, Call&& call) {
    if (!IsInitialized()) {
        return;
    }
    CustomEventAnalytics custom(platform.customAnalytics);
    RequestQueueAnalytics queue;
    SdkAnalyticsTool sdk(platform.sdkAnalytics);
    for (IAnalyticsTool* tool :
         {static_cast<IAnalyticsTool*>(&custom), static_cast<IAnalyticsTool*>(&queue),
          static_cast<IAnalyticsTool*>(&sdk)}) {
        call(*tool);
    }
}

void AnalyticsManager::StartApp(const engine::Platform& platform) {
    FanOut(platform, [](IAnalyticsTool& tool) { tool.StartApp(); });
}
void AnalyticsManager::CloseApp(const engine::Platform& platform) {
    FanOut(platform, [](IAnalyticsTool& tool) { tool.CloseApp(); });
}
void AnalyticsManager::StartScene(const engine::Platform& platform, int sceneId) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.StartScene(sceneId); });
}
void AnalyticsManager::FinishScene(const engine::Platform& platform, int sceneId, bool success) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.FinishScene(sceneId, success); });
}
void AnalyticsManager::SelectAnswer(const engine::Platform& platform, int sceneId, bool correct) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.SelectAnswer(sceneId, correct); });
}
void AnalyticsManager::SelectAnswerCorrect(const engine::Platform& platform, int sceneId) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.SelectAnswerCorrect(sceneId); });
}
void AnalyticsManager::SelectAnswerIncorrect(const engine::Platform& platform, int sceneId) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.SelectAnswerIncorrect(sceneId); });
}
void AnalyticsManager::SkipFeedback(const engine::Platform& platform) {
    FanOut(platform, [](IAnalyticsTool& tool) { tool.SkipFeedback(); });
}
void AnalyticsManager::SelectFeedbackAnswer(const engine::Platform& platform, bool value) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.SelectFeedbackAnswer(value); });
}
void AnalyticsManager::RateUsInStore(const engine::Platform& platform) {
    FanOut(platform, [](IAnalyticsTool& tool) { tool.RateUsInStore(); });
}
void AnalyticsManager::EmailHasBeenSent(const engine::Platform& platform) {
    FanOut(platform, [](IAnalyticsTool& tool) { tool.EmailHasBeenSent(); });
}
void AnalyticsManager::TryAgain(const engine::Platform& platform, int sceneId) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.TryAgain(sceneId); });
}
void AnalyticsManager::AddToFavorite(const engine::Platform& platform, int sceneId) {
    FanOut(platform, [=](IAnalyticsTool& tool) { tool.AddToFavorite(sceneId); });
}

}  // namespace Vendra::AnalyticsStuff
