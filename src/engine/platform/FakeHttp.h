#pragma once
// FakeHttp: the Http of tests and scripted scenarios. It records every URL asked for and answers
// from a script of URL prefixes (the longest matching prefix wins); a URL that no prefix matches
// fails as a network error. Like the real client it never completes inside Get: requests complete
// on the next Update, unless the test has paused it to keep them in flight.
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

class FakeHttp : public Http {
public:
    // Every later request whose URL starts with `urlPrefix` gets `result`. Scripting the same
    // prefix again replaces its answer.
    void Answer(const std::string& urlPrefix, HttpResult result);

    // While paused, Update completes nothing.
    void SetPaused(bool paused) { m_paused = paused; }

    // Every URL passed to Get, in order.
    const std::vector<std::string>& Requests() const { return m_requests; }
    size_t PendingRequests() const { return m_pending.size(); }

    HttpRequestHandle Get(const std::string& url) override;
    void Update() override;

private:
    HttpResult AnswerFor(const std::string& url) const;

    std::vector<std::pair<std::string, HttpResult>> m_answers;
    std::vector<std::string> m_requests;
    std::vector<HttpRequestHandle> m_pending;
    bool m_paused = false;
};

}  // namespace engine
