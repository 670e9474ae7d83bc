#include "engine/platform/ProcessLauncher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

// posix_spawn's attribute and file-action objects, destroyed on every path out.
class SpawnSetup {
public:
    SpawnSetup() {
        m_ok = posix_spawnattr_init(&m_attributes) == 0;
        m_ok = m_ok && posix_spawn_file_actions_init(&m_actions) == 0;
        if (!m_ok) {
            return;
        }
        // A parent that ignores SIGPIPE (or blocks signals for its own threads) must not pass
        // that on: the helper gets the default dispositions and an empty mask.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &defaults);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // Sockets, the preferences database and log files stay with the game.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool Ok() const { return m_ok; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

private:
    bool m_ok = false;
    posix_spawnattr_t m_attributes;
    posix_spawn_file_actions_t m_actions;
};

int ExitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProcessLauncher::~ProcessLauncher() {
    ReapFinished();
}

std::optional<pid_t> ProcessLauncher::Launch(const std::vector<std::string>& argv) {
    ReapFinished();
    if (argv.empty() || argv[0].empty()) {
        Log::Error("[Process] nothing to start: the program name is empty");
        return std::nullopt;
    }
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    SpawnSetup setup;
    if (!setup.Ok()) {
        Log::Error("[Process] cannot prepare to start " + argv[0]);
        return std::nullopt;
    }
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0].c_str(), setup.Actions(), setup.Attributes(),
                                   arguments.data(), environ);
    if (error != 0) {
        Log::Error("[Process] cannot start " + argv[0] + ": " + std::strerror(error));
        return std::nullopt;
    }
    m_children.push_back(child);
    return child;
}

void ProcessLauncher::WaitForAll() {
    while (!m_children.empty()) {
        Wait(m_children.back());
    }
}

int ProcessLauncher::Wait(pid_t child) {
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end()) {
        return -1;
    }
    m_children.erase(found);
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(child, &status, 0);
    } while (done < 0 && errno == EINTR);
    return done == child ? ExitStatusOf(status) : -1;
}

void ProcessLauncher::ReapFinished() {
    std::erase_if(m_children, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || done < 0;
    });
}

}  // namespace engine
