#pragma once
// RequestQueueAnalytics: the third registered tool, reserved for a service that takes queued
// requests. No such service is connected: it keeps an (always empty) request queue, and every
// event and CreateRequest is accepted and dropped, so nothing ever leaves this tool.
#include <functional>
#include <queue>

#include "game/analytics/IAnalyticsTool.h"

namespace Vendra::AnalyticsStuff {

class RequestQueueAnalytics : public IAnalyticsTool {
public:
    using Request = std::function<void()>;

    // Accepted and dropped: there is no service to run it against.
    void CreateRequest(Request callback);

    void StartApp() override {}
    void CloseApp() override {}
    void StartScene(int /*sceneId*/) override {}
    void FinishScene(int /*sceneId*/, bool /*success*/) override {}
    void SelectAnswer(int /*sceneId*/, bool /*correct*/) override {}
    void SelectAnswerCorrect(int /*sceneId*/) override {}
    void SelectAnswerIncorrect(int /*sceneId*/) override {}
    void SkipFeedback() override {}
    void SelectFeedbackAnswer(bool /*value*/) override {}
    void RateUsInStore() override {}
    void EmailHasBeenSent() override {}
    void TryAgain(int /*sceneId*/) override {}
    void AddToFavorite(int /*sceneId*/) override {}

private:
    std::queue<Request> m_Requests;
};

}  // namespace Vendra::AnalyticsStuff
