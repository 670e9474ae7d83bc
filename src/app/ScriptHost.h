#pragma once
// ScriptHost: what the play-script runner needs from a running game. The app implements it over the
// real world, input routing and renderer; the runner's tests implement it with a small fake.
#include <optional>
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

}  // namespace app
