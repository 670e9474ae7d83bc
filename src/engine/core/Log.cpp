#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::vector<std::string> secrets;
    bool stderrEnabled = true;
    int captures = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) {
            return;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
}

std::string Redacted(std::string_view line, const std::vector<std::string>& secrets) {
    std::string out(line);
    for (const std::string& secret : secrets) {
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at)) {
            out.replace(at, secret.size(), "[secret]");
        }
    }
    return out;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view original) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::string redacted;
    std::string_view line = original;
    if (!state.secrets.empty()) {
        redacted = Redacted(original, state.secrets);
        line = redacted;
    }
    if (state.stderrEnabled && state.captures == 0) {
        std::string out(line);
        out.push_back('\n');
        WriteAll(STDERR_FILENO, out);
    }
    for (const auto& sink : state.sinks) {
        sink->Write(level, line);
    }
}

void Log::AddSecret(std::string_view secret) {
    if (secret.size() < kMinSecretSize) {
        return;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (std::find(state.secrets.begin(), state.secrets.end(), secret) == state.secrets.end()) {
        state.secrets.emplace_back(secret);
    }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

FileLogSink::FileLogSink(const std::string& path)
    : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}

FileLogSink::~FileLogSink() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void FileLogSink::Write(LogLevel, std::string_view line) {
    if (m_fd < 0) {
        return;
    }
    std::string out(line);
    out.push_back('\n');
    WriteAll(m_fd, out);
}

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back({level, std::string(line)});
    m_bytes += line.size();
    while (m_bytes > m_budget && m_entries.size() > 1) {
        m_bytes -= m_entries.front().line.size();
        m_entries.pop_front();
    }
}

size_t CaptureLogSink::ByteCount() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::vector<CaptureLogSink::Entry> CaptureLogSink::Entries() const {
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

std::vector<std::string> CaptureLogSink::Lines() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    lines.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        lines.push_back(entry.line);
    }
    return lines;
}

bool CaptureLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.line.find(fragment) != std::string::npos;
    });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_bytes = 0;
}

ScopedLogCapture::ScopedLogCapture()
    : m_sink(std::make_shared<CaptureLogSink>(CaptureLogSink::kUnbounded)) {
    Log::AddSink(m_sink);
    std::lock_guard lock(State().mutex);
    ++State().captures;
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(m_sink);
    std::lock_guard lock(State().mutex);
    --State().captures;
}

}  // namespace engine
