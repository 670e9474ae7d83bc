#pragma once
// ScriptCommand: one parsed line of a play script. ScriptParser makes them; ScriptRunner runs them.
#include <string>

namespace app {

enum class ScriptVerb {
    Wait,
    Frames,
    Tap,
    Drag,
    Hover,
    Hold,
    Release,
    Key,
    Shot,
    State,
    Texts,
    ExpectLog,
    Expect,
    Quit
};

enum class ScriptKey { Back, Enter, Left, Right, Up, Down, Tab, Repeat, History, Fullscreen };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;          // 1-based line number in the script, for error messages
    double seconds = 0.0;  // wait; drag duration
    long frames = 0;       // frames
    std::string target;    // tap, drag, hover, hold
    float dx = 0.0f;       // drag, in device pixels
    float dy = 0.0f;
    ScriptKey key = ScriptKey::Back;
    std::string text;  // shot: file; expect-log: text; expect: key
    std::string json;  // expect: the expected JSON value, as written
};

}  // namespace app
