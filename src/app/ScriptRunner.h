#pragma once
// ScriptRunner: plays script commands against a ScriptHost, one at a time, writing each output line
// (state, texts, errors) at once and flushed, so that a program driving the game through standard
// input can read the answer to each command before it sends the next.
//
// In scripted play the game clock moves only through `wait`, `frames` and the frames a gesture
// needs: a tap is a press in one frame and a release in the next; a drag presses, moves a step per
// frame over its duration and releases in the frame after; a key press takes one frame. So a
// script replays identically.
//
// Outcome: Ok while commands pass; ExpectationFailed (exit 1) at the first failing expect,
// expect-log, missing or invisible target, or failed shot - the error line names the script line;
// Quit after `quit`.
#include <iosfwd>

#include "app/ScriptCommand.h"
#include "app/ScriptHost.h"

namespace app {

enum class ScriptOutcome { Ok, ExpectationFailed, Quit };

class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, std::ostream& out, std::ostream& err)
        : m_host(host), m_out(out), m_err(err) {}

    ScriptOutcome Run(const ScriptCommand& command);

private:
    ScriptOutcome Fail(const ScriptCommand& command, const std::string& message);
    ScriptOutcome Tap(const ScriptCommand& command);
    ScriptOutcome Drag(const ScriptCommand& command);
    void Stroke(engine::Vector2 start, engine::Vector2 end, double seconds, bool finger);
    ScriptOutcome Point(const ScriptCommand& command);
    ScriptOutcome Expect(const ScriptCommand& command);

    ScriptHost& m_host;
    std::ostream& m_out;
    std::ostream& m_err;
    engine::Vector2 m_pointer;  // where hover and hold left the pointer
};

}  // namespace app
