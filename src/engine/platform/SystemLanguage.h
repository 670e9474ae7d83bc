#pragma once
// SystemLanguage: the numbers the game stores and compares for languages, and the reading of the
// desktop's preferred language into one of them.
//
// The numbers are the device's system-language numbers: English 10, Polish 27, Spanish 34,
// German 15, French 14, Ukrainian 38 — the six the game has texts for, and the values saved under
// "CurrentLanguage", so they never change. Every other language gets a number of its own that is
// none of those (derived from its ISO 639 letters, from 100 up), and a name that cannot be read
// gives kUnknown. The game treats all of those as English.
//
// DesktopDevice calls this once at construction; the functions are pure apart from the environment
// lookup they are given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    static constexpr int kUnknown = 0;
    static constexpr int kEnglish = 10;
    static constexpr int kPolish = 27;
    static constexpr int kSpanish = 34;
    static constexpr int kGerman = 15;
    static constexpr int kFrench = 14;
    static constexpr int kUkrainian = 38;

    // Reads one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    static std::optional<std::string> ProcessEnvironment(const std::string& name);

    // "pl", "PL", "pl_PL.UTF-8", "es_MX@euro", "en-GB", "de_AT", "uk_UA", "C", "POSIX" -> a number
    // ("C" and "POSIX" are English). nullopt for an empty name or one whose language part is not 2
    // or 3 letters.
    static std::optional<int> FromLocaleName(std::string_view locale);

    // The desktop's preferred language: the first readable entry of the colon-separated LANGUAGE
    // list, then LC_ALL, LC_MESSAGES and LANG, in this order. kUnknown when none can be read.
    static int FromEnvironment(const Environment& environment);

    // A --lang value: a locale name as above or a language number ("27"). nullopt when it is
    // neither.
    static std::optional<int> FromOverride(std::string_view value);
};

}  // namespace engine
