#include "engine/core/LogQuote.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogQuoteTest, EscapesWhatCouldBreakOrColourALine) {
    struct Case {
        const char* name;
        std::string input;
        std::string quoted;
    };
    const Case cases[] = {
        {"plain", "Save data: {\"a\":1}", "Save data: {\"a\":1}"},
        {"Polish and Spanish stay", "Zażółć gęślą jaźń, ¿qué?", "Zażółć gęślą jaźń, ¿qué?"},
        {"a forged second line", "ok\nSave data: forged", "ok\\nSave data: forged"},
        {"a terminal escape", "\x1b[2Jgone", "\\x1b[2Jgone"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a backslash is kept as it is", "a\\nb", "a\\nb"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"a character cut off at the end", "ab\xc5", "ab\\xc5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogQuote(c.input), c.quoted);
    }
}

TEST(LogQuoteTest, ALongTextIsCutOnACharacterAndGivesItsTotalSize) {
    EXPECT_EQ(LogQuote("abcdef", 6), "abcdef");
    EXPECT_EQ(LogQuote("abcdefg", 6), "abcdef... (7 bytes)");
    // "ł" is two bytes at offsets 5 and 6: a cut at 6 would split it.
    EXPECT_EQ(LogQuote("abcdełxyz", 6), "abcde... (10 bytes)");
    const std::string huge(size_t{3} << 20, 'x');
    const std::string quoted = LogQuote(huge);
    EXPECT_EQ(quoted, std::string(kLogQuoteLimit, 'x') + "... (3145728 bytes)");
}

}  // namespace
}  // namespace engine
