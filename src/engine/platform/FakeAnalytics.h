#pragma once
// FakeAnalytics: the AnalyticsService of tests and scripted scenarios; records every event.
//
// Its dependency check is in the test's hands: with a status set (0 unless told otherwise) the
// callback runs at once, inside CheckDependencies, on the calling thread; after HoldDependencyCheck
// it is kept until CompleteDependencyCheck, so a test can raise events "before the check is done".
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class FakeAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        bool operator==(const Event&) const = default;
    };

    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    void CheckDependencies(DependencyCallback onDone) override;

    // Later checks answer at once with `status`.
    void SetDependencyStatus(int status) { m_status = status; }
    // Later checks wait for CompleteDependencyCheck.
    void HoldDependencyCheck() { m_status.reset(); }
    // Answers the held checks with `status`; true when one was waiting.
    bool CompleteDependencyCheck(int status);

    const std::vector<Event>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    int DependencyChecks() const { return m_checks; }

private:
    std::vector<Event> m_events;
    std::optional<int> m_status = kDependenciesAvailable;
    std::vector<DependencyCallback> m_held;
    int m_checks = 0;
};

}  // namespace engine
