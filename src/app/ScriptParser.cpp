#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/LogQuote.h"
#include "engine/platform/InputBindings.h"

namespace app {
namespace {

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the first whitespace-separated word.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t')
        ++end;
    std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

bool ToDouble(std::string_view text, double& out) {
    if (text.empty())
        return false;
    const std::string copy(text);
    try {
        size_t used = 0;
        out = std::stod(copy, &used);
        return used == copy.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ToLong(std::string_view text, long& out) {
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), out);
    return err == std::errc{} && end == text.data() + text.size();
}

// A script's words are quoted back in errors no longer than this.
constexpr size_t kQuotedWordLimit = 64;

ScriptLineResult Error(int line, const std::string& message) {
    return {std::nullopt, "script line " + std::to_string(line) + ": " + message};
}

}  // namespace

ScriptLineResult ScriptParser::ParseLine(std::string_view raw, int lineNumber) {
    // Editors on some desktops start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (lineNumber == 1 && raw.starts_with(kByteOrderMark)) {
        raw.remove_prefix(kByteOrderMark.size());
    }
    std::string_view rest = Trim(raw);
    if (rest.empty() || rest.front() == '#') {
        return {};
    }
    const std::string verb(NextWord(rest));
    ScriptCommand command;
    command.line = lineNumber;
    // Upper bounds keep a typo from turning a script into an endless run.
    constexpr double kMaxSeconds = 24 * 3600;
    constexpr long kMaxFrames = 10'000'000;

