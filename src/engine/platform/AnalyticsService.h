#pragma once
// AnalyticsService: one analytics service the game's analytics tools report to - a named event
// with parameters in the order given. The game keeps two: a custom-event service and an SDK-like
// service with a start-up dependency check. LogEvent runs on the main thread.
//
// Contract of CheckDependencies: the check runs on a worker thread and `onDone` is called ON THAT
// THREAD, once, with kDependenciesAvailable (0) or another status; the handler should do no more
// than set an atomic flag or log. The service joins the worker in its destructor, so a handler
// never runs after the service is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An event parameter's value. A flag stays a bool here; how it is written is the service's matter.
using AnalyticsValue = std::variant<int64_t, bool, std::string>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
public:
    static constexpr int kDependenciesAvailable = 0;
    static constexpr int kDependenciesUnavailable = 1;

    using DependencyCallback = std::function<void(int status)>;

    virtual ~AnalyticsService() = default;

    // An event without parameters passes an empty list.
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;

    virtual void CheckDependencies(DependencyCallback onDone) = 0;

    // The status as a service names it, for the game's error line.
    static std::string DependencyStatusName(int status) {
        switch (status) {
            case kDependenciesAvailable:
                return "Available";
            case kDependenciesUnavailable:
                return "Unavailable";
            default:
                return "Status " + std::to_string(status);
        }
    }
};

}  // namespace engine
