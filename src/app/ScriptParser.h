#pragma once
// ScriptParser: turns the text of a play script into commands, one line at a time, so that a
// script read from standard input can run each command as it arrives.
//
//   wait SECONDS | frames N | tap TARGET | drag TARGET DX DY [SECONDS]
//   hover TARGET (the pointer rests over it) | hold TARGET (pressed there, kept down) | release
//   key back|enter|left|right|up|down|tab|repeat|history|fullscreen (the game's action)
//   press KEYNAME (a keyboard key by SDL's name, "shift+" for Shift, through the bindings)
//   pad a|b|start|up|down|left|right (a game controller button, through the bindings)
//   touch X Y | touch-drag X1 Y1 X2 Y2 (a finger, in device pixels)
//   where TARGET (prints {"where": [x, y]}, the target's centre, or null and the problem)
//   shot FILE.png | state | texts
//   expect-log TEXT | expect KEY JSON | quit
//
// Blank lines and lines starting with '#' are skipped, and so is a UTF-8 byte-order mark before
// line 1. A malformed line is an error naming its line number; nothing of it runs. What an error
// quotes of the line is escaped and bounded (LogQuote).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace app {

struct ScriptLineResult {
    std::optional<ScriptCommand> command;  // empty for a blank or comment line, or on error
    std::string error;                     // set on error: "script line N: ..."
};

class ScriptParser {
public:
    static ScriptLineResult ParseLine(std::string_view line, int lineNumber);
    // Parses a whole script; stops at the first error.
    static bool ParseAll(std::string_view text, std::vector<ScriptCommand>& commands,
                         std::string& error);
};

}  // namespace app
