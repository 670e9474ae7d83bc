#pragma once
// PlainTextPort: a loopback port that answers every connection at once with a plain-text HTTP
// reply, without reading anything first, and closes it. A TLS client that connects here gets
// plain bytes where the server's handshake should be - a TLS error right away, rather than the
// stall an ordinary HTTP server gives while it waits for a request line that never comes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace kq_reliability {

class PlainTextPort {
public:
    PlainTextPort() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~PlainTextPort() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_listener >= 0) {
            ::close(m_listener);
        }
    }
    PlainTextPort(const PlainTextPort&) = delete;
    PlainTextPort& operator=(const PlainTextPort&) = delete;

    // 0 when the port could not be opened.
    uint16_t Port() const { return m_port; }

private:
    void Serve() {
        static constexpr char kReply[] =
            "HTTP/1.1 400 Bad Request\r\nContent-Length: 11\r\nConnection: close\r\n\r\nplain "
            "text\n";
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection >= 0) {
                (void)::send(connection, kReply, sizeof(kReply) - 1, MSG_NOSIGNAL);
                ::close(connection);
            }
        }
    }

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace kq_reliability
