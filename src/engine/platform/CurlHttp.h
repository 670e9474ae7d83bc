#pragma once
// CurlHttp: the desktop Http over libcurl's multi interface. The app creates one and calls Update
// once per frame; Update advances every transfer as far as it can without waiting and completes
// the requests that have ended.
//
// Every request: TLS with the peer's certificate and host name verified, http and https only (also
// across redirects), HTTP/1.1, at most Options::maxRedirects redirects, a connect timeout, a total
// timeout, a low-speed abort (slower than lowSpeedBytesPerSecond for lowSpeedSeconds), and a cap on
// the body size, checked against Content-Length and again while the body arrives. Log lines name
// the URL through RedactUrl only.
//
// Post sends a body (see HttpPostBody) and never follows a redirect: a collector that moved is a
// configuration to mend, not something to resend the body to. Its results read like Get's, the
// Retry-After header included.
//
// Destroying the client cancels what is still running: those requests complete at once as network
// errors with the text "request cancelled". A request whose handle nobody else holds any more is
// cancelled on the next Update.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Http.h"

namespace engine {

class CurlHttp : public Http {
public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        long lowSpeedBytesPerSecond = 1;
        long lowSpeedSeconds = 10;
        size_t maxBodyBytes = 8 * 1024 * 1024;
        long maxRedirects = 3;
    };

    CurlHttp() : CurlHttp(Options{}) {}
    explicit CurlHttp(Options options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequestHandle Get(const std::string& url) override;
    HttpRequestHandle Post(const std::string& url, HttpPostBody body);
    void Update() override;

    // Requests started and not yet completed or cancelled.
    size_t PendingRequests() const { return m_transfers.size(); }

    // The error text of a body over the cap: "response body exceeds 8 MiB".
    static std::string BodyTooLargeText(size_t maxBodyBytes);

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    HttpRequestHandle Begin(const std::string& url, std::unique_ptr<Transfer> transfer);
    bool Start(Transfer& transfer);
    void Finish(Transfer& transfer, int curlCode);
    void Remove(Transfer& transfer);
    void CancelAbandoned();

    Options m_options;
    std::unique_ptr<void, MultiDeleter> m_multi;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<HttpRequestHandle> m_failedToStart;  // completed on the next Update
};

}  // namespace engine
