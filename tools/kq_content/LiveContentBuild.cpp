#include "LiveContentBuild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "ContentBuild.h"
#include "SceneSource.h"
#include "engine/platform/Files.h"

extern char** environ;

namespace kq_content {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs `arguments` (the program looked up on PATH) with its output into `outputFile`; the exit
// status, or -1 when it could not be started or ended by a signal.
int RunProgram(const std::vector<std::string>& arguments, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The check's lines that name a problem: not its warnings, not its closing summary.
std::vector<std::string> ProblemLines(const std::string& output) {
    std::vector<std::string> problems;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.rfind("warning: ", 0) == 0 ||
            line.find(" problem(s); nothing written") != std::string::npos) {
            continue;
        }
        problems.push_back(line);
    }
    return problems;
}

}  // namespace

LiveContentBuild::LiveContentBuild(LiveBuildFolders folders) : m_folders(std::move(folders)) {}

LiveBuildResult LiveContentBuild::Run() {
    LiveBuildResult result;
    if (Check(result)) {
        Compile(result);
    }
    result.ok = result.problems.empty();
    return result;
}

bool LiveContentBuild::Check(LiveBuildResult& result) {
    const Clock::time_point start = Clock::now();
    engine::Files::EnsureFolder(m_folders.scratch);
    const std::string output = m_folders.scratch + "/check.txt";
    const fs::path root = fs::absolute(m_folders.content).lexically_normal().parent_path();
    const int status =
        RunProgram({"python3", m_folders.tools + "/build_translations.py", "--root", root.string(),
                    "--check", "--export-scenes", m_folders.scratch + "/scenes.json", "--table-out",
                    m_folders.scratch + "/offlineData.json"},
                   output);
    result.checkMilliseconds = MillisecondsSince(start);
    if (status == 0) {
        return true;
    }
    const std::string text = engine::Files::ReadText(output).value_or("");
    result.problems = ProblemLines(text);
    if (result.problems.empty()) {
        result.problems.push_back(m_folders.tools + "/build_translations.py: the check " +
                                  (status < 0 ? "could not run (is python3 installed?)"
                                              : "failed without naming a problem"));
    }
    return false;
}

void LiveContentBuild::Compile(LiveBuildResult& result) {
    const Clock::time_point start = Clock::now();
    const std::string scenes = m_folders.scratch + "/scenes.json";
    std::string error;
    const std::optional<std::vector<SceneSource>> sources = SceneSource::ReadExport(scenes, error);
    if (!sources) {
        result.problems.push_back(error);
        return;
    }
    // What the game runs now, to tell which levels the new version changes.
    std::map<std::string, std::optional<std::string>> before;
    for (const SceneSource& scene : *sources) {
        before[scene.levelPath] =
            engine::Files::ReadText(m_folders.stage + "/" + Lower(scene.levelPath));
    }
    const std::string stagedTable = m_folders.stage + "/offlineData.json";
    const std::optional<std::string> oldTable = engine::Files::ReadText(stagedTable);
    const std::optional<std::string> newTable =
        engine::Files::ReadText(m_folders.scratch + "/offlineData.json");

    BuildOptions options{scenes, m_folders.content + "/templates", m_folders.sourceAssets,
                         m_folders.content + "/main/main.json", m_folders.stage};
    if (!ContentBuild(options).Run(result.problems)) {
        result.compileMilliseconds = MillisecondsSince(start);
        return;
    }
    // The stage links the checkout's table; the watched folder's own takes its place.
    std::error_code ignored;
    fs::remove(stagedTable, ignored);
    if (!newTable || !engine::Files::WriteTextAtomic(stagedTable, *newTable)) {
        result.problems.push_back(stagedTable + ": cannot be written");
    }
    result.tableChanged = oldTable != newTable;
    for (const auto& [path, bundle] : before) {
        if (engine::Files::ReadText(m_folders.stage + "/" + Lower(path)) != bundle) {
            result.changedLevels.push_back(path);
        }
    }
    result.compileMilliseconds = MillisecondsSince(start);
}

}  // namespace kq_content
