#pragma once
// Log: the game's debug log. Info, warning and error lines are plain text, written exactly as the
// caller gives them (no prefix, no time stamp), so that a line quoted in a test or a script's
// `expect-log` is the line a player's log file holds.
//
// Lines go to every installed sink: stderr by default, a file in the data folder once the app opens
// one, and a capture sink in tests. Safe to call from worker threads (one lock around the sinks).
//
// Secrets: a value registered with AddSecret (the API key, once the settings have read it) is
// replaced by "[secret]" in every line before any sink sees it. This is the last line of defence,
// for outside text that quotes a secret back (a sheet cell echoing the request URL); code never
// writes a secret on purpose, and text from outside goes through LogQuote first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// A destination for log lines. Write is called under the log's lock, one line at a time.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Values shorter than kMinSecretSize are ignored: redacting them would mangle ordinary words.
    static constexpr size_t kMinSecretSize = 8;
    static void AddSecret(std::string_view secret);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Turns the default stderr sink on or off (tests that capture keep their output quiet).
    static void SetStderrEnabled(bool enabled);
};

// Appends each line to a file, flushed per line so that a killed process leaves a complete log.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    void Write(LogLevel level, std::string_view line) override;

private:
    int m_fd = -1;
};

// Keeps the lines in memory for the lines a test or a script expects. The app keeps one for its
// whole run, and the table download logs its whole document on every language change (its size
// is in docs/performance.md), so the lines kept are bounded: once they hold more than the budget,
// the oldest go first (the newest line always stays, however long). Tests' captures
// (ScopedLogCapture) keep everything.
class CaptureLogSink : public LogSink {
public:
    static constexpr size_t kDefaultBudget = size_t{2} << 20;
    static constexpr size_t kUnbounded = SIZE_MAX;

    struct Entry {
        LogLevel level;
        std::string line;
    };
    explicit CaptureLogSink(size_t byteBudget = kDefaultBudget) : m_budget(byteBudget) {}
    // Bytes of the lines kept.
    size_t ByteCount() const;
    void Write(LogLevel level, std::string_view line) override;
    std::vector<Entry> Entries() const;
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
    size_t m_budget;
    size_t m_bytes = 0;
};

// Installs a capture sink for the life of a scope and silences stderr meanwhile.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& Sink() { return *m_sink; }
    bool Contains(std::string_view fragment) const { return m_sink->Contains(fragment); }
    std::vector<std::string> Lines() const { return m_sink->Lines(); }

private:
    std::shared_ptr<CaptureLogSink> m_sink;
};

}  // namespace engine