    if (verb == "wait") {
        command.verb = ScriptVerb::Wait;
        if (!ToDouble(NextWord(rest), command.seconds) || command.seconds < 0 ||
            command.seconds > kMaxSeconds || !rest.empty()) {
            return Error(lineNumber, "wait takes one number of seconds");
        }
    } else if (verb == "frames") {
        command.verb = ScriptVerb::Frames;
        if (!ToLong(NextWord(rest), command.frames) || command.frames < 0 ||
            command.frames > kMaxFrames || !rest.empty()) {
            return Error(lineNumber, "frames takes one whole number");
        }
    } else if (verb == "tap") {
        command.verb = ScriptVerb::Tap;
        command.target = std::string(NextWord(rest));
        if (command.target.empty() || !rest.empty()) {
            return Error(lineNumber, "tap takes one target");
        }
    } else if (verb == "hover" || verb == "hold" || verb == "where") {
        command.verb = verb == "hover"  ? ScriptVerb::Hover
                       : verb == "hold" ? ScriptVerb::Hold
                                        : ScriptVerb::Where;
        command.target = std::string(NextWord(rest));
        if (command.target.empty() || !rest.empty()) {
            return Error(lineNumber, verb + " takes one target");
        }
    } else if (verb == "drag") {
        command.verb = ScriptVerb::Drag;
        command.target = std::string(NextWord(rest));
        double dx = 0, dy = 0;
        if (command.target.empty() || !ToDouble(NextWord(rest), dx) ||
            !ToDouble(NextWord(rest), dy)) {
            return Error(lineNumber, "drag takes a target, DX and DY");
        }
        command.dx = static_cast<float>(dx);
        command.dy = static_cast<float>(dy);
        command.seconds = 0.25;
        if (!rest.empty() && (!ToDouble(NextWord(rest), command.seconds) || command.seconds < 0 ||
                              command.seconds > 60 || !rest.empty())) {
            return Error(lineNumber, "drag's optional duration must be seconds (0 to 60)");
        }
    } else if (verb == "key") {
        command.verb = ScriptVerb::Key;
        static const std::map<std::string, ScriptKey> keys = {
            {"back", ScriptKey::Back},       {"enter", ScriptKey::Enter},
            {"left", ScriptKey::Left},       {"right", ScriptKey::Right},
            {"up", ScriptKey::Up},           {"down", ScriptKey::Down},
            {"tab", ScriptKey::Tab},         {"repeat", ScriptKey::Repeat},
            {"history", ScriptKey::History}, {"fullscreen", ScriptKey::Fullscreen}};
        auto found = keys.find(std::string(NextWord(rest)));
        if (found == keys.end() || !rest.empty()) {
            return Error(lineNumber,
                         "key takes one of back, enter, left, right, up, down, tab, repeat, "
                         "history, fullscreen");
        }
        command.key = found->second;
    } else if (verb == "press") {
        command.verb = ScriptVerb::Press;
        command.text = std::string(rest);
        if (!engine::InputBindings::ChordFromName(command.text)) {
            return Error(lineNumber, "press takes the name of a key (Return, H, shift+Tab, ...)");
        }
    } else if (verb == "pad") {
        command.verb = ScriptVerb::Pad;
        static const std::map<std::string, ScriptPad> buttons = {
            {"a", ScriptPad::A},        {"b", ScriptPad::B},       {"start", ScriptPad::Start},
            {"up", ScriptPad::Up},      {"down", ScriptPad::Down}, {"left", ScriptPad::Left},
            {"right", ScriptPad::Right}};
        auto found = buttons.find(std::string(NextWord(rest)));
        if (found == buttons.end() || !rest.empty()) {
            return Error(lineNumber, "pad takes one of a, b, start, up, down, left, right");
        }
        command.pad = found->second;
    } else if (verb == "touch" || verb == "touch-drag") {
        const bool drag = verb == "touch-drag";
        command.verb = drag ? ScriptVerb::TouchDrag : ScriptVerb::Touch;
        std::vector<float> numbers;
        double value = 0;
        while (!rest.empty() && ToDouble(NextWord(rest), value) && std::isfinite(value)) {
            numbers.push_back(static_cast<float>(value));
        }
        if (numbers.size() != (drag ? 4u : 2u) || !rest.empty()) {
            return Error(lineNumber, drag ? "touch-drag takes X1 Y1 X2 Y2 in screen pixels"
                                          : "touch takes X Y in screen pixels");
        }
        command.x = numbers[0];
        command.y = numbers[1];
        if (drag) {
            command.toX = numbers[2];
            command.toY = numbers[3];
            command.seconds = 0.25;
        }
    } else if (verb == "shot") {
        command.verb = ScriptVerb::Shot;
        command.text = std::string(rest);
        if (command.text.empty()) {
            return Error(lineNumber, "shot takes a file name");
        }
    } else if (verb == "state" || verb == "texts" || verb == "quit" || verb == "release") {
        command.verb = verb == "state"     ? ScriptVerb::State
                       : verb == "texts"   ? ScriptVerb::Texts
                       : verb == "release" ? ScriptVerb::Release
                                           : ScriptVerb::Quit;
        if (!rest.empty()) {
            return Error(lineNumber, verb + " takes nothing");
        }
    } else if (verb == "expect-log") {
        command.verb = ScriptVerb::ExpectLog;
        command.text = std::string(rest);
        if (command.text.empty()) {
            return Error(lineNumber, "expect-log takes a text");
        }
    } else if (verb == "expect") {
        command.verb = ScriptVerb::Expect;
        command.text = std::string(NextWord(rest));
        command.json = std::string(rest);
        if (command.text.empty() || command.json.empty() || !nlohmann::json::accept(command.json)) {
            return Error(lineNumber, "expect takes a state key and a JSON value");
        }
    } else {
        return Error(lineNumber,
                     "unknown command '" + engine::LogQuote(verb, kQuotedWordLimit) + "'");
    }
    return {command, {}};
}

bool ScriptParser::ParseAll(std::string_view text, std::vector<ScriptCommand>& commands,
                            std::string& error) {
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        ScriptLineResult result = ParseLine(line, lineNumber);
        if (!result.error.empty()) {
            error = result.error;
            return false;
        }
        if (result.command) {
            commands.push_back(*result.command);
        }
        if (text.empty()) {
            break;
        }
    }
    return true;
}

}  // namespace app
