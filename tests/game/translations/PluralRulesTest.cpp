// The plural forms: each language's category for a count, and picking a form out of a cell.
#include "game/translations/PluralRules.h"

#include <gtest/gtest.h>

#include <string>

#include "game/translations/I18n.h"

namespace Vendra::Translations {
namespace {

TEST(PluralRulesTest, CategoryOfEachCountPerLanguage) {
    // One letter per count of kCounts: o(ne), f(ew), m(any), x (other).
    const long long kCounts[] = {0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112};
    struct Case {
        int language;
        const char* categories;
    };
    const Case cases[] = {
        {I18n::kEnglish, "xoxxxxxxxxxxxx"}, {I18n::kSpanish, "xoxxxxxxxxxxxx"},
        {I18n::kGerman, "xoxxxxxxxxxxxx"},  {I18n::kFrench, "ooxxxxxxxxxxxx"},
        {I18n::kPolish, "moffmmmmmfmmmm"},  {I18n::kUkrainian, "moffmmmmofmomm"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (long long n : kCounts) {
            const PluralCategory category = PluralRules::CategoryOf(c.language, n);
            got += category == PluralCategory::Other ? 'x' : PluralRules::Name(category)[0];
        }
        EXPECT_EQ(got, c.categories) << "language " << c.language;
    }
}

TEST(PluralRulesTest, PickPutsTheCountIntoTheRightForm) {
    const std::string polish = "one: {n} raz | few: {n} razy | many: {n} razy";
    EXPECT_EQ(PluralRules::Pick(polish, PluralCategory::One, 1), "1 raz");
    EXPECT_EQ(PluralRules::Pick(polish, PluralCategory::Few, 22), "22 razy");
    EXPECT_EQ(PluralRules::Pick("one: {n} time|other:{n} times", PluralCategory::Other, 5),
              "5 times");
    // A form the cell lacks falls back to "other", then to the last form; a plain text is one form.
    EXPECT_EQ(PluralRules::Pick("one: {n} time | other: {n} times", PluralCategory::Many, 5),
              "5 times");
    EXPECT_EQ(PluralRules::Pick(polish, PluralCategory::Other, 7), "7 razy");
    EXPECT_EQ(PluralRules::Pick("{n} × {n}", PluralCategory::One, 3), "3 × 3");
}

}  // namespace
}  // namespace Vendra::Translations
