#pragma once
// OtlpExporter: sends the game's analytics events to a studio's collector as OpenTelemetry logs,
// over OTLP/HTTP with the JSON encoding (POST <endpoint>/v1/logs, gzip). The app creates one when
// settings.json names an otlpEndpoint; UploadingAnalytics hands it every event of the custom-event
// service; the game's consent option switches it on and off.
//
// What crosses threads: Record (main thread) turns an event into its log record and pushes it to
// the disk queue (AnalyticsQueue, which locks itself); one worker thread of the exporter's own
// drains the queue over its own CurlHttp. The main thread never waits for the network; what the
// worker learns (sent, dropped, last error) is read through GetStatus(), which the frame loop may
// poll.
//
// One log record per event:
//   timeUnixNano, observedTimeUnixNano   the event's time (decimal strings, as OTLP JSON has them)
//   severityNumber 9, severityText INFO
//   eventName, body.stringValue          the event's name ("FinishScene")
//   attributes   event.name, then each parameter under its own name in the event's order
//                (SceneId: intValue, Success: boolValue, text: stringValue), then game.version,
//                game.language (the language number the game stores), installation.id (random,
//                see AnalyticsQueue) and log.record.uid (random, one per record: the collector's
//                key for dropping repeats)
// Resource attributes: service.name "kinquest", service.version; scope "kinquest.analytics".
//
// Sending, as the worker's table:
//   queue state                          | worker
//   -------------------------------------+--------------------------------------------------------
//   upload not allowed, or queue empty   | waits
//   fewer than batchSize, batch not due  | waits until batchInterval after the oldest event
//   batchSize or more, or due            | sends the oldest batchSize entries, in order
//   answer 2xx                           | removes them; sends again at once when more are due
//   answer 400 or 413                    | the collector will never take them: dropped, counted
//   any other answer, or no answer       | waits firstRetryDelay * 2^(n-1) (n: failures in a row,
//                                        | capped at maxRetryDelay), half of it at random (jitter);
//                                        | a 429 or 503 with a Retry-After waits what it says
//                                        | (at least firstRetryDelay)
// Records leave the queue only when acknowledged, so a kill between send and answer sends them
// again on the next start: at least once, never lost while the queue holds them.
//
// Not allowed (no consent): Record keeps nothing and nothing is sent; withdrawing consent empties
// the queue. The destructor stops the worker; a send in flight gets shutdownGrace to finish, and
// whatever is left waits in the queue for the next start.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/CurlHttp.h"

namespace engine {

class OtlpExporter {
public:
    using Milliseconds = std::chrono::milliseconds;

    struct Options {
        std::string endpoint;  // the collector's base URL; "/v1/logs" is added
        std::string dataFolder;
        std::string serviceVersion;
        size_t maxQueueBytes = AnalyticsQueue::kDefaultMaxBytes;
        size_t batchSize = 100;
        Milliseconds batchInterval{10'000};
        Milliseconds firstRetryDelay{1'000};
        Milliseconds maxRetryDelay{5 * 60'000};
        Milliseconds shutdownGrace{2'000};
        CurlHttp::Options http;
        // The event's time in nanoseconds since 1970; the system clock unless a test sets one.
        std::function<int64_t()> unixNanos;
    };

    struct Status {
        size_t queued = 0;
        int64_t dropped = 0;
        int64_t sent = 0;       // records acknowledged this run
        int failuresInRow = 0;  // 0 after a success
        std::string lastError;  // the latest failure in words; empty after a success
    };

    explicit OtlpExporter(Options options);
    ~OtlpExporter();
    OtlpExporter(const OtlpExporter&) = delete;
    OtlpExporter& operator=(const OtlpExporter&) = delete;

    // Main thread.
    void Record(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void SetUploadAllowed(bool allowed);
    bool UploadAllowed() const;
    void SetLanguage(int language);
    // Empties the queue and starts a new installation id (the player deleted their data).
    void DeleteQueue();
    Status GetStatus();

    // "<endpoint>/v1/logs", with one slash between; an endpoint already ending in /v1/logs stays.
    static std::string LogsUrlFor(std::string_view endpoint);
    // How long a Retry-After value asks to wait: delta seconds or an HTTP date (against `now`,
    // seconds since 1970); nullopt when it is neither. Capped at an hour.
    static std::optional<Milliseconds> RetryAfterDelay(std::string_view value, int64_t nowSeconds);
    // The OTLP request for these queued records: the ones that read as JSON objects, in order,
    // under one resource and scope. Empty when none reads.
    static std::string RequestBody(const std::vector<AnalyticsQueue::Entry>& entries,
                                   const std::string& serviceVersion);
    // A queued record's timeUnixNano; nullopt when the record does not carry a readable one.
    static std::optional<int64_t> RecordTime(std::string_view record);
    // The wait before attempt n+1 after n failures in a row, before jitter is taken off.
    static Milliseconds BackOffDelay(const Options& options, int failuresInRow);

private:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Sent, Refused, Failed, Abandoned };

    void WorkerLoop();
    // Called with m_mutex held; 0 when a batch should go now.
    Milliseconds TimeUntilBatchIsDue();
    Outcome SendBatch(std::vector<AnalyticsQueue::Entry> entries, HttpResult& result);
    void AfterAttempt(Outcome outcome, const HttpResult& result, size_t records);
    Milliseconds Jittered(Milliseconds delay);
    // 32 hexadecimal digits, new for every record (main thread).
    std::string RecordId();
    bool Stopping() const;

    Options m_options;
    std::string m_logsUrl;
    AnalyticsQueue m_queue;
    std::string m_installationId;
    int m_language = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_allowed = false;
    bool m_stopping = false;
    Clock::time_point m_stopDeadline{};
    Clock::time_point m_retryAt{};
    Status m_status;
    uint64_t m_jitterState;
    std::mt19937_64 m_recordIds;
    std::thread m_worker;
};

}  // namespace engine
