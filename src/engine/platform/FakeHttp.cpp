#include "engine/platform/FakeHttp.h"

#include <algorithm>

namespace engine {

void FakeHttp::Answer(const std::string& urlPrefix, HttpResult result) {
    auto same = std::find_if(m_answers.begin(), m_answers.end(),
                             [&](const auto& answer) { return answer.first == urlPrefix; });
    if (same != m_answers.end()) {
        same->second = std::move(result);
    } else {
        m_answers.emplace_back(urlPrefix, std::move(result));
    }
}

HttpRequestHandle FakeHttp::Get(const std::string& url) {
    m_requests.push_back(url);
    auto request = std::make_shared<HttpRequest>(url);
    m_pending.push_back(request);
    return request;
}

void FakeHttp::Update() {
    if (m_paused) {
        return;
    }
    std::vector<HttpRequestHandle> due;
    due.swap(m_pending);
    for (const auto& request : due) {
        request->Complete(AnswerFor(request->Url()));
    }
}

HttpResult FakeHttp::AnswerFor(const std::string& url) const {
    const std::pair<std::string, HttpResult>* best = nullptr;
    for (const auto& answer : m_answers) {
        if (url.starts_with(answer.first) && (!best || answer.first.size() > best->first.size())) {
            best = &answer;
        }
    }
    if (best) {
        return best->second;
    }
    HttpResult unscripted;
    unscripted.networkError = true;
    unscripted.error = "no scripted answer for " + RedactUrl(url);
    return unscripted;
}

}  // namespace engine
