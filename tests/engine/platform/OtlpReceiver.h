#pragma once
// OtlpReceiver: a collector's OTLP/HTTP logs endpoint for tests, on 127.0.0.1 only. It takes
// POST /v1/logs, unpacks a gzip body, reads the JSON and keeps every log record of each request
// it answered with a 2xx, in order of arrival. The answer is the test's to choose (a status and a
// Retry-After); connections are served one at a time and closed after one answer.
//
// A port of 0 lets the system choose; passing the port of a receiver that was stopped brings the
// "collector" back at the same address. Every wait is bounded: a silent client is dropped after a
// few seconds, and the destructor wakes the accept loop and joins it.
#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class OtlpReceiver {
public:
    struct Request {
        std::string method;
        std::string target;
        std::string contentEncoding;
        std::string contentType;
        int answeredWith = 0;
        bool bodyRead = false;  // the body unpacked and parsed as JSON
        nlohmann::json body;
    };

    explicit OtlpReceiver(uint16_t port = 0);
    ~OtlpReceiver();
    OtlpReceiver(const OtlpReceiver&) = delete;
    OtlpReceiver& operator=(const OtlpReceiver&) = delete;

    bool Listening() const { return m_listener >= 0; }
    uint16_t Port() const { return m_port; }
    std::string Endpoint() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Later requests get this status (and Retry-After header when not empty).
    void Answer(int status, std::string retryAfter = {});

    std::vector<Request> Requests() const;
    // The log records of every request answered with a 2xx, in order.
    std::vector<nlohmann::json> Records() const;
    // Waits (polling, at most `timeoutMs`) until Records() holds at least `count`.
    bool WaitForRecords(size_t count, int timeoutMs) const;

    // A record's attribute value as text: stringValue as is, intValue's digits, boolValue as
    // "true"/"false"; empty when the record has no such attribute.
    static std::string Attribute(const nlohmann::json& record, const std::string& key);

private:
    void AcceptLoop();
    void Serve(int connection);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    int m_status = 200;
    std::string m_retryAfter;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace engine
