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
    Press,
    Pad,
    Touch,
    TouchDrag,
    Where,
    Shot,
    State,
    Texts,
    ExpectLog,
    Expect,
    Quit
};

enum class ScriptKey { Back, Enter, Left, Right, Up, Down, Tab, Repeat, History, Fullscreen };

// The game controller buttons a script can press.
enum class ScriptPad { A, B, Start, Up, Down, Left, Right };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;          // 1-based line number in the script, for error messages
    double seconds = 0.0;  // wait; drag duration
    long frames = 0;       // frames
    std::string target;    // tap, drag, hover, hold, where
    float dx = 0.0f;       // drag, in device pixels
    float dy = 0.0f;
    ScriptKey key = ScriptKey::Back;
    ScriptPad pad = ScriptPad::A;
    float x = 0.0f;  // touch, touch-drag: where the finger goes down, in device pixels
    float y = 0.0f;
    float toX = 0.0f;  // touch-drag: where it lifts
    float toY = 0.0f;
    std::string text;  // shot: file; expect-log: text; expect: key; press: the key's name
    std::string json;  // expect: the expected JSON value, as written
};

}  // namespace app
