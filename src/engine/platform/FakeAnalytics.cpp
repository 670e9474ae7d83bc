#include "engine/platform/FakeAnalytics.h"

namespace engine {

void FakeAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
    m_events.push_back({name, parameters});
}

void FakeAnalytics::CheckDependencies(DependencyCallback onDone) {
    ++m_checks;
    if (!onDone) {
        return;
    }
    if (m_status) {
        onDone(*m_status);
    } else {
        m_held.push_back(std::move(onDone));
    }
}

bool FakeAnalytics::CompleteDependencyCheck(int status) {
    std::vector<DependencyCallback> held;
    held.swap(m_held);
    for (auto& onDone : held) {
        onDone(status);
    }
    return !held.empty();
}

}  // namespace engine
