#pragma once
// Http: the game's HTTP client, polled once per frame. The game asks for a URL with Get, keeps the
// handle, calls nothing on it but IsDone and Result, and reads the result once IsDone is true.
//
//   HttpRequestHandle request = http.Get(url);
//   ... every frame: http.Update(); if (request->IsDone()) use(request->Result());
//
// A request never completes inside Get: the earliest is the next Update. A handle the caller drops
// before it is done may be cancelled. Results:
//   - the server answered (any status, 404 included): networkError false, the status and the body;
//   - no answer (refused, timed out, too large, too many redirects, cancelled): networkError true,
//     a readable error text, status 0.
//
// No log line and no error text carries a URL's query string (it holds the API key): any URL that
// is written anywhere goes through RedactUrl first.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpResult {
    bool networkError = false;
    std::string error;  // empty unless networkError
    long status = 0;    // the HTTP status, 0 when there was no answer
    std::string body;
    std::string retryAfter;  // the answer's Retry-After header as sent, empty when it had none
};

// What a POST sends: the body as it goes on the wire and its two content headers (an empty
// encoding sends no Content-Encoding).
struct HttpPostBody {
    std::string contentType;
    std::string contentEncoding;
    std::string body;
};

// The shared state of one request: the Http implementation completes it, the caller reads it.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : m_url(std::move(url)) {}

    const std::string& Url() const { return m_url; }
    bool IsDone() const { return m_done; }
    // Meaningful once IsDone is true.
    const HttpResult& Result() const { return m_result; }

    // Called once by the Http implementation that runs the request.
    void Complete(HttpResult result) {
        m_result = std::move(result);
        m_done = true;
    }

private:
    std::string m_url;
    bool m_done = false;
    HttpResult m_result;
};

using HttpRequestHandle = std::shared_ptr<HttpRequest>;

class Http {
public:
    virtual ~Http() = default;
    virtual HttpRequestHandle Get(const std::string& url) = 0;
    // Advances every request a step without blocking; called once per frame by the app.
    virtual void Update() = 0;
};

// The URL as it may be written to a log: without user information, query or fragment.
// "https://u:p@host/v4/x?key=SECRET#f" -> "https://host/v4/x".
inline std::string RedactUrl(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::string(url);
    }
    const size_t hostStart = schemeEnd + 3;
    const size_t at = url.substr(0, url.find('/', hostStart)).rfind('@');
    if (at == std::string_view::npos || at < hostStart) {
        return std::string(url);
    }
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
}

}  // namespace engine
