#include "engine/render/LineBreakRules.h"

#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kGluedLetters = U"aiouwzksvAIOUWZKSVавзійоуяАВЗІЙОУЯ";
// What may stand right before a word: the start of the text, a space of any kind, a line feed,
// an opening quote, bracket or dash.
constexpr std::u32string_view kBeforeWord =
    U" \u00A0\u202F\t\n\r(["
    U"\"'\u201E\u201C\u2018\u201A\u00AB\u2039\u2014\u2013";
constexpr std::u32string_view kFrenchClosing = U"?!:;\u00BB";

bool StartsWord(const std::u32string& chars, size_t i) {
    return i == 0 || kBeforeWord.find(chars[i - 1]) != std::u32string_view::npos;
}

bool IsBreakingSpace(char32_t c) {
    return c == U' ';
}

}  // namespace

bool LineBreakRules::IsGluedWord(std::u32string_view word) {
    return word.size() == 1 && kGluedLetters.find(word[0]) != std::u32string_view::npos;
}

void LineBreakRules::Apply(std::u32string& chars) {
    const size_t count = chars.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        if (!IsBreakingSpace(chars[i + 1])) {
            continue;
        }
        const bool gluedWord =
            IsGluedWord(std::u32string_view(&chars[i], 1)) && StartsWord(chars, i);
        const bool afterGuillemet = chars[i] == U'\u00AB';
        const bool beforeClosing =
            i + 2 < count && kFrenchClosing.find(chars[i + 2]) != std::u32string_view::npos;
        if (gluedWord || afterGuillemet || beforeClosing) {
            chars[i + 1] = kNoBreakSpace;
        }
    }
}

std::string LineBreakRules::Apply(std::string_view text) {
    std::u32string chars;
    chars.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        chars.push_back(Utf8::Next(text, pos));
    }
    const std::u32string before = chars;
    Apply(chars);
    if (chars == before) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() + 8);
    for (char32_t c : chars) {
        Utf8::Append(out, c);
    }
    return out;
}

}  // namespace engine
