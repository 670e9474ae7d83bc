#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/LogQuote.h"

namespace app {

ScriptOutcome ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    m_err << "script line " << command.line << ": " << message << std::endl;
    return ScriptOutcome::ExpectationFailed;
}

ScriptOutcome ScriptRunner::Run(const ScriptCommand& command) {
    switch (command.verb) {
        case ScriptVerb::Wait:
            m_host.RunSeconds(command.seconds);
            return ScriptOutcome::Ok;
        case ScriptVerb::Frames:
            m_host.RunFrames(command.frames);
            return ScriptOutcome::Ok;
        case ScriptVerb::Tap:
            return Tap(command);
        case ScriptVerb::Drag:
            return Drag(command);
        case ScriptVerb::Hover:
        case ScriptVerb::Hold:
            return Point(command);
        case ScriptVerb::Release:
            m_host.PointerUp(m_pointer);
            m_host.RunFrames(1);
            return ScriptOutcome::Ok;
        case ScriptVerb::Key:
            m_host.PressKey(command.key);
            m_host.RunFrames(1);
            return ScriptOutcome::Ok;
        case ScriptVerb::Press:
            m_host.PressNamedKey(command.text);
            m_host.RunFrames(1);
            return ScriptOutcome::Ok;
        case ScriptVerb::Pad:
            m_host.PressPad(command.pad);
            m_host.RunFrames(1);
            return ScriptOutcome::Ok;
        case ScriptVerb::Touch:
            m_host.FingerDown({command.x, command.y});
            m_host.RunFrames(1);
            m_host.FingerUp({command.x, command.y});
            m_host.RunFrames(1);
            return ScriptOutcome::Ok;
        case ScriptVerb::TouchDrag:
            Stroke({command.x, command.y}, {command.toX, command.toY}, command.seconds, true);
            return ScriptOutcome::Ok;
        case ScriptVerb::Where: {
            // Where a touch-only player would put a finger; not being there is an answer too.
            const TargetLookup lookup = m_host.FindTarget(command.target);
            nlohmann::ordered_json line;
            if (lookup.devicePoint) {
                line["where"] = {lookup.devicePoint->x, lookup.devicePoint->y};
            } else {
                line["where"] = nullptr;
                line["problem"] = lookup.problem;
            }
            m_out << line.dump() << std::endl;
            return ScriptOutcome::Ok;
        }
        case ScriptVerb::Shot: {
            std::string problem;
            if (!m_host.WriteScreenshot(command.text, problem)) {
                return Fail(command, "shot " + command.text + ": " + problem);
            }
            return ScriptOutcome::Ok;
        }
        case ScriptVerb::State:
            m_out << m_host.State().dump() << std::endl;
            return ScriptOutcome::Ok;
        case ScriptVerb::Texts: {
            nlohmann::ordered_json line;
            line["texts"] = m_host.VisibleTexts();
            m_out << line.dump() << std::endl;
            return ScriptOutcome::Ok;
        }
        case ScriptVerb::ExpectLog:
            if (!m_host.LogContains(command.text)) {
                return Fail(command, "expect-log: no log line contains \"" +
                                         engine::LogQuote(command.text, 200) + "\"");
            }
            return ScriptOutcome::Ok;
        case ScriptVerb::Expect:
            return Expect(command);
        case ScriptVerb::Quit:
            m_host.Quit();
            return ScriptOutcome::Quit;
    }
    return ScriptOutcome::Ok;
}

ScriptOutcome ScriptRunner::Tap(const ScriptCommand& command) {
    TargetLookup lookup = m_host.FindTarget(command.target);
    if (!lookup.devicePoint) {
        return Fail(command, "tap " + command.target + ": " + lookup.problem);
    }
    m_host.PointerDown(*lookup.devicePoint);
    m_host.RunFrames(1);
    m_host.PointerUp(*lookup.devicePoint);
    m_host.RunFrames(1);
    return ScriptOutcome::Ok;
}

// hover moves the pointer over the target and leaves it there; hold also presses it down there
// and keeps it down until a release.
ScriptOutcome ScriptRunner::Point(const ScriptCommand& command) {
    const char* verb = command.verb == ScriptVerb::Hover ? "hover " : "hold ";
    TargetLookup lookup = m_host.FindTarget(command.target);
    if (!lookup.devicePoint) {
        return Fail(command, verb + command.target + ": " + lookup.problem);
    }
    m_pointer = *lookup.devicePoint;
    m_host.PointerMove(m_pointer);
    if (command.verb == ScriptVerb::Hold) {
        m_host.PointerDown(m_pointer);
    }
    m_host.RunFrames(1);
    return ScriptOutcome::Ok;
}

ScriptOutcome ScriptRunner::Drag(const ScriptCommand& command) {
    TargetLookup lookup = m_host.FindTarget(command.target);
    if (!lookup.devicePoint) {
        return Fail(command, "drag " + command.target + ": " + lookup.problem);
    }
    const engine::Vector2 start = *lookup.devicePoint;
    Stroke(start, start + engine::Vector2{command.dx, command.dy}, command.seconds, false);
    return ScriptOutcome::Ok;
}

// Down at `start`, a move per frame for `seconds`, up at `end`: the pointer's or a finger's.
void ScriptRunner::Stroke(engine::Vector2 start, engine::Vector2 end, double seconds, bool finger) {
    const long steps = std::max(1L, std::lround(seconds / m_host.FrameStep()));
    finger ? m_host.FingerDown(start) : m_host.PointerDown(start);
    m_host.RunFrames(1);
    for (long i = 1; i <= steps; ++i) {
        const engine::Vector2 at =
            start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps));
        finger ? m_host.FingerMove(at) : m_host.PointerMove(at);
        m_host.RunFrames(1);
    }
    finger ? m_host.FingerUp(end) : m_host.PointerUp(end);
    m_host.RunFrames(1);
}

ScriptOutcome ScriptRunner::Expect(const ScriptCommand& command) {
    const nlohmann::ordered_json state = m_host.State();
    const nlohmann::json expected = nlohmann::json::parse(command.json, nullptr, false);
    if (!state.contains(command.text)) {
        return Fail(command, "expect " + command.text + ": the state has no such key");
    }
    // Compare through plain json so that key order inside objects does not matter.
    const nlohmann::json actual = nlohmann::json::parse(state[command.text].dump());
    if (actual != expected) {
        return Fail(command, "expect " + command.text + ": got " + actual.dump() + ", want " +
                                 expected.dump());
    }
    return ScriptOutcome::Ok;
}

}  // namespace app
