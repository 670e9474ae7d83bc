#pragma once
// ScenePlayer: plays the game in a GameProcess the way a player does, through the script verbs on
// standard input: waits for the main menu, opens a category, starts a scene, reads every view,
// picks an answer and reads on to the level's end. Every wait is polled through the state line
// ten frames at a time. A wait gives up only once its frames have run and as many seconds of wall
// time (ten at least) have passed: the game runs many times faster than the clock, while a
// level's bundle is read by a worker thread in real time, so on a loaded machine a bound in frames
// alone gives up too early. A wait on what the game does in its own frames passes FramesOnly.
//
// A kill frame can be set: once that many game frames have been asked for, the process is killed
// with SIGKILL, and every later step reports that the game is gone.
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "scenario/GameProcess.h"
#include "scenario/SceneSources.h"

namespace scenario {

class ScenePlayer {
public:
    explicit ScenePlayer(GameProcess& game) : m_game(game) {}

    void KillAtFrame(long frame) { m_killAtFrame = frame; }
    long Frames() const { return m_frames; }

    // The state line; none once the game is gone.
    std::optional<nlohmann::json> State();
    enum class Bound { FramesAndClock, FramesOnly };

    // Runs frames until `condition` holds on the state line; false when the game went away or the
    // bound (above) passed first.
    bool WaitUntil(const std::function<bool(const nlohmann::json&)>& condition, long maxFrames,
                   Bound bound = Bound::FramesAndClock);
    bool RunFrames(long frames);
    bool Tap(const std::string& target);
    // Presses Tab until the category menu's button of the scene at `order` has the focus.
    bool FocusSceneButton(int order);

    // From start-up to the main menu, into the scene's category and through the scene with
    // `answer` to its end panel; false when any step did not happen.
    bool PlayScene(const SceneToPlay& scene, int answer);

private:
    GameProcess& m_game;
    long m_frames = 0;
    std::optional<long> m_killAtFrame;
};

}  // namespace scenario
