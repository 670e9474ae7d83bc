#pragma once
// SdkAnalyticsTool: the tool for the analytics service SDK (Platform's sdkAnalytics): a named event
// with an array of typed parameters, integers as 64-bit integer parameters and flags as string
// parameters holding "True" or "False". Its quit event is "Close App" and its mail event
// "Email has been sent".
//
// A platform without the service makes every call a no-op.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "game/analytics/IAnalyticsTool.h"

namespace Vendra::AnalyticsStuff {

class SdkAnalyticsTool : public IAnalyticsTool {
public:
    // Null `service`: every call is a no-op.
    explicit SdkAnalyticsTool(std::shared_ptr<engine::AnalyticsService> service)
        : m_service(std::move(service)) {}

    void StartApp() override;
    void CloseApp() override;
    void StartScene(int sceneId) override;
    void FinishScene(int sceneId, bool success) override;
    void SelectAnswer(int sceneId, bool correct) override;
    void SelectAnswerCorrect(int sceneId) override;
    void SelectAnswerIncorrect(int sceneId) override;
    void SkipFeedback() override;
    void SelectFeedbackAnswer(bool value) override;
    void RateUsInStore() override;
    void EmailHasBeenSent() override;
    void TryAgain(int sceneId) override;
    void AddToFavorite(int sceneId) override;

private:
    void Send(const std::string& name,
              const std::vector<engine::AnalyticsParameter>& parameters = {}) const;

    std::shared_ptr<engine::AnalyticsService> m_service;
};

}  // namespace Vendra::AnalyticsStuff
