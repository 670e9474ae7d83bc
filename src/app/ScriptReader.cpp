#include "app/ScriptReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/LogQuote.h"

namespace app {
namespace {

constexpr size_t kReadChunk = 16 << 10;
constexpr size_t kQuotedPathLimit = 256;

std::string SizeText(size_t bytes) {
    return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                  : std::to_string(bytes >> 10) + " KiB";
}

}  // namespace

ScriptReader::ScriptReader(const std::string& path) : m_path(path) {
    if (path == "-") {
        m_fd = STDIN_FILENO;
    } else {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        m_ownsFd = m_fd >= 0;
        if (m_fd < 0) {
            m_error = "kinquest: cannot read script " + engine::LogQuote(path, kQuotedPathLimit) +
                      ": " + std::strerror(errno);
            return;
        }
    }
    CheckSource();
}

ScriptReader::~ScriptReader() {
    if (m_ownsFd) {
        ::close(m_fd);
    }
}

// Decided on the open descriptor, not the path, so that the file checked is the file read.
void ScriptReader::CheckSource() {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        m_error = std::string("kinquest: cannot read script: ") + std::strerror(errno);
        return;
    }
    const std::string name =
        m_path == "-" ? std::string("standard input") : engine::LogQuote(m_path, kQuotedPathLimit);
    const bool interactive = m_path == "-" && (::isatty(m_fd) || S_ISSOCK(info.st_mode));
    if (S_ISREG(info.st_mode)) {
        if (static_cast<size_t>(info.st_size) > kMaxFileBytes) {
            m_error = "kinquest: script " + name + " is larger than " + SizeText(kMaxFileBytes);
        }
    } else if (!S_ISFIFO(info.st_mode) && !interactive) {
        m_error = "kinquest: script " + name + " is not a regular file or a pipe";
    }
}

bool ScriptReader::Fill() {
    if (m_ended || !m_error.empty()) {
        return false;
    }
    char chunk[kReadChunk];
    ssize_t got = 0;
    do {
        got = ::read(m_fd, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_error = std::string("kinquest: cannot read script: ") + std::strerror(errno);
        return false;
    }
    if (got == 0) {
        m_ended = true;
        return false;
    }
    m_bytesRead += static_cast<size_t>(got);
    if (m_bytesRead > kMaxFileBytes) {
        m_error = "kinquest: script is larger than " + SizeText(kMaxFileBytes);
        return false;
    }
    m_buffer.append(chunk, static_cast<size_t>(got));
    return true;
}

bool ScriptReader::Next(std::string& line) {
    if (!m_error.empty()) {
        return false;
    }
    size_t searched = 0;
    for (;;) {
        const size_t newline = m_buffer.find('\n', searched);
        if (newline != std::string::npos && newline <= kMaxLineBytes) {
            line.assign(m_buffer, 0, newline);
            m_buffer.erase(0, newline + 1);
            ++m_lineNumber;
            return true;
        }
        if (m_buffer.size() > kMaxLineBytes) {
            m_error = "script line " + std::to_string(m_lineNumber + 1) + ": longer than " +
                      SizeText(kMaxLineBytes);
            return false;
        }
        searched = m_buffer.size();
        if (!Fill()) {
            if (!m_error.empty() || m_buffer.empty()) {
                return false;
            }
            line = std::move(m_buffer);
            m_buffer.clear();
            ++m_lineNumber;
            return true;
        }
    }
}

}  // namespace app
