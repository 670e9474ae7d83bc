#include "LiveContentBuild.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "ContentBuild.h"
#include "ProgramRun.h"
#include "SceneSource.h"
#include "engine/platform/Files.h"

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
    const int status = ProgramRun::Run(
        {"python3", m_folders.tools + "/build_translations.py", "--root", root.string(), "--check",
         "--export-scenes", m_folders.scratch + "/scenes.json", "--table-out",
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
    if (!ContentBuild(options).Run(result.problems, m_fitter)) {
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
