#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {
namespace {

constexpr size_t kChunk = 64 * 1024;

int BindLoopback(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    m_listener = BindLoopback(m_port);
    if (m_listener < 0 || ::listen(m_listener, 16) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        return;
    }
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_wake[1], &byte, 1);
    }
    if (m_acceptThread.joinable()) {
        m_acceptThread.join();
    }
    for (std::thread& thread : m_connectionThreads) {
        thread.join();
    }
    for (int fd : {m_listener, m_wake[0], m_wake[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::string LocalHttpServer::Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(target);
}

void LocalHttpServer::Respond(const std::string& path, int status, std::string body) {
    SetRoute(path, Route(Kind::Respond, status, std::move(body)));
}

void LocalHttpServer::Stall(const std::string& path) {
    SetRoute(path, Route(Kind::Stall));
}

void LocalHttpServer::Huge(const std::string& path, size_t bytes, bool announceLength) {
    SetRoute(path, Route(Kind::Huge, 200, {}, bytes, announceLength));
}

void LocalHttpServer::RedirectLoop(const std::string& path) {
    SetRoute(path, Route(Kind::Redirect, 302));
}

void LocalHttpServer::Redirect(const std::string& path, std::string location) {
    SetRoute(path, Route(Kind::Redirect, 302, std::move(location)));
}

void LocalHttpServer::Close(const std::string& path) {
    SetRoute(path, Route(Kind::Close));
}

std::vector<std::string> LocalHttpServer::Targets() const {
    std::lock_guard lock(m_mutex);
    return m_targets;
}

uint16_t LocalHttpServer::UnusedPort() {
    uint16_t port = 0;
    const int fd = BindLoopback(port);
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

void LocalHttpServer::SetRoute(const std::string& path, Route route) {
    std::lock_guard lock(m_mutex);
    m_routes.insert_or_assign(path, std::move(route));
}

// True when `fd` is ready; false once the server is stopping.
bool LocalHttpServer::WaitFor(int fd, short events) const {
    pollfd fds[2] = {{fd, events, 0}, {m_wake[0], POLLIN, 0}};
    while (true) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0 || fds[1].revents != 0) {
            return false;
        }
        return fds[0].revents != 0;
    }
}

void LocalHttpServer::AcceptLoop() {
    while (WaitFor(m_listener, POLLIN)) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            m_connectionThreads.emplace_back([this, connection] {
                Serve(connection);
                ::close(connection);
            });
        }
    }
}

bool LocalHttpServer::SendAll(int connection, std::string_view data) const {
    while (!data.empty()) {
        if (!WaitFor(connection, POLLOUT)) {
            return false;
        }
        const ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

void LocalHttpServer::SendHuge(int connection, const Route& route) const {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (route.announceLength) {
        head += "Content-Length: " + std::to_string(route.bytes) + "\r\n";
    }
    head += "\r\n";
    if (!SendAll(connection, head)) {
        return;
    }
    const std::string chunk(kChunk, 'x');
    for (size_t left = route.bytes; left > 0;) {
        const size_t now = std::min(left, kChunk);
        if (!SendAll(connection, std::string_view(chunk).substr(0, now))) {
            return;  // the client gave up, as it should
        }
        left -= now;
    }
}

void LocalHttpServer::Serve(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!WaitFor(connection, POLLIN)) {
            return;
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path?query HTTP/1.1"
    const size_t targetStart = request.find(' ') + 1;
    const std::string target =
        request.substr(targetStart, request.find(' ', targetStart) - targetStart);
    const std::string path = target.substr(0, target.find('?'));
    Route route(Kind::Respond, 404, "no route");
    {
        std::lock_guard lock(m_mutex);
        m_targets.push_back(target);
        if (auto found = m_routes.find(path); found != m_routes.end()) {
            route = found->second;
        }
    }
    switch (route.kind) {
        case Kind::Respond:
            SendAll(connection, "HTTP/1.1 " + std::to_string(route.status) + " " +
                                    Reason(route.status) +
                                    "\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                                    "Content-Length: " +
                                    std::to_string(route.body.size()) + "\r\n\r\n" + route.body);
            break;
        case Kind::Stall:
            // Readable again only when the client closes (or sends more, which it does not).
            while (WaitFor(connection, POLLIN) &&
                   ::recv(connection, buffer, sizeof buffer, 0) > 0) {
            }
            break;
        case Kind::Huge:
            SendHuge(connection, route);
            break;
        case Kind::Redirect:
            SendAll(connection, "HTTP/1.1 302 Found\r\nLocation: " +
                                    (route.body.empty() ? target : route.body) +
                                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Kind::Close:
            break;
    }
}

}  // namespace engine
