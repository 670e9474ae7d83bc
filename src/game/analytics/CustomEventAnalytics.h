#pragma once
// CustomEventAnalytics: the tool for the custom-event analytics service (Platform's
// customAnalytics): a named event with a dictionary of values, integers as numbers and flags as
// booleans. Its names differ from the SDK's in three places: "CloseApp", "EmailHasBeenSent", and
// TryAgain's scene id under "SceneName".
//
// A platform without the service makes every call a no-op.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "game/analytics/IAnalyticsTool.h"

namespace Vendra::AnalyticsStuff {

class CustomEventAnalytics : public IAnalyticsTool {
public:
    // Null `service`: every call is a no-op.
    explicit CustomEventAnalytics(std::shared_ptr<engine::AnalyticsService> service)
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
