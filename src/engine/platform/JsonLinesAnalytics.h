#pragma once
// JsonLinesAnalytics: an analytics service that appends every event to a JSON-lines file in the
// data folder, one object per line, keys in this order:
//
//   {"time":"2026-12-22T19:13:59+01:00","event":"FinishScene","params":{"SceneId":7,"Success":true}}
//
// `time` is the local time with its offset from UTC; `params` keeps the order the parameters were
// given in and is left out for an event without parameters. Integers are JSON numbers (64-bit),
// strings are strings, and flags are written in the service's FlagForm: true/false for the
// custom-event service, the strings "True"/"False" for the SDK-like one.
//
// The folder is created on first use. When a line cannot be written the service logs one error
// line, drops events quietly until a write succeeds again, and never throws. The dependency check
// (see AnalyticsService) reports whether the folder can be written to.
//
// The app creates both services with CustomEvents / SdkEvents; main thread only, apart from the
// dependency check's worker.
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Device.h"

namespace engine {

class JsonLinesAnalytics : public AnalyticsService {
public:
    enum class FlagForm { Boolean, TrueFalseString };

    struct Options {
        std::string folder;
        std::string fileName;
        FlagForm flags = FlagForm::Boolean;
        LocalClock clock = LocalTime::Now;
    };

    // <dataFolder>/analytics/custom_events.jsonl, flags as true/false.
    static Options CustomEvents(const std::string& dataFolder);
    // <dataFolder>/analytics/sdk_events.jsonl, flags as "True"/"False".
    static Options SdkEvents(const std::string& dataFolder);

    explicit JsonLinesAnalytics(Options options);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    // A second check waits for the first one's worker before it starts its own.
    void CheckDependencies(DependencyCallback onDone) override;

    std::string FilePath() const;

    // "2026-12-22T19:13:59+01:00".
    static std::string FormatTime(const LocalTime& time);

private:
    std::string FormatLine(const std::string& name,
                           const std::vector<AnalyticsParameter>& parameters) const;
    void Append(const std::string& line);

    Options m_options;
    bool m_failing = false;
    std::thread m_dependencyCheck;
};

}  // namespace engine
