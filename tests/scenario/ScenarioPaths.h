#pragma once
// ScenarioPaths: where the scenario tests find the game and put their data folders, and the
// command line that starts the game on a data folder with a script read from standard input.
#include <filesystem>
#include <string>
#include <vector>

namespace scenario {

inline const std::filesystem::path kGameExecutable =
    std::filesystem::path(KQ_BINARY_DIR) / "src/app/kinquest";
inline const std::filesystem::path kSceneSources =
    std::filesystem::path(KQ_SOURCE_DIR) / "content/scenes";

// An empty folder of its own under the build's test output.
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(KQ_BINARY_DIR) / "test-output/scenario" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::vector<std::string> ScriptedRun(const std::filesystem::path& dataFolder) {
    return {"--headless", "--data-dir", dataFolder.string(), "--script", "-"};
}

}  // namespace scenario
