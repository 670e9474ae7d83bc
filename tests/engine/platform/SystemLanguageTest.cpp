#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "FakeEnvironment.h"

namespace engine {
namespace {

constexpr int kEnglish = SystemLanguage::kEnglish;
constexpr int kPolish = SystemLanguage::kPolish;
constexpr int kSpanish = SystemLanguage::kSpanish;
constexpr int kGerman = SystemLanguage::kGerman;
constexpr int kFrench = SystemLanguage::kFrench;
constexpr int kUkrainian = SystemLanguage::kUkrainian;
constexpr int kUnknown = SystemLanguage::kUnknown;
constexpr int kSupported[] = {kEnglish, kPolish, kSpanish, kGerman, kFrench, kUkrainian};

TEST(SystemLanguageTest, LocaleNamesOfTheSupportedLanguages) {
    struct Case {
        const char* locale;
        int language;
    };
    const Case cases[] = {
        {"pl_PL.UTF-8", kPolish},  {"pl", kPolish},          {"PL", kPolish},
        {"pl-PL", kPolish},        {"es_ES@euro", kSpanish}, {"es_MX.UTF-8", kSpanish},
        {"en_GB.UTF-8", kEnglish}, {"en", kEnglish},         {"C", kEnglish},
        {"C.UTF-8", kEnglish},     {"POSIX", kEnglish},      {"de_DE.UTF-8", kGerman},
        {"de_AT", kGerman},        {"DE", kGerman},          {"fr_FR.UTF-8", kFrench},
        {"fr_CA", kFrench},        {"fr-BE", kFrench},       {"uk_UA.UTF-8", kUkrainian},
        {"uk", kUkrainian},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::FromLocaleName(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguageTest, OtherLanguagesGetDistinctNumbersThatAreNoneOfTheSupportedOnes) {
    const char* others[] = {"nl_NL.UTF-8", "it_IT",  "ca_ES.UTF-8", "pt_BR", "ru", "zh_CN",
                            "fil_PH",      "ast_ES", "eo",          "sv",    "ja", "be_BY"};
    std::set<int> seen;
    for (const char* locale : others) {
        const std::optional<int> language = SystemLanguage::FromLocaleName(locale);
        ASSERT_TRUE(language.has_value()) << locale;
        for (int supported : kSupported) {
            EXPECT_NE(*language, supported) << locale;
        }
        EXPECT_NE(*language, kUnknown) << locale;
        EXPECT_TRUE(seen.insert(*language).second) << locale << " shares a number";
    }
    EXPECT_EQ(SystemLanguage::FromLocaleName("it_CH"), SystemLanguage::FromLocaleName("it_IT"));
}

TEST(SystemLanguageTest, UnreadableLocaleNames) {
    for (const char* locale : {"", "x", "english", "p1_PL", "_PL", ".UTF-8", "\xC5\x82\xC3\xB3"}) {
        EXPECT_EQ(SystemLanguage::FromLocaleName(locale), std::nullopt) << locale;
    }
}

TEST(SystemLanguageTest, TheEnvironmentIsReadInTheDesktopsOrderOfPreference) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        int language;
    };
    const Case cases[] = {
        {"nothing set", {}, kUnknown},
        {"LANG alone", {{"LANG", "pl_PL.UTF-8"}}, kPolish},
        {"LC_MESSAGES over LANG",
         {{"LANG", "pl_PL.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
         kSpanish},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "pl_PL"}},
         kEnglish},
        {"LANGUAGE over everything", {{"LANGUAGE", "es"}, {"LC_ALL", "pl_PL.UTF-8"}}, kSpanish},
        {"the first entry of LANGUAGE", {{"LANGUAGE", "pl:en_GB:es"}}, kPolish},
        {"unreadable LANGUAGE entries are skipped", {{"LANGUAGE", "::x:es_ES"}}, kSpanish},
        {"an empty LANGUAGE falls through", {{"LANGUAGE", ""}, {"LANG", "es_AR.UTF-8"}}, kSpanish},
        {"an unreadable LC_ALL falls through", {{"LC_ALL", "?"}, {"LANG", "pl_PL"}}, kPolish},
        {"the C locale", {{"LANG", "C"}}, kEnglish},
        {"only unreadable values", {{"LANG", "??"}, {"LANGUAGE", ":"}}, kUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::FromEnvironment(EnvironmentOf(c.variables)), c.language)
            << c.what;
    }
}

TEST(SystemLanguageTest, OverridesAreLocaleNamesOrNumbers) {
    struct Case {
        const char* value;
        std::optional<int> language;
    };
    const Case cases[] = {
        {"pl", kPolish},
        {"es", kSpanish},
        {"en", kEnglish},
        {"27", kPolish},
        {"34", kSpanish},
        {"10", kEnglish},
        {"5", 5},
        {"pl_PL.UTF-8", kPolish},
        {"", std::nullopt},
        {"-3", std::nullopt},
        {"27x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::FromOverride(c.value), c.language) << c.value;
    }
}

}  // namespace
}  // namespace engine
