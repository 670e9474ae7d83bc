// The data folder from outside the game: two games started on one folder, and a folder mounted
// read-only after a run saved progress there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reliability/ScratchMount.h"
#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"
#include "scenario/SceneSources.h"

namespace scenario {
namespace {

constexpr long kBootFrames = 60 * 40;
constexpr int kFolderInUse = 3;
const std::string kContinue = "com.vendra.kinquest.continue";

bool OnTheMainMenu(const nlohmann::json& s) {
    return s["menu"] == "MainMenu" && s["menusVisible"] == true && s["fadeBusy"] == false;
}

// The second start ends at once with one line and never opens the store (whose last writer would
// win); the running game gets the shortcut the second start was given, as a launch would.
TEST(DataFolderTest, ASecondGameOnTheFolderSaysSoAndHandsOverItsShortcut) {
    const std::filesystem::path folder = FreshFolder("SecondStart");
    GameProcess running(kGameExecutable.string(), ScriptedRun(folder / "data"));
    ScenePlayer player(running);
    ASSERT_TRUE(player.WaitUntil(OnTheMainMenu, kBootFrames));

    GameProcess second(kGameExecutable.string(),
                       {"--headless", "--data-dir", (folder / "data").string(), "--shortcut",
                        kContinue, "--seconds", "30"});
    EXPECT_EQ(second.Wait(), kFolderInUse);
    const std::vector<std::string>& lines = second.LogLines();
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.front());
    EXPECT_NE(lines[0].find("already running on the data folder"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the shortcut was handed to it"), std::string::npos) << lines[0];

    EXPECT_TRUE(player.WaitUntil(
        [](const nlohmann::json& s) {
            return s["menu"] == "CategoryMenu:HandlingEmotions" && s["fadeBusy"] == false;
        },
        60 * 10))
        << "the running game did not route the shortcut";
    EXPECT_TRUE(running.LogContains("launched through the shortcut " + kContinue));
    running.Send("quit");
    EXPECT_EQ(running.Wait(), 0);

    // Once the first game has gone, the folder is free again.
    GameProcess next(kGameExecutable.string(), ScriptedRun(folder / "data"));
    next.Send("frames 2");
    next.Send("quit");
    EXPECT_EQ(next.Wait(), 0);
}

// A run saves a success; the folder is then mounted read-only: the next run shows the success,
// tells the player progress can't be saved, and plays on.
TEST(DataFolderTest, AReadOnlyFolderShowsTheProgressAndTheNoticeThatNothingIsSaved) {
    const std::vector<SceneToPlay> scenes = SceneSources::Read(kSceneSources.string());
    ASSERT_FALSE(scenes.empty());
    const std::filesystem::path folder = FreshFolder("ReadOnlyFolder");
    const std::filesystem::path data = folder / "data";
    {
        GameProcess game(kGameExecutable.string(), ScriptedRun(data));
        ScenePlayer player(game);
        ASSERT_TRUE(player.PlayScene(scenes.front(), scenes.front().correctAnswer));
        player.RunFrames(60);
        game.Send("quit");
        ASSERT_EQ(game.Wait(), 0);
        ASSERT_TRUE(game.LogContains("Save data: "));
    }
    kq_reliability::ScratchMount readOnly = kq_reliability::ScratchMount::ReadOnly(data.string());
    if (!readOnly.Ok()) {
        GTEST_SKIP() << readOnly.Why();
    }
    GameProcess game(kGameExecutable.string(), ScriptedRun(data));
    ScenePlayer player(game);
    ASSERT_TRUE(player.WaitUntil(OnTheMainMenu, kBootFrames));
    game.Send("texts");
    const std::optional<std::string> texts = game.ReadLine();
    ASSERT_TRUE(texts);
    EXPECT_NE(texts->find("Progress can't be saved right now"), std::string::npos) << *texts;
    EXPECT_FALSE(game.LogContains("No saved games"));
    EXPECT_TRUE(game.LogContains("Load saved data: {\"Categories\""));
    EXPECT_TRUE(game.LogContains("\"Success\":true"));
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace
}  // namespace scenario
