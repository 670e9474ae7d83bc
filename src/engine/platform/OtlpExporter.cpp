#include "engine/platform/OtlpExporter.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Gzip.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::chrono::milliseconds kPollStep{5};
constexpr int64_t kMaxRetryAfterSeconds = 3600;

Json StringValue(std::string_view text) {
    return Json{{"stringValue", text}};
}

Json AnyValue(const AnalyticsValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return Json{{"boolValue", *flag}};
    }
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        // OTLP's JSON form writes 64-bit integers as decimal strings.
        return Json{{"intValue", std::to_string(*number)}};
    }
    return StringValue(std::get<std::string>(value));
}

Json Attribute(std::string_view key, Json value) {
    return Json{{"key", key}, {"value", std::move(value)}};
}

int64_t SystemUnixNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

OtlpExporter::OtlpExporter(Options options)
    : m_options(std::move(options)),
      m_logsUrl(LogsUrlFor(m_options.endpoint)),
      m_queue(m_options.dataFolder, m_options.maxQueueBytes),
      m_installationId(m_queue.InstallationId()),
      m_jitterState(std::random_device{}() | 1u),
      m_recordIds(std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)) {
    if (!m_options.unixNanos) {
        m_options.unixNanos = SystemUnixNanos;
    }
    m_options.batchSize = std::max<size_t>(m_options.batchSize, 1);
    Log::Info("[Analytics] uploads go to " + RedactUrl(m_logsUrl) + " once the player agrees");
    m_worker = std::thread([this] { WorkerLoop(); });
}

OtlpExporter::~OtlpExporter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_stopDeadline = Clock::now() + m_options.shutdownGrace;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::string OtlpExporter::LogsUrlFor(std::string_view endpoint) {
    constexpr std::string_view kPath = "/v1/logs";
    while (endpoint.ends_with('/')) {
        endpoint.remove_suffix(1);
    }
    if (endpoint.ends_with(kPath)) {
        return std::string(endpoint);
    }
    return std::string(endpoint) + std::string(kPath);
}

std::optional<OtlpExporter::Milliseconds> OtlpExporter::RetryAfterDelay(std::string_view value,
                                                                        int64_t nowSeconds) {
    value = Trim(value);
    if (value.empty()) {
        return std::nullopt;
    }
    int64_t seconds = 0;
    if (value.find_first_not_of("0123456789") == std::string_view::npos) {
        if (value.size() > 9) {
            seconds = kMaxRetryAfterSeconds;
        } else {
            seconds = std::stoll(std::string(value));
        }
    } else {
        const time_t at = curl_getdate(std::string(value).c_str(), nullptr);
        if (at < 0) {
            return std::nullopt;
        }
        seconds = std::max<int64_t>(0, static_cast<int64_t>(at) - nowSeconds);
    }
    return std::chrono::seconds(std::min(seconds, kMaxRetryAfterSeconds));
}

OtlpExporter::Milliseconds OtlpExporter::BackOffDelay(const Options& options, int failuresInRow) {
    Milliseconds delay = options.firstRetryDelay;
    for (int step = 1; step < failuresInRow && delay < options.maxRetryDelay; ++step) {
        delay *= 2;
    }
    return std::min(delay, options.maxRetryDelay);
}

std::string OtlpExporter::RecordId() {
    // Seeded once from the system's random source: an id per record needs to be unique, not
    // secret, and the frame that records the event should not wait for the system per record.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 2; ++word) {
        uint64_t bits = m_recordIds();
        for (int digit = 0; digit < 16; ++digit) {
            id.push_back(kDigits[bits & 0xf]);
            bits >>= 4;
        }
    }
    return id;
}

OtlpExporter::Milliseconds OtlpExporter::Jittered(Milliseconds delay) {
    // xorshift64: the jitter only has to keep many players from retrying in step.
    m_jitterState ^= m_jitterState << 13;
    m_jitterState ^= m_jitterState >> 7;
    m_jitterState ^= m_jitterState << 17;
    const auto half = delay.count() / 2;
    const auto spread = half > 0 ? static_cast<int64_t>(m_jitterState % (half + 1)) : 0;
    return Milliseconds(delay.count() - half + spread);
}

