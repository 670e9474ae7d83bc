#pragma once
// FakeReview: the Review of tests and scripted scenarios. Outcomes are scripted in order, one queue
// for requests and one for launches; with nothing scripted a request succeeds with the token
// "fake-review-token" and a launch succeeds. Completions arrive on a later Update, like the real
// service; while paused they are held (a request "in flight" for as long as the test wants).
#include <string>
#include <vector>

#include "engine/platform/Review.h"

namespace engine {

class FakeReview : public Review {
public:
    struct RequestOutcome {
        int errorCode = kNoError;
        std::string token = "fake-review-token";
    };

    void ScriptRequest(RequestOutcome outcome) { m_requestOutcomes.push_back(std::move(outcome)); }
    void ScriptLaunch(int errorCode) { m_launchOutcomes.push_back(errorCode); }
    // Holds completions while true; releasing them makes them due on the next Update.
    void SetPaused(bool paused);

    void RequestReview(RequestCallback onDone) override;
    void LaunchReview(const std::string& token, LaunchCallback onDone) override;

    int Requests() const { return m_requests; }
    // The token of every launch, in order.
    const std::vector<std::string>& LaunchedTokens() const { return m_launchedTokens; }

private:
    void Complete(std::function<void()> completion);

    std::vector<RequestOutcome> m_requestOutcomes;
    std::vector<int> m_launchOutcomes;
    std::vector<std::function<void()>> m_held;
    bool m_paused = false;
    int m_requests = 0;
    std::vector<std::string> m_launchedTokens;
};

}  // namespace engine
