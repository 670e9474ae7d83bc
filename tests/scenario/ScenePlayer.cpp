#include "scenario/ScenePlayer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

namespace scenario {
namespace {

constexpr long kPollFrames = 10;
constexpr double kLeastWallSeconds = 10.0;

bool IsTrue(const nlohmann::json& value) {
    return value.is_boolean() && value.get<bool>();
}

// The named menu shows, its entrance is over and no fade runs.
bool IdleOn(const nlohmann::json& state, const std::string& menuPrefix) {
    return state["menu"].is_string() &&
           state["menu"].get<std::string>().rfind(menuPrefix, 0) == 0 &&
           IsTrue(state["menusVisible"]) && !IsTrue(state["fadeBusy"]);
}

}  // namespace

std::optional<nlohmann::json> ScenePlayer::State() {
    if (!m_game.Send("state")) {
        return std::nullopt;
    }
    const std::optional<std::string> line = m_game.ReadLine();
    if (!line) {
        return std::nullopt;
    }
    nlohmann::json state = nlohmann::json::parse(*line, nullptr, false);
    if (!state.is_object()) {
        return std::nullopt;
    }
    return state;
}

bool ScenePlayer::RunFrames(long frames) {
    if (m_killAtFrame && m_frames + frames >= *m_killAtFrame) {
        const long before = *m_killAtFrame - m_frames;
        if (before > 0) {
            m_game.Send("frames " + std::to_string(before));
            // The answer to a state line is the sign that the frames have run.
            State();
        }
        m_frames += std::max(before, 0L);
        m_game.Kill();
        m_killAtFrame.reset();
        return false;
    }
    m_frames += frames;
    return m_game.Send("frames " + std::to_string(frames));
}

bool ScenePlayer::WaitUntil(const std::function<bool(const nlohmann::json&)>& condition,
                            long maxFrames, Bound bound) {
    const auto started = std::chrono::steady_clock::now();
    const std::chrono::duration<double> wallBound(
        std::max(kLeastWallSeconds, static_cast<double>(maxFrames) / 60.0));
    for (long waited = 0;; waited += kPollFrames) {
        const std::optional<nlohmann::json> state = State();
        if (!state) {
            return false;
        }
        if (condition(*state)) {
            return true;
        }
        if (waited >= maxFrames && (bound == Bound::FramesOnly ||
                                    std::chrono::steady_clock::now() - started > wallBound)) {
            return false;
        }
        if (!RunFrames(kPollFrames)) {
            return false;
        }
    }
}

bool ScenePlayer::Tap(const std::string& target) {
    return m_game.Send("tap " + target);
}

bool ScenePlayer::FocusSceneButton(int order) {
    // The button's node is named by its place and the scene ("Content/5PhonesAtDinner").
    const std::string place = "/Content/" + std::to_string(order);
    for (int press = 0; press < 24; ++press) {
        const std::optional<nlohmann::json> state = State();
        if (!state) {
            return false;
        }
        const nlohmann::json& focus = (*state)["focus"];
        if (focus.is_string()) {
            const std::string path = focus.get<std::string>();
            const size_t at = path.find(place);
            if (at != std::string::npos && at + place.size() < path.size() &&
                std::isalpha(static_cast<unsigned char>(path[at + place.size()]))) {
                return true;
            }
        }
        if (!m_game.Send("key tab")) {
            return false;
        }
    }
    return false;
}

bool ScenePlayer::PlayScene(const SceneToPlay& scene, int answer) {
    constexpr long kMenuFrames = 60 * 30;
    if (!WaitUntil([](const nlohmann::json& s) { return IdleOn(s, "MainMenu"); }, kMenuFrames) ||
        !RunFrames(30) || !Tap("tile:" + scene.category) ||
        !WaitUntil([](const nlohmann::json& s) { return IdleOn(s, "CategoryMenu:"); },
                   kMenuFrames) ||
        !RunFrames(30)) {
        return false;
    }
    // The category's scenes lie on a horizontal strip with the first in view. The keyboard focus
    // scrolls the strip to the scene's button; a swipe would fling the strip on, past the button
    // when the category holds more scenes after it.
    if (!FocusSceneButton(scene.order) || !RunFrames(30)) {
        return false;
    }
    // A scene button away from the middle of the strip scrolls to the middle on the first tap
    // and starts the scene on the next.
    bool loading = false;
    for (int tap = 0; tap < 3 && !loading; ++tap) {
        if (!Tap("scene:" + std::to_string(scene.order))) {
            return false;
        }
        // A tap that plays covers the screen and starts the level's load within the fade; one
        // that only scrolled the strip starts nothing. Once the load runs, no further tap: the
        // menus go when the level is created, and a tap on them would end the script.
        loading = WaitUntil(
            [](const nlohmann::json& s) {
                return IsTrue(s["levelLoading"]) || s["level"].is_string();
            },
            60 * 2, Bound::FramesOnly);
        if (!loading && !State()) {
            return false;
        }
    }
    if (!loading ||
        !WaitUntil(
            [](const nlohmann::json& s) { return s["phase"] == "intro" && !IsTrue(s["fadeBusy"]); },
            60 * 5)) {
        return false;
    }
    // Each view is read to its end; the last view of the intro offers the answers, the next
    // control on the last view of the answer's branch ends the level.
    for (int view = 0; view < 60; ++view) {
        std::optional<nlohmann::json> state;
        if (!WaitUntil(
                [&state](const nlohmann::json& s) {
                    state = s;
                    return !s["level"].is_string() || IsTrue(s["viewCompleted"]);
                },
                60 * 60)) {
            return false;
        }
        if (!(*state)["level"].is_string()) {
            return true;
        }
        const bool lastView = IsTrue((*state)["phaseCompleted"]);
        const bool answers = lastView && (*state)["phase"] == "intro";
        if (!RunFrames(30) ||
            !Tap(answers ? "answer:" + std::to_string(answer) : std::string("next"))) {
            return false;
        }
        if (lastView && !answers) {
            return WaitUntil([](const nlohmann::json& s) { return !s["level"].is_string(); },
                             60 * 20);
        }
    }
    return false;
}

}  // namespace scenario
