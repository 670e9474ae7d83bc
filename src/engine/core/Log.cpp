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

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled && state.captures == 0) {
        std::string out(line);
        out.push_back('\n');
        WriteAll(STDERR_FILENO, out);
    }
    for (const auto& sink : state.sinks) {
        sink->Write(level, line);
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
