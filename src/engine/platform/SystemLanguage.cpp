#include "engine/platform/SystemLanguage.h"

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

constexpr int kTwoLetterBase = 100;     // 100 .. 775
constexpr int kThreeLetterBase = 1000;  // 1000 .. 18575

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
int LetterIndex(char c) {
    return (c | 0x20) - 'a';
}

// Numbers for the languages the game has no texts for come from their letters, so that two
// different languages never share a number and none lands on a supported one.
int NumberFromLetters(std::string_view code) {
    if (code.size() == 2) {
        return kTwoLetterBase + LetterIndex(code[0]) * 26 + LetterIndex(code[1]);
    }
    return kThreeLetterBase + LetterIndex(code[0]) * 26 * 26 + LetterIndex(code[1]) * 26 +
           LetterIndex(code[2]);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if ((a[i] | 0x20) != (b[i] | 0x20)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> SystemLanguage::ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<int> SystemLanguage::FromLocaleName(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
    if (language == "C" || language == "POSIX") {
        return kEnglish;
    }
    if (language.size() < 2 || language.size() > 3) {
        return std::nullopt;
    }
    for (char c : language) {
        if (!IsAsciiLetter(c)) {
            return std::nullopt;
        }
    }
    struct Known {
        std::string_view code;
        int number;
    };
    static constexpr Known kKnown[] = {{"en", kEnglish}, {"pl", kPolish}, {"es", kSpanish},
                                       {"de", kGerman},  {"fr", kFrench}, {"uk", kUkrainian}};
    for (const Known& known : kKnown) {
        if (EqualsIgnoringCase(language, known.code)) {
            return known.number;
        }
    }
    return NumberFromLetters(language);
}

int SystemLanguage::FromEnvironment(const Environment& environment) {
    if (std::optional<std::string> list = environment("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (std::optional<int> language = FromLocaleName(rest.substr(0, colon))) {
                return *language;
            }
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::optional<std::string> value = environment(name)) {
            if (std::optional<int> language = FromLocaleName(*value)) {
                return *language;
            }
        }
    }
    return kUnknown;
}

std::optional<int> SystemLanguage::FromOverride(std::string_view value) {
    int number = 0;
    const char* end = value.data() + value.size();
    auto [stop, error] = std::from_chars(value.data(), end, number);
    if (!value.empty() && error == std::errc{} && stop == end && number >= 0) {
        return number;
    }
    return FromLocaleName(value);
}

}  // namespace engine
