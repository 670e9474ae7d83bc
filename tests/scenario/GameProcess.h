#pragma once
// GameProcess: one kinquest executable started by a scenario test, with its standard input, output
// and error on pipes. The test writes script lines, reads the answers (state lines) and watches
// the log on standard error as it arrives, so that it can kill the game at an exact moment.
//
// Both output pipes are drained together: the game's start-up log is larger than a pipe holds, and
// a test waiting on one pipe while the other fills would hang both processes.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

class GameProcess {
public:
    // Called for every line of standard error as it is read.
    using LogWatcher = std::function<void(const std::string& line)>;

    // Starts `executable` with `arguments`; `watcher` may be empty.
    GameProcess(const std::string& executable, const std::vector<std::string>& arguments,
                LogWatcher watcher = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // False once the game has gone (its input closed).
    bool Send(const std::string& line);
    // The next line of standard output; none when the game ended first (or after a hang guard of
    // several minutes, which only a broken game reaches).
    std::optional<std::string> ReadLine();
    // SIGKILL now: no handler, no flush, no destructor runs in the game.
    void Kill();
    // Closes the input, reads what is left and reaps the process: its exit status, or -signal.
    int Wait();
    const std::vector<std::string>& LogLines() const { return m_logLines; }
    bool LogContains(const std::string& fragment) const;

private:
    // Reads whatever is ready on either pipe; false when both are closed or the guard ran out.
    bool Pump(int timeoutMilliseconds);
    void TakeLines(std::string& buffer, std::vector<std::string>& lines, bool isLog);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_outBuffer;
    std::string m_errBuffer;
    std::vector<std::string> m_outLines;
    size_t m_outRead = 0;
    std::vector<std::string> m_logLines;
    LogWatcher m_watcher;
    std::optional<int> m_status;
};

}  // namespace scenario
