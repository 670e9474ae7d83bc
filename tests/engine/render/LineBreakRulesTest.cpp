// The no-break rules as text in, text out, and which one-letter words they glue.
#include "engine/render/LineBreakRules.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

const std::string kNbsp = "\u00A0";

TEST(LineBreakRulesTest, GluesWhatMustNotBreakAndNothingElse) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"Polish preposition", "Idę z mamą", "Idę z" + kNbsp + "mamą"},
        {"Polish conjunction at the start", "I co teraz?", "I" + kNbsp + "co teraz?"},
        {"two in a row", "a w domu", "a" + kNbsp + "w" + kNbsp + "domu"},
        {"after an opening quote", "„w lesie”", "„w" + kNbsp + "lesie”"},
        {"Czech and Slovak", "k domu s tebou v noci",
         "k" + kNbsp + "domu s" + kNbsp + "tebou v" + kNbsp + "noci"},
        {"Ukrainian", "Він і вона в парку", "Він і" + kNbsp + "вона в" + kNbsp + "парку"},
        {"a letter ending a word is no word", "Maks idzie", "Maks idzie"},
        {"a letter before punctuation", "tak, a", "tak, a"},
        {"a letter before a line feed stays", "idę z\nmamą", "idę z\nmamą"},
        {"other one-letter words", "Jugar y ganar", "Jugar y ganar"},
        {"French closing marks", "Oui ! Quoi ? Ceci : cela ; fin",
         "Oui" + kNbsp + "! Quoi" + kNbsp + "? Ceci" + kNbsp + ": cela" + kNbsp + "; fin"},
        {"French guillemets", "« Bonjour »", "«" + kNbsp + "Bonjour" + kNbsp + "»"},
        {"no-break spaces already there", "Oui\u202F! «\u00A0non\u00A0»",
         "Oui\u202F! «\u00A0non\u00A0»"},
        {"a soft hyphen is kept", "Kinder\u00ADgarten", "Kinder\u00ADgarten"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineBreakRules::Apply(c.text), c.expected) << c.name;
    }
}

TEST(LineBreakRulesTest, TheCharacterCountNeverChanges) {
    std::u32string chars = U"a w «x» z ?";
    const size_t before = chars.size();
    LineBreakRules::Apply(chars);
    EXPECT_EQ(chars.size(), before);
    EXPECT_EQ(chars, U"a\u00A0w\u00A0«x» z\u00A0?");
}

TEST(LineBreakRulesTest, GluedWords) {
    for (std::u32string_view word : {U"z", U"W", U"i", U"a", U"o", U"u", U"і", U"В", U"й"}) {
        EXPECT_TRUE(LineBreakRules::IsGluedWord(word));
    }
    for (std::u32string_view word : {U"", U"y", U"e", U"ze", U"x", U"-", U"!"}) {
        EXPECT_FALSE(LineBreakRules::IsGluedWord(word));
    }
}

}  // namespace
}  // namespace engine
