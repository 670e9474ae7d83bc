#pragma once
// ProcessLauncher: starts a helper program (xdg-open) with an argument vector through posix_spawnp,
// never through a shell, so a URL or a file path reaches the program as one argument whatever
// characters it holds (spaces, quotes, ';', "$(...)").
//
// Owned by DesktopDevice and DesktopShare; main thread only. The child inherits the environment but
// no open file other than stdin, stdout and stderr. Finished children are reaped on the next Launch
// and when the launcher is destroyed, without blocking; a child still running then is left to the
// system.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
public:
    ProcessLauncher() = default;
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // Starts argv[0], looked up on PATH, with argv as its arguments. Returns the child's process
    // id, or nullopt after an error line when argv is empty or the program cannot be started.
    std::optional<pid_t> Launch(const std::vector<std::string>& argv);

    // Blocks until every child started so far has exited. The game never needs to; tests do before
    // they look at what a child did.
    void WaitForAll();

    // Blocks until the child exits; its exit status, or -1 when it did not exit normally or is not
    // one of this launcher's children.
    int Wait(pid_t child);

private:
    void ReapFinished();

    std::vector<pid_t> m_children;
};

}  // namespace engine
