#include "scenario/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace scenario {
namespace {

// A guard against a hung game, not a measure: a healthy game answers within a few seconds even
// under the sanitizers.
constexpr int kHangGuardMilliseconds = 5 * 60 * 1000;

void CloseIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace

GameProcess::GameProcess(const std::string& executable, const std::vector<std::string>& arguments,
                         LogWatcher watcher)
    : m_watcher(std::move(watcher)) {
    int in[2];
    int out[2];
    int err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> argvText = {executable};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    m_in = in[1];
    m_out = out[0];
    m_err = err[0];
    // A write to a game that has died must fail, not kill the test.
    signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    if (m_pid > 0 && !m_status) {
        Kill();
        Wait();
    }
    CloseIfOpen(m_in);
    CloseIfOpen(m_out);
    CloseIfOpen(m_err);
}

bool GameProcess::Send(const std::string& line) {
    if (m_in < 0) {
        return false;
    }
    const std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(m_in, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            CloseIfOpen(m_in);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

void GameProcess::TakeLines(std::string& buffer, std::vector<std::string>& lines, bool isLog) {
    size_t start = 0;
    for (size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n', start)) {
        lines.push_back(buffer.substr(start, end - start));
        start = end + 1;
        if (isLog && m_watcher) {
            m_watcher(lines.back());
        }
    }
    buffer.erase(0, start);
}

bool GameProcess::Pump(int timeoutMilliseconds) {
    pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
    if (m_out < 0 && m_err < 0) {
        return false;
    }
    const int ready = poll(fds, 2, timeoutMilliseconds);
    if (ready < 0 && errno == EINTR) {
        return true;
    }
    if (ready <= 0) {
        return false;
    }
    char chunk[65536];
    for (int i = 0; i < 2; ++i) {
        int& fd = i == 0 ? m_out : m_err;
        if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
            continue;
        }
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            CloseIfOpen(fd);
            continue;
        }
        if (i == 0) {
            m_outBuffer.append(chunk, static_cast<size_t>(n));
            TakeLines(m_outBuffer, m_outLines, false);
        } else {
            m_errBuffer.append(chunk, static_cast<size_t>(n));
            TakeLines(m_errBuffer, m_logLines, true);
        }
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine() {
    while (m_outRead >= m_outLines.size()) {
        if (m_out < 0 || !Pump(kHangGuardMilliseconds)) {
            return std::nullopt;
        }
    }
    return m_outLines[m_outRead++];
}

void GameProcess::Kill() {
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
    }
}

int GameProcess::Wait() {
    if (m_status) {
        return *m_status;
    }
    CloseIfOpen(m_in);
    while (Pump(kHangGuardMilliseconds)) {
    }
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) {
        m_status = -1;
    } else if (WIFSIGNALED(status)) {
        m_status = -WTERMSIG(status);
    } else {
        m_status = WEXITSTATUS(status);
    }
    return *m_status;
}

bool GameProcess::LogContains(const std::string& fragment) const {
    for (const std::string& line : m_logLines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace scenario
