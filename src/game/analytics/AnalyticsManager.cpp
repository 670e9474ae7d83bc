#include "game/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Platform.h"
#include "game/analytics/AnalyticsConsent.h"
#include "game/analytics/CustomEventAnalytics.h"
#include "game/analytics/RequestQueueAnalytics.h"
#include "game/analytics/SdkAnalyticsTool.h"

namespace Vendra::AnalyticsStuff {

const AnalyticsManager::Tools& AnalyticsManager::AnalyticsTools() {
    static const Tools tools = [] {
        Tools list;
        list.push_back(std::make_unique<CustomEventAnalytics>());
        list.push_back(std::make_unique<RequestQueueAnalytics>());
        list.push_back(std::make_unique<SdkAnalyticsTool>());
        return list;
    }();
    return tools;
}

void AnalyticsManager::Initialize() {
    AnalyticsConsent::Apply();
    const auto& sdk = engine::Platform::Current().sdkAnalytics;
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
void AnalyticsManager::FanOut(Call&& call) {
    if (!IsInitialized()) {
        return;
    }
    for (const auto& tool : AnalyticsTools()) {
        call(*tool);
    }
}

void AnalyticsManager::StartApp() {
    FanOut([](IAnalyticsTool& tool) { tool.StartApp(); });
}
void AnalyticsManager::CloseApp() {
    FanOut([](IAnalyticsTool& tool) { tool.CloseApp(); });
}
void AnalyticsManager::StartScene(int sceneId) {
    FanOut([=](IAnalyticsTool& tool) { tool.StartScene(sceneId); });
}
void AnalyticsManager::FinishScene(int sceneId, bool success) {
    FanOut([=](IAnalyticsTool& tool) { tool.FinishScene(sceneId, success); });
}
void AnalyticsManager::SelectAnswer(int sceneId, bool correct) {
    FanOut([=](IAnalyticsTool& tool) { tool.SelectAnswer(sceneId, correct); });
}
void AnalyticsManager::SelectAnswerCorrect(int sceneId) {
    FanOut([=](IAnalyticsTool& tool) { tool.SelectAnswerCorrect(sceneId); });
}
void AnalyticsManager::SelectAnswerIncorrect(int sceneId) {
    FanOut([=](IAnalyticsTool& tool) { tool.SelectAnswerIncorrect(sceneId); });
}
void AnalyticsManager::SkipFeedback() {
    FanOut([](IAnalyticsTool& tool) { tool.SkipFeedback(); });
}
void AnalyticsManager::SelectFeedbackAnswer(bool value) {
    FanOut([=](IAnalyticsTool& tool) { tool.SelectFeedbackAnswer(value); });
}
void AnalyticsManager::RateUsInStore() {
    FanOut([](IAnalyticsTool& tool) { tool.RateUsInStore(); });
}
void AnalyticsManager::EmailHasBeenSent() {
    FanOut([](IAnalyticsTool& tool) { tool.EmailHasBeenSent(); });
}
void AnalyticsManager::TryAgain(int sceneId) {
    FanOut([=](IAnalyticsTool& tool) { tool.TryAgain(sceneId); });
}
void AnalyticsManager::AddToFavorite(int sceneId) {
    FanOut([=](IAnalyticsTool& tool) { tool.AddToFavorite(sceneId); });
}

}  // namespace Vendra::AnalyticsStuff
