// Crash safety end to end: the game is killed with SIGKILL - at the moment it logs that it saved a
// success, or at a random frame - and started again on the same data folder. A success the game
// said it saved is never lost, and the store always opens.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <thread>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"
#include "scenario/SceneSources.h"
#include "scenario/StoredRecord.h"

namespace scenario {
namespace {

constexpr const char* kSaveLine = "Save data: ";
constexpr const char* kLoadLine = "Load saved data: ";

std::string Describe(const Successes& successes) {
    std::ostringstream text;
    for (const auto& [type, id] : successes) {
        text << " (" << type << "," << id << ")";
    }
    return text.str();
}

bool Includes(const Successes& all, const Successes& some) {
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

// The successes in the store after the game is gone, or a problem.
std::optional<Successes> StoredSuccesses(const std::filesystem::path& folder,
                                         std::string& problem) {
    const StoreReading reading = StoredRecord::ReadStore(folder);
    if (!reading.readable) {
        problem = "the store does not open: " + reading.problem;
        return std::nullopt;
    }
    if (!reading.record) {
        return Successes{};
    }
    std::optional<Successes> successes = StoredRecord::Parse(*reading.record);
    if (!successes) {
        problem = "the stored record does not parse: " + *reading.record;
    }
    return successes;
}

// One game started on `folder` that plays `scene` with its correct answer and is killed either at
// the first save line that records a new success or at `killFrame`. Returns the successes that
// the game's save lines claimed (a superset of `before` when a save line was seen).
struct KilledRun {
    Successes claimed;  // the last save line's successes
    bool sawSave = false;
    std::vector<std::string> log;
    int status = 0;
};

KilledRun PlayAndKill(const std::filesystem::path& folder, const SceneToPlay& scene,
                      const Successes& before, std::optional<long> killFrame) {
    KilledRun run;
    GameProcess* self = nullptr;
    GameProcess game(kGameExecutable.string(), ScriptedRun(folder), [&](const std::string& line) {
        const size_t at = line.find(kSaveLine);
        if (at == std::string::npos) {
            return;
        }
        const std::optional<Successes> saved =
            StoredRecord::Parse(line.substr(at + std::string(kSaveLine).size()));
        if (!saved) {
            return;
        }
        run.claimed = *saved;
        run.sawSave = true;
        // At once, before the game reads another command.
        if (!killFrame && self && *saved != before) {
            self->Kill();
        }
    });
    self = &game;
    ScenePlayer player(game);
    if (killFrame) {
        player.KillAtFrame(*killFrame);
    }
    player.PlayScene(scene, scene.correctAnswer);
    game.Kill();
    run.status = game.Wait();
    run.log = game.LogLines();
    return run;
}

// Starts the game on `folder`, lets it load the record and quits: the successes it loaded.
std::optional<Successes> LoadedByRestart(const std::filesystem::path& folder,
                                         std::string& problem) {
    GameProcess game(kGameExecutable.string(), ScriptedRun(folder));
    ScenePlayer player(game);
    player.WaitUntil([](const nlohmann::json& s) { return s["menu"].is_string(); }, 60 * 30);
    game.Send("quit");
    const int status = game.Wait();
    if (status != 0) {
        problem = "the restarted game exited with " + std::to_string(status);
        return std::nullopt;
    }
    for (const char* bad : {"[Prefs] Cannot", "not a valid record"}) {
        if (game.LogContains(bad)) {
            problem = std::string("the restarted game logged \"") + bad + "\"";
            return std::nullopt;
        }
    }
    if (game.LogContains("No saved games")) {
        return Successes{};
    }
    const std::optional<std::string> loaded = StoredRecord::FromLog(game.LogLines(), kLoadLine);
    if (!loaded) {
        problem = "the restarted game logged neither a loaded record nor \"No saved games\"";
        return std::nullopt;
    }
    std::optional<Successes> successes = StoredRecord::Parse(*loaded);
    if (!successes) {
        problem = "the restarted game loaded a record that does not parse: " + *loaded;
    }
    return successes;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scenes = SceneSources::Read(kSceneSources.string());
        ASSERT_FALSE(m_scenes.empty()) << "no scene sources in " << kSceneSources;
    }
    std::vector<SceneToPlay> m_scenes;
};

TEST_F(CrashSafetyTest, KilledAsTheSaveIsLoggedTheRestartFindsTheSuccess) {
    const std::filesystem::path folder = FreshFolder("KilledAtSave");
    const KilledRun run = PlayAndKill(folder, m_scenes.front(), {}, std::nullopt);
    ASSERT_TRUE(run.sawSave) << "the scene never reached its save; the game's last log line: "
                             << (run.log.empty() ? "" : run.log.back());
    ASSERT_EQ(run.claimed.size(), 1u) << "one played scene, one success:" << Describe(run.claimed);
    EXPECT_EQ(run.status, -SIGKILL);

    std::string problem;
    const std::optional<Successes> loaded = LoadedByRestart(folder, problem);
    ASSERT_TRUE(loaded) << problem;
    EXPECT_EQ(*loaded, run.claimed) << "claimed:" << Describe(run.claimed)
                                    << "\nloaded after the restart:" << Describe(*loaded);
}

// Chains of runs on their own data folders, in parallel; each run plays the next scene and is
// killed at its save line or at a random frame, which often falls in the middle of a write.
TEST_F(CrashSafetyTest, RandomKillsNeverLoseARecordedSuccessNorTheStore) {
    constexpr int kChains = 8;
    constexpr int kRunsPerChain = 7;
    constexpr uint32_t kSeed = 20261222;
    std::vector<std::vector<std::string>> failures(kChains);
    std::vector<std::thread> threads;
    for (int chain = 0; chain < kChains; ++chain) {
        threads.emplace_back([&, chain] {
            std::vector<std::string>& failed = failures[static_cast<size_t>(chain)];
            const std::filesystem::path folder = FreshFolder("RandomKills" + std::to_string(chain));
            std::mt19937 random(kSeed + static_cast<uint32_t>(chain));
            Successes recorded;
            for (int r = 0; r < kRunsPerChain && failed.empty(); ++r) {
                const SceneToPlay& scene =
                    m_scenes[static_cast<size_t>(chain * kRunsPerChain + r) % m_scenes.size()];
                // A third of the runs die at the save line, the rest at a frame anywhere from
                // start-up to a little after the scene's end.
                std::optional<long> killFrame;
                if (random() % 3 != 0) {
                    killFrame = 1 + static_cast<long>(random() % 2800);
                }
                const std::string where = "chain " + std::to_string(chain) + " run " +
                                          std::to_string(r) + " (" + scene.file + ", kill " +
                                          (killFrame ? "at frame " + std::to_string(*killFrame)
                                                     : std::string("at the save line")) +
                                          "): ";
                const KilledRun run = PlayAndKill(folder, scene, recorded, killFrame);
                if (run.sawSave) {
                    if (!Includes(run.claimed, recorded)) {
                        failed.push_back(where + "a save line dropped a success: had" +
                                         Describe(recorded) + ", saved" + Describe(run.claimed));
                    }
                    recorded.insert(run.claimed.begin(), run.claimed.end());
                } else if (!killFrame) {
                    failed.push_back(where + "the scene never reached its save");
                }
                std::string problem;
                const std::optional<Successes> stored = StoredSuccesses(folder, problem);
                if (!stored) {
                    failed.push_back(where + problem);
                } else if (!Includes(*stored, recorded)) {
                    failed.push_back(where + "recorded" + Describe(recorded) + " but stored" +
                                     Describe(*stored));
                }
            }
            std::string problem;
            const std::optional<Successes> loaded = LoadedByRestart(folder, problem);
            if (!loaded) {
                failed.push_back("chain " + std::to_string(chain) + ", last restart: " + problem);
            } else if (!Includes(*loaded, recorded)) {
                failed.push_back("chain " + std::to_string(chain) + ": recorded" +
                                 Describe(recorded) + " but the last restart loaded" +
                                 Describe(*loaded));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& chainFailures : failures) {
        for (const std::string& failure : chainFailures) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
}  // namespace scenario