void OtlpExporter::Record(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) {
    if (!UploadAllowed()) {
        return;
    }
    const std::string time = std::to_string(m_options.unixNanos());
    Json attributes = Json::array();
    attributes.push_back(Attribute("event.name", StringValue(name)));
    for (const AnalyticsParameter& parameter : parameters) {
        attributes.push_back(Attribute(parameter.name, AnyValue(parameter.value)));
    }
    attributes.push_back(Attribute("game.version", StringValue(m_options.serviceVersion)));
    attributes.push_back(Attribute("game.language", AnyValue(static_cast<int64_t>(m_language))));
    attributes.push_back(Attribute("installation.id", StringValue(m_installationId)));
    attributes.push_back(Attribute("log.record.uid", StringValue(RecordId())));
    Json record;
    record["timeUnixNano"] = time;
    record["observedTimeUnixNano"] = time;
    record["severityNumber"] = 9;
    record["severityText"] = "INFO";
    record["eventName"] = name;
    record["body"] = StringValue(name);
    record["attributes"] = std::move(attributes);

    const bool wasEmpty = m_queue.Count() == 0;
    m_queue.Push(record.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Only a first event or a full batch moves the time a batch is due; any other event leaves
    // the worker asleep.
    if (!wasEmpty && m_queue.Count() != m_options.batchSize) {
        return;
    }
    {
        // The worker checks the queue under this lock, so the wake-up cannot slip in between its
        // check and its wait.
        std::lock_guard lock(m_mutex);
    }
    m_wake.notify_all();
}

void OtlpExporter::SetUploadAllowed(bool allowed) {
    bool withdrawn = false;
    {
        std::lock_guard lock(m_mutex);
        withdrawn = m_allowed && !allowed;
        m_allowed = allowed;
    }
    if (withdrawn) {
        m_queue.Clear();
    }
    m_wake.notify_all();
}

bool OtlpExporter::UploadAllowed() const {
    std::lock_guard lock(m_mutex);
    return m_allowed;
}

void OtlpExporter::SetLanguage(int language) {
    m_language = language;
}

void OtlpExporter::DeleteQueue() {
    m_queue.Clear();
    m_queue.NewInstallationId();
    m_installationId = m_queue.InstallationId();
}

OtlpExporter::Status OtlpExporter::GetStatus() {
    std::lock_guard lock(m_mutex);
    Status status = m_status;
    status.queued = m_queue.Count();
    status.dropped = m_queue.Dropped();
    return status;
}

OtlpExporter::Milliseconds OtlpExporter::TimeUntilBatchIsDue() {
    if (m_queue.Count() >= m_options.batchSize) {
        return Milliseconds(0);
    }
    const std::vector<AnalyticsQueue::Entry> oldest = m_queue.Front(1);
    if (oldest.empty()) {
        return Milliseconds(0);
    }
    // The batch is due batchInterval after its oldest event, so events left from the last run go
    // at once, and so does the rest of a backlog.
    const std::optional<int64_t> recordedAt = RecordTime(oldest[0].record);
    if (!recordedAt) {
        return Milliseconds(0);
    }
    const int64_t waited = m_options.unixNanos() - *recordedAt;
    const int64_t interval =
        std::chrono::duration_cast<std::chrono::nanoseconds>(m_options.batchInterval).count();
    if (waited >= interval) {
        return Milliseconds(0);
    }
    // A clock set back never makes a batch wait longer than one interval.
    return std::chrono::duration_cast<Milliseconds>(
        std::chrono::nanoseconds(std::min(interval, interval - waited)));
}

bool OtlpExporter::Stopping() const {
    std::lock_guard lock(m_mutex);
    return m_stopping && Clock::now() >= m_stopDeadline;
}

void OtlpExporter::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        if (!m_allowed || m_queue.Count() == 0) {
            // Bounded: an event pushed while the worker emptied the queue may not wake it.
            m_wake.wait_for(lock, m_options.batchInterval);
            continue;
        }
        if (now < m_retryAt) {
            m_wake.wait_until(lock, m_retryAt);
            continue;
        }
        if (const Milliseconds wait = TimeUntilBatchIsDue(); wait.count() > 0) {
            m_wake.wait_for(lock, wait);
            continue;
        }
        lock.unlock();
        std::vector<AnalyticsQueue::Entry> entries = m_queue.Front(m_options.batchSize);
        HttpResult result;
        Outcome outcome = Outcome::Failed;
        if (entries.empty()) {
            result.error = "the upload queue cannot be read";
        } else {
            outcome = SendBatch(entries, result);
        }
        lock.lock();
        if (outcome == Outcome::Sent) {
            m_queue.RemoveThrough(entries.back().seq);
        } else if (outcome == Outcome::Refused) {
            m_queue.DropThrough(entries.back().seq);
        }
        AfterAttempt(outcome, result, entries.size());
    }
}

