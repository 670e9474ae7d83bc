// A full scripted play - start-up, a category, a scene with its correct answer to the end, back on
// the menus, quit - under valgrind's leak check: no definite leak and no memory error. The normal
// build only (the sanitizer build has its own leak check at every exit).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"
#include "scenario/SceneSources.h"

namespace scenario {
namespace {

constexpr int kValgrindFound = 99;

TEST(ValgrindPlayTest, AFullPlayLeaksNothing) {
    if (KQ_SANITIZED) {
        GTEST_SKIP() << "valgrind cannot run a sanitizer build; LeakSanitizer checks it instead";
    }
    const std::string valgrind = KQ_VALGRIND;
    if (valgrind.empty()) {
        GTEST_SKIP() << "valgrind is not installed (apt-get install valgrind)";
    }
    const std::vector<SceneToPlay> scenes = SceneSources::Read(kSceneSources.string());
    ASSERT_FALSE(scenes.empty());
    const std::filesystem::path folder = FreshFolder("Valgrind");
    const std::filesystem::path report = folder / "valgrind.txt";
    // The valgrind on this machine gives up on clang's DWARF 5 line tables; a copy without them
    // keeps its symbols, so a leak report still names the functions.
    std::filesystem::path executable = kGameExecutable;
    const std::string objcopy = KQ_OBJCOPY;
    if (!objcopy.empty()) {
        executable = folder / "kinquest";
        const std::string command = "'" + objcopy + "' --strip-debug '" + kGameExecutable.string() +
                                    "' '" + executable.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::vector<std::string> arguments = {"--leak-check=full", "--errors-for-leak-kinds=definite",
                                          "--error-exitcode=" + std::to_string(kValgrindFound),
                                          "--log-file=" + report.string(), executable.string()};
    for (const std::string& argument : ScriptedRun(folder / "data")) {
        arguments.push_back(argument);
    }
    GameProcess game(valgrind, arguments);
    ScenePlayer player(game);
    const SceneToPlay& scene = scenes.front();
    const bool played = player.PlayScene(scene, scene.correctAnswer) &&
                        player.WaitUntil(
                            [](const nlohmann::json& s) {
                                return s["menusVisible"] == true && s["fadeBusy"] == false;
                            },
                            60 * 30);
    game.Send("quit");
    const int status = game.Wait();
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    std::string lastLog;
    const std::vector<std::string>& log = game.LogLines();
    for (size_t i = log.size() > 40 ? log.size() - 40 : 0; i < log.size(); ++i) {
        lastLog += log[i] + "\n";
    }
    EXPECT_TRUE(played) << "the play did not reach the scene's end and the menus; the game's "
                           "last log lines:\n"
                        << lastLog;
    EXPECT_TRUE(game.LogContains("Save data: ")) << "the success was never saved";
    EXPECT_EQ(status, 0) << text.str();
    const bool noDefiniteLeak = text.str().find("definitely lost: 0 bytes") != std::string::npos ||
                                text.str().find("no leaks are possible") != std::string::npos;
    EXPECT_TRUE(noDefiniteLeak) << "(or no leak summary at all)\n" << text.str();
}

}  // namespace
}  // namespace scenario
