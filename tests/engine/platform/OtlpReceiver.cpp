/*
 * Runs a small blocking HTTP server on one background thread, which accepts a connection, reads
 * one request, stores it and answers. The test's thread sets the next answer and reads the stored
 * requests; a mutex guards the answer and the list, the state both threads touch while the server
 * runs. A pipe links the destructor to the thread: a byte written there ends whichever poll is
 * waiting. That byte is not read back, so it stops a request in progress and then the accept loop
 * as well.
 */
#include "OtlpReceiver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>

#include "engine/platform/Gzip.h"

namespace engine {
namespace {

// Limits one wait for more bytes, not the whole request: a client that keeps sending starts the
// five seconds anew with each piece.
constexpr int kReadTimeoutMs = 5000;
constexpr size_t kMaxRequestBytes = 16 * 1024 * 1024;

// Header names are case-insensitive, so both sides are compared in lower case. The lambda takes
// unsigned char because std::tolower is undefined for negative values, which a plain char can
// hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of header `name` (lower case) in a request head; empty when absent.
std::string HeaderValue(const std::string& head, const std::string& name) {
    // The search starts at the first line break, so the request line is skipped and not mistaken
    // for a header. The last header has no line break after it; `end` is then npos and the rest of
    // the head is the line.
    size_t at = 0;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        const size_t end = head.find("\r\n", at);
        const std::string line = head.substr(at, end == std::string::npos ? end : end - at);
        const size_t colon = line.find(':');
        if (colon != std::string::npos && Lower(line.substr(0, colon)) == name) {
            const size_t value = line.find_first_not_of(' ', colon + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return {};
}

}  // namespace

// On failure the constructor returns early with m_listener still -1, which is what Listening()
// reports; nothing is thrown. The members are set only once the socket listens and the pipe
// exists, and the thread starts last because it uses both.
OtlpReceiver::OtlpReceiver(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    // Lets a new receiver bind the port of one just stopped, even while old connections on it are
    // still in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // getsockname writes the bound address back into `address`. With a requested port of 0 that is
    // how the port chosen by the system becomes known.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(fd, 16) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { AcceptLoop(); });
}

OtlpReceiver::~OtlpReceiver() {
    // The order matters: wake the thread, join it, then close. Closing first could leave the
    // thread polling a descriptor number that the process has already given to something else.
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_wake[1], &byte, 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void OtlpReceiver::Answer(int status, std::string retryAfter) {
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_retryAfter = std::move(retryAfter);
}

std::vector<OtlpReceiver::Request> OtlpReceiver::Requests() const {
    // Returns a copy, so the caller can walk it without the lock while the thread goes on adding
    // requests.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<nlohmann::json> OtlpReceiver::Records() const {
    std::vector<nlohmann::json> records;
    for (const Request& request : Requests()) {
        // bodyRead also guarantees that the body is a JSON object; value() throws on other types.
        // Missing levels below it fall back to an empty array and add no records.
        if (request.answeredWith < 200 || request.answeredWith >= 300 || !request.bodyRead) {
            continue;
        }
        for (const auto& resourceLogs :
             request.body.value("resourceLogs", nlohmann::json::array())) {
            for (const auto& scopeLogs : resourceLogs.value("scopeLogs", nlohmann::json::array())) {
                for (const auto& record : scopeLogs.value("logRecords", nlohmann::json::array())) {
                    records.push_back(record);
                }
            }
        }
    }
    return records;
}

bool OtlpReceiver::WaitForRecords(size_t count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The count is checked before the deadline, so records that are already there give true even
    // with a timeout of 0.
    while (Records().size() < count) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Works on any object with an "attributes" list, so the tests use it for a resource as well as for
// a record. A matching key whose value is of another kind is passed over and ends in the empty
// string.
std::string OtlpReceiver::Attribute(const nlohmann::json& record, const std::string& key) {
    for (const auto& attribute : record.value("attributes", nlohmann::json::array())) {
        if (attribute.value("key", "") != key || !attribute.contains("value")) {
            continue;
        }
        const auto& value = attribute["value"];
        if (value.contains("stringValue")) {
            return value["stringValue"].get<std::string>();
        }
        if (value.contains("intValue")) {
            return value["intValue"].is_string() ? value["intValue"].get<std::string>()
                                                 : value["intValue"].dump();
        }
        if (value.contains("boolValue")) {
            return value["boolValue"].get<bool>() ? "true" : "false";
        }
    }
    return {};
}

void OtlpReceiver::AcceptLoop() {
    while (true) {
        // Waits without a timeout, so the pipe is the way to end the loop. It is checked before
        // the connection, which means a stop wins over a client that arrives at the same moment.
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0 || fds[1].revents != 0) {
            return;
        }
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            Serve(connection);
            ::close(connection);
        }
    }
}

void OtlpReceiver::Serve(int connection) {
    std::string data;
    char buffer[16384];
    size_t bodyStart = std::string::npos;
    size_t contentLength = 0;
    // Until the blank line after the head is found, the body's start is unknown and reading goes
    // on. After that the target is fixed: a head of 150 bytes with its blank line and a
    // Content-Length of 40 need 190 bytes.
    while (bodyStart == std::string::npos || data.size() < bodyStart + contentLength) {
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A timeout, a poll error or a stop drops the request without storing or answering it.
        if (::poll(fds, 2, kReadTimeoutMs) <= 0 || fds[1].revents != 0) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0 || data.size() > kMaxRequestBytes) {
            return;
        }
        data.append(buffer, static_cast<size_t>(got));
        if (bodyStart == std::string::npos) {
            const size_t end = data.find("\r\n\r\n");
            if (end != std::string::npos) {
                bodyStart = end + 4;
                // The leading "0" makes a missing header read as 0, where std::stoul would throw
                // on an empty string. A real value is unchanged: "042" is read in base ten as 42.
                contentLength =
                    std::stoul("0" + HeaderValue(data.substr(0, end), "content-length"));
            }
        }
    }
    const std::string head = data.substr(0, bodyStart - 4);
    Request request;
    const size_t space = head.find(' ');
    request.method = head.substr(0, space);
    // For "POST /v1/logs HTTP/1.1" the spaces are at 4 and 13, so the target starts at 5 and has
    // 13 - 4 - 1 = 8 characters.
    request.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    request.contentEncoding = HeaderValue(head, "content-encoding");
    request.contentType = HeaderValue(head, "content-type");
    std::string body = data.substr(bodyStart, contentLength);
    if (Lower(request.contentEncoding) == "gzip") {
        // A body that does not unpack becomes empty, fails to parse below and so ends as bodyRead
        // false, like broken JSON.
        body = Gunzip(body, kMaxRequestBytes).value_or("");
    }
    // The last argument turns exceptions off; a parse error gives a discarded value instead.
    request.body = nlohmann::json::parse(body, nullptr, false);
    request.bodyRead = !request.body.is_discarded() && request.body.is_object();

    int status = 0;
    std::string retryAfter;
    {
        // Both fields are copied under one lock, so a status is not paired with the Retry-After of
        // another Answer() call. The lock is released before the network is used.
        std::lock_guard lock(m_mutex);
        status = m_status;
        retryAfter = m_retryAfter;
    }
    // A wrong method or path overrides the status the test chose. An unreadable body overrides
    // only a success, so a chosen 503 is still sent as 503.
    if (request.method != "POST" || request.target != "/v1/logs") {
        status = 404;
    } else if (!request.bodyRead && status < 300) {
        status = 400;
    }
    // Content-Length is 2 for the "{}" sent as body.
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Length: 2\r\n" +
                         "Content-Type: application/json\r\nConnection: close\r\n";
    if (!retryAfter.empty()) {
        answer += "Retry-After: " + retryAfter + "\r\n";
    }
    answer += "\r\n{}";
    request.answeredWith = status;
    {
        // Kept before the answer goes out: a test that sees the client's success finds the
        // request here.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

}  // namespace engine