std::optional<int64_t> OtlpExporter::RecordTime(std::string_view record) {
    const Json parsed = Json::parse(record, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    const auto time = parsed.find("timeUnixNano");
    if (time == parsed.end() || !time->is_string()) {
        return std::nullopt;
    }
    const std::string& digits = time->get_ref<const std::string&>();
    if (digits.empty() || digits.size() > 19 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::strtoll(digits.c_str(), nullptr, 10);
}

std::string OtlpExporter::RequestBody(const std::vector<AnalyticsQueue::Entry>& entries,
                                      const std::string& serviceVersion) {
    Json records = Json::array();
    for (const AnalyticsQueue::Entry& entry : entries) {
        Json record = Json::parse(entry.record, nullptr, false);
        // A record that does not read back (a damaged file) is left out of the batch; it leaves
        // the queue with the batch.
        if (!record.is_discarded() && record.is_object()) {
            records.push_back(std::move(record));
        }
    }
    if (records.empty()) {
        return {};
    }
    Json resource;
    resource["attributes"] =
        Json::array({Attribute("service.name", StringValue("kinquest")),
                     Attribute("service.version", StringValue(serviceVersion))});
    Json scopeLogs;
    scopeLogs["scope"] = Json{{"name", "kinquest.analytics"}};
    scopeLogs["logRecords"] = std::move(records);
    Json resourceLogs;
    resourceLogs["resource"] = std::move(resource);
    resourceLogs["scopeLogs"] = Json::array({std::move(scopeLogs)});
    Json body;
    body["resourceLogs"] = Json::array({std::move(resourceLogs)});
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

OtlpExporter::Outcome OtlpExporter::SendBatch(std::vector<AnalyticsQueue::Entry> entries,
                                              HttpResult& result) {
    const std::string body = RequestBody(entries, m_options.serviceVersion);
    if (body.empty()) {
        result.error = "no readable record in the batch";
        return Outcome::Refused;
    }
    std::optional<std::string> packed = Gzip(body);
    if (!packed) {
        result.error = "the batch could not be compressed";
        return Outcome::Failed;
    }
    CurlHttp http(m_options.http);
    const HttpRequestHandle request =
        http.Post(m_logsUrl, HttpPostBody{"application/json", "gzip", std::move(*packed)});
    while (!request->IsDone()) {
        http.Update();
        if (request->IsDone()) {
            break;
        }
        if (Stopping()) {
            return Outcome::Abandoned;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    result = request->Result();
    if (result.networkError) {
        return Outcome::Failed;
    }
    if (result.status >= 200 && result.status < 300) {
        return Outcome::Sent;
    }
    if (result.status == 400 || result.status == 413) {
        return Outcome::Refused;
    }
    return Outcome::Failed;
}

// Called with m_mutex held.
void OtlpExporter::AfterAttempt(Outcome outcome, const HttpResult& result, size_t records) {
    const Clock::time_point now = Clock::now();
    switch (outcome) {
        case Outcome::Sent:
            m_status.sent += static_cast<int64_t>(records);
            m_status.failuresInRow = 0;
            m_status.lastError.clear();
            m_retryAt = {};
            return;
        case Outcome::Refused:
            m_status.failuresInRow = 0;
            m_status.lastError = result.error.empty() ? "the collector refused a batch (" +
                                                            std::to_string(result.status) + ")"
                                                      : result.error;
            Log::Error("[Analytics] " + m_status.lastError + "; dropped " +
                       std::to_string(records) + " events");
            return;
        case Outcome::Failed: {
            ++m_status.failuresInRow;
            m_status.lastError = result.networkError || result.status == 0
                                     ? result.error
                                     : "the collector answered " + std::to_string(result.status);
            Milliseconds delay = Jittered(BackOffDelay(m_options, m_status.failuresInRow));
            if (result.status == 429 || result.status == 503) {
                if (std::optional<Milliseconds> asked =
                        RetryAfterDelay(result.retryAfter, UnixSeconds())) {
                    // Never sooner than the first back-off: "Retry-After: 0" must not become a
                    // loop of requests.
                    delay = std::max(*asked, m_options.firstRetryDelay);
                }
            }
            m_retryAt = now + delay;
            Log::Warning("[Analytics] upload failed (" + m_status.lastError +
                         "); trying again in " + std::to_string(delay.count()) + " ms");
            return;
        }
        case Outcome::Abandoned:
            return;
    }
}

}  // namespace engine
