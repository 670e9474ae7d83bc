#pragma once
// LocalHttpServer: a loopback HTTP/1.1 server for the HTTP client's tests. It listens on 127.0.0.1
// on a port the system picks, answers each path the way the test scripted it, and closes every
// connection after one answer. Connections are served on their own threads; the destructor wakes
// every one of them (a stalled answer included) and joins them.
//
// A path is matched without its query; an unscripted path gets 404 "no route".
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `target` ("/path?query").
    std::string Url(std::string_view target) const;

    // Answers with this status and body.
    void Respond(const std::string& path, int status, std::string body);
    // Reads the request and then sends nothing until the client gives up or the server stops.
    void Stall(const std::string& path);
    // 200 with `bytes` bytes of body, announced by Content-Length or only ended by the close.
    void Huge(const std::string& path, size_t bytes, bool announceLength);
    // 302 back to the very same target, for ever.
    void RedirectLoop(const std::string& path);
    // 302 to `location`.
    void Redirect(const std::string& path, std::string location);
    // Reads the request and closes the connection without answering.
    void Close(const std::string& path);

    // The request targets received so far, in order of arrival.
    std::vector<std::string> Targets() const;

    // A loopback port that nothing listens on (bound once, then released).
    static uint16_t UnusedPort();

private:
    enum class Kind { Respond, Stall, Huge, Redirect, Close };
    struct Route {
        explicit Route(Kind kind_, int status_ = 200, std::string body_ = {}, size_t bytes_ = 0,
                       bool announceLength_ = true)
            : kind(kind_),
              status(status_),
              body(std::move(body_)),
              bytes(bytes_),
              announceLength(announceLength_) {}
        Kind kind = Kind::Respond;
        int status = 200;
        std::string body;  // the Location of a redirect; empty: the request's own target
        size_t bytes = 0;
        bool announceLength = true;
    };

    void AcceptLoop();
    void Serve(int connection);
    bool WaitFor(int fd, short events) const;
    bool SendAll(int connection, std::string_view data) const;
    void SendHuge(int connection, const Route& route) const;
    void SetRoute(const std::string& path, Route route);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::vector<std::string> m_targets;
    std::thread m_acceptThread;
    std::vector<std::thread> m_connectionThreads;  // touched by the accept thread only, then joined
};

}  // namespace engine
