// Monkey soak: the seeded random player (`kinquest --monkey SEED`) plays 30 game minutes. The game
// checks its own invariants every frame (see src/app/Monkey.h) and exits non-zero on the first
// broken one; here each run must end cleanly with no sanitizer report, and a run the game's exit
// button ends early is followed by a restart on the same data folder until the time is played.
//
// The normal build plays the 30 minutes as one session (and, should the exit button cut every
// session short, plays on until one session lasted the 20 game minutes on which the game judges
// its heap). Under the sanitizers a game frame costs ten times more and CI has two cores, so the
// sanitizer build plays a shorter soak - two sessions of 3 game minutes side by side on their own
// folders - too short for the heap comparison: there LeakSanitizer's check at every exit stands
// in for it, and the normal build's 30 minutes cover the length.
#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <thread>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"

namespace scenario {
namespace {

constexpr double kGameSeconds = KQ_SANITIZED ? 6 * 60 : 30 * 60;
constexpr int kSessions = KQ_SANITIZED ? 2 : 1;

// Plays `seconds` of monkey on `folder`, restarting after an early exit; failures as text.
std::vector<std::string> Soak(const std::filesystem::path& folder, uint32_t firstSeed,
                              double seconds) {
    std::vector<std::string> failures;
    constexpr int kMostRuns = 12;
    double played = 0.0;
    bool heapJudged = KQ_SANITIZED;
    uint32_t seed = firstSeed;
    for (int run = 0;
         run < kMostRuns && (played + 1.0 < seconds || !heapJudged) && failures.empty();
         ++run, seed += 100) {
        const double length = played + 1.0 < seconds ? seconds - played : seconds;
        GameProcess game(kGameExecutable.string(),
                         {"--data-dir", folder.string(), "--monkey", std::to_string(seed),
                          "--seconds", std::to_string(length)});
        std::string out;
        for (std::optional<std::string> line = game.ReadLine(); line; line = game.ReadLine()) {
            out += *line + "\n";
        }
        const int status = game.Wait();
        std::smatch frames;
        if (!std::regex_search(out, frames, std::regex("monkey: seed [0-9]+, ([0-9]+) frames"))) {
            failures.push_back("seed " + std::to_string(seed) + ": no summary (status " +
                               std::to_string(status) + ")\n" + out);
            break;
        }
        played += std::stod(frames[1].str()) / 60.0;
        heapJudged = heapJudged || out.find("monkey: heap on the idle menus") != std::string::npos;
        // The summary (heap floor, actions) in the test's output, for the record.
        std::cout << out;
        std::string log;
        for (const std::string& line : game.LogLines()) {
            if (line.find("Sanitizer") != std::string::npos ||
                line.find("runtime error") != std::string::npos || line.rfind("monkey:", 0) == 0 ||
                line.rfind("  frame ", 0) == 0) {
                log += line + "\n";
            }
        }
        if (status != 0 || !log.empty()) {
            failures.push_back("seed " + std::to_string(seed) + " exited with " +
                               std::to_string(status) + "\n" + out + log);
        }
    }
    if (failures.empty() && !heapJudged) {
        failures.push_back("no session lasted long enough for the heap comparison");
    }
    return failures;
}

TEST(MonkeySoakTest, ThirtyGameMinutesOfRandomPlayKeepEveryInvariant) {
    std::vector<std::vector<std::string>> failures(kSessions);
    std::vector<std::thread> sessions;
    for (int session = 0; session < kSessions; ++session) {
        sessions.emplace_back([&failures, session] {
            failures[static_cast<size_t>(session)] =
                Soak(FreshFolder("Monkey" + std::to_string(session)),
                     static_cast<uint32_t>(1 + session), kGameSeconds / kSessions);
        });
    }
    for (std::thread& session : sessions) {
        session.join();
    }
    for (const auto& sessionFailures : failures) {
        for (const std::string& failure : sessionFailures) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
}  // namespace scenario
