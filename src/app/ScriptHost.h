#pragma once
// ScriptHost: what the play-script runner needs from a running game. The app implements it over the
// real world, input routing and renderer; the runner's tests implement it with a small fake.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ScriptCommand.h"
#include "engine/math/Vector2.h"

namespace app {

// Where a script target is on screen, or why it cannot be used.
struct TargetLookup {
    std::optional<engine::Vector2> devicePoint;  // the target's centre in device pixels
    std::string problem;                         // "no such target", "not visible", ...
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void RunFrames(long frames) = 0;
    virtual void RunSeconds(double seconds) = 0;
    virtual TargetLookup FindTarget(const std::string& target) = 0;
    virtual void PointerDown(engine::Vector2 devicePoint) = 0;
    virtual void PointerMove(engine::Vector2 devicePoint) = 0;
    virtual void PointerUp(engine::Vector2 devicePoint) = 0;
    virtual void PressKey(ScriptKey key) = 0;
    // A key of the keyboard by its name ("Return", "shift+Tab"), through the player's bindings.
    virtual void PressNamedKey(const std::string& /*name*/) {}
    virtual void PressPad(ScriptPad /*button*/) {}
    // One finger on a touch screen; without touch support the finger is the pointer.
    virtual void FingerDown(engine::Vector2 devicePoint) { PointerDown(devicePoint); }
    virtual void FingerMove(engine::Vector2 devicePoint) { PointerMove(devicePoint); }
    virtual void FingerUp(engine::Vector2 devicePoint) { PointerUp(devicePoint); }
    // Draws the device screen and writes it as PNG; false (with a reason) on failure.
    virtual bool WriteScreenshot(const std::string& path, std::string& problem) = 0;
    virtual nlohmann::ordered_json State() = 0;
    virtual std::vector<std::string> VisibleTexts() = 0;
    // True when a log line containing `text` was written since the game started.
    virtual bool LogContains(const std::string& text) = 0;
    // As closing the window: the quit notifications run.
    virtual void Quit() = 0;
    virtual double FrameStep() const { return 1.0 / 60.0; }
};

// Taps `target` as a player does: pointer down, one frame, pointer up, one frame, with `frame`
// running the caller's own frame. False, with the reason written to `err` after `who`, when the
// target cannot be tapped. The benches drive their frames themselves and share this.
template <typename RunFrame>
bool TapTarget(ScriptHost& host, const std::string& target, RunFrame&& frame, std::ostream& err,
               const char* who) {
    const TargetLookup lookup = host.FindTarget(target);
    if (!lookup.devicePoint) {
        err << who << ": cannot tap " << target << ": " << lookup.problem << '\n';
        return false;
    }
    host.PointerDown(*lookup.devicePoint);
    frame();
    host.PointerUp(*lookup.devicePoint);
    frame();
    return true;
}

}  // namespace app
