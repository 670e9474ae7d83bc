#include "engine/platform/FakeReview.h"

namespace engine {

void FakeReview::SetPaused(bool paused) {
    m_paused = paused;
    if (!paused) {
        for (auto& completion : m_held) {
            Post(std::move(completion));
        }
        m_held.clear();
    }
}

void FakeReview::RequestReview(RequestCallback onDone) {
    ++m_requests;
    RequestOutcome outcome;
    if (!m_requestOutcomes.empty()) {
        outcome = std::move(m_requestOutcomes.front());
        m_requestOutcomes.erase(m_requestOutcomes.begin());
    }
    Complete([onDone = std::move(onDone), outcome = std::move(outcome)] {
        if (onDone) {
            onDone(outcome.errorCode, outcome.errorCode == kNoError ? outcome.token : "");
        }
    });
}

void FakeReview::LaunchReview(const std::string& token, LaunchCallback onDone) {
    m_launchedTokens.push_back(token);
    int errorCode = token.empty() ? kInvalidToken : kNoError;
    if (!m_launchOutcomes.empty()) {
        errorCode = m_launchOutcomes.front();
        m_launchOutcomes.erase(m_launchOutcomes.begin());
    }
    Complete([onDone = std::move(onDone), errorCode] {
        if (onDone) {
            onDone(errorCode);
        }
    });
}

void FakeReview::Complete(std::function<void()> completion) {
    if (m_paused) {
        m_held.push_back(std::move(completion));
    } else {
        Post(std::move(completion));
    }
}

}  // namespace engine
