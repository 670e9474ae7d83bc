#include "engine/render/RichTextParser.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kBase(0.1f, 0.2f, 0.3f, 1.0f);
constexpr Color kRed = Color::FromBytes(255, 0, 0, 255);
constexpr Color kHalfBlack = Color::FromBytes(0, 0, 0, 0x80);
constexpr Color kClear = Color::FromBytes(0, 0, 0, 0);
constexpr Color kGreenish = Color::FromBytes(0x12, 0xAB, 0x3c, 255);

struct Case {
    std::string text;
    std::u32string plain;
    std::vector<Color> colors;  // one per plain character
};

TEST(RichTextParserTest, ColourSpansAreRemovedAndColourTheirCharacters) {
    const Case cases[] = {
        {"ab", U"ab", {kBase, kBase}},
        {"a<color=#FF0000>b</color>c", U"abc", {kBase, kRed, kBase}},
        {"<color=#FF0000FF>x</color>", U"x", {kRed}},
        {"<color=#12ab3C>x</color>", U"x", {kGreenish}},  // case of hex digits does not matter
        // The reveal writes exactly this: revealed, revealing, hidden.
        {"Hi <color=#00000080>th </color><color=#00000000>y</color>",
         U"Hi th y",
         {kBase, kBase, kBase, kHalfBlack, kHalfBlack, kHalfBlack, kClear}},
        // Nesting: the inner colour applies inside, the outer one again after it closes.
        {"<color=#FF0000>a<color=#00000000>b</color>c</color>d",
         U"abcd",
         {kRed, kClear, kRed, kBase}},
        // A span left open runs to the end.
        {"a<color=#FF0000>bc", U"abc", {kBase, kRed, kRed}},
    };
    RichTextParser parser;
    RichTextParser::Result result;
    for (const Case& c : cases) {
        parser.Parse(c.text, kBase, true, result);
        EXPECT_EQ(result.chars, c.plain) << c.text;
        EXPECT_EQ(result.colors, c.colors) << c.text;
    }
}

TEST(RichTextParserTest, AnythingElseIsShownAsWritten) {
    const std::string literals[] = {
        "a<b>c</b>",         "<color=red>x</color>", "<color=#12345>x", "<color=#GG0000>x",
        "</color>x",         "<color=#FF0000",       "1 < 2 > 0",       "<Color=#FF0000>x",
        "<color=#FF00000>x", "<size=20>x</size>",
    };
    RichTextParser parser;
    RichTextParser::Result result;
    for (const std::string& text : literals) {
        parser.Parse(text, kBase, true, result);
        // A closing tag with no span open (left over from a malformed opening) is text too.
        EXPECT_EQ(result.plainText, text);
        for (const Color& color : result.colors) {
            EXPECT_EQ(color, kBase) << text;
        }
    }
}

TEST(RichTextParserTest, MarkupIsIgnoredWhenRichTextIsOff) {
    RichTextParser parser;
    RichTextParser::Result result;
    parser.Parse("<color=#FF0000>x</color>", kBase, false, result);
    EXPECT_EQ(result.plainText, "<color=#FF0000>x</color>");
    EXPECT_EQ(result.colors.size(), result.chars.size());
}

TEST(RichTextParserTest, PlainTextKeepsUtf8AndRepairsBadBytes) {
    RichTextParser parser;
    RichTextParser::Result result;
    parser.Parse("<color=#FF0000>łó</color>\xC5!", kBase, true, result);
    EXPECT_EQ(result.plainText, "łó\xEF\xBF\xBD!");
    EXPECT_EQ(result.chars, U"łó\uFFFD!");
}

}  // namespace
}  // namespace engine
