#include "engine/render/TextLayouter.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Every character 10 px wide with an 8 x 10 bitmap one pixel right of the pen, sitting on the
// baseline; spaces have no bitmap, and a soft hyphen neither room nor bitmap (as the shaper hides
// it). Ascender 10, descender 4, lines 16 apart. Shaping gives a glyph per character, except that
// "A" and "V" kern by -3 (a 7 px step) and "fi" is one ligature glyph 15 px wide.
class FixedWidthGlyphs : public GlyphProvider {
public:
    static constexpr uint32_t kLigatureFi = 0xF001;

    const FontMetrics& Metrics() const override { return m_metrics; }
    const GlyphInfo& Glyph(char32_t c) override { return GlyphByIndex(static_cast<uint32_t>(c)); }
    const GlyphInfo& GlyphByIndex(uint32_t index) override {
        auto [it, added] = m_glyphs.try_emplace(index);
        if (added) {
            GlyphInfo& g = it->second;
            g.glyphIndex = index;
            g.advance = index == 0xAD ? 0 : index == kLigatureFi ? 15 : 10;
            if (index != U' ' && index != 0xAD) {
                g.offset = {1, -10};
                g.size = {8, 10};
                g.uvMin = {0.25f, 0.5f};
                g.uvMax = {0.5f, 0.75f};
            }
        }
        return it->second;
    }
    void Shape(std::u32string_view text, size_t start, size_t length,
               std::vector<ShapedGlyph>& out) override {
        const size_t end = start + length;
        for (size_t i = start; i < end; ++i) {
            ShapedGlyph& g = out.emplace_back();
            g.cluster = static_cast<int>(i);
            if (text[i] == U'f' && i + 1 < end && text[i + 1] == U'i') {
                g.glyphIndex = kLigatureFi;
                g.advance = 15;
                ++i;
                continue;
            }
            g.glyphIndex = static_cast<uint32_t>(text[i]);
            g.advance = GlyphByIndex(g.glyphIndex).advance;
            const bool av = i + 1 < end && ((text[i] == U'A' && text[i + 1] == U'V') ||
                                            (text[i] == U'V' && text[i + 1] == U'A'));
            g.advance += av ? -3.0f : 0.0f;
        }
    }

private:
    FontMetrics m_metrics{10, 4, 16};
    std::unordered_map<uint32_t, GlyphInfo> m_glyphs;
};

class TextLayouterTest : public ::testing::Test {
protected:
    const TextLayout& Run(const std::string& text, TextSettings settings) {
        layouter.Layout(text, settings, glyphs, layout);
        return layout;
    }

    static TextSettings Box(float width, float height = 1000) {
        TextSettings settings;
        settings.boxSize = {width, height};
        return settings;
    }

    // The plain text of each line, trailing spaces included (lines count characters, not bytes).
    std::vector<std::string> LineTexts() const {
        std::u32string chars;
        for (size_t pos = 0; pos < layout.plainText.size();) {
            chars.push_back(Utf8::Next(layout.plainText, pos));
        }
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines) {
            std::string text;
            for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
                Utf8::Append(text, chars[i]);
            }
            lines.push_back(text);
        }
        return lines;
    }

    FixedWidthGlyphs glyphs;
    TextLayouter layouter;
    TextLayout layout;
};

TEST_F(TextLayouterTest, WrapsAtSpacesAndInsideOverlongWords) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", 200, {"hello world"}},
        {"hello world", 60, {"hello ", "world"}},
        {"hello world", 50, {"hello ", "world"}},  // exactly as wide as the box still fits
        {"hello world", 49, {"hell", "o ", "worl", "d"}},
        {"aaaa bb cc", 50, {"aaaa ", "bb cc"}},
        {"abcdefghij", 30, {"abc", "def", "ghi", "j"}},
        {"ab abcdefgh", 40, {"ab ", "abcd", "efgh"}},
        {"a  b", 20, {"a  ", "b"}},  // spaces hang past the box instead of starting a line
        {"   lead", 40, {"   ", "lead"}},
        {"one two\nthree four", 60, {"one ", "two", "three ", "four"}},
        {"a\nb", 100, {"a", "b"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"a\n", 100, {"a", ""}},
        {"", 100, {}},
        {"<color=#FF0000>hello</color> world", 60, {"hello ", "world"}},
        {"x", 0, {"x"}},  // a box too narrow for anything still holds one letter a line
        {"ab\u00A0cd ef", 60, {"ab\u00A0cd ", "ef"}},  // never at a no-break space
        {"ab cd\u00A0ef", 60, {"ab ", "cd\u00A0ef"}},
        {"fifi", 10, {"fi", "fi"}},  // never inside a ligature
    };
    for (const Case& c : cases) {
        Run(c.text, Box(c.width));
        EXPECT_EQ(LineTexts(), c.lines) << "'" << c.text << "' in " << c.width;
    }
}

TEST_F(TextLayouterTest, OverflowBreaksOnlyAtNewlines) {
    TextSettings settings = Box(20);
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    Run("hello world\nab", settings);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"hello world", "ab"}));
    EXPECT_FLOAT_EQ(layout.width, 110);
}

TEST_F(TextLayouterTest, LineWidthLeavesOutTrailingSpaces) {
    TextSettings settings = Box(1000);
    Run("ab  \n    \ncd e", settings);
    ASSERT_EQ(layout.LineCount(), 3);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 20);
    EXPECT_FLOAT_EQ(layout.lines[1].width, 0);
    EXPECT_FLOAT_EQ(layout.lines[2].width, 40);
}

// Each anchor places a 20 px wide, 14 px tall line in a 100 x 100 box.
TEST_F(TextLayouterTest, NineAnchorsPlaceTheText) {
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 10},     {TextAnchor::UpperCenter, 40, 10},
        {TextAnchor::UpperRight, 80, 10},   {TextAnchor::MiddleLeft, 0, 53},
        {TextAnchor::MiddleCenter, 40, 53}, {TextAnchor::MiddleRight, 80, 53},
        {TextAnchor::LowerLeft, 0, 96},     {TextAnchor::LowerCenter, 40, 96},
        {TextAnchor::LowerRight, 80, 96},
    };
    for (const Case& c : cases) {
        TextSettings settings = Box(100, 100);
        settings.alignment = c.anchor;
        Run("ab", settings);
        ASSERT_EQ(layout.quads.size(), 2u);
        EXPECT_EQ(layout.quads[0].corners[0], Vector2(c.x + 1, c.baseline - 10))
            << static_cast<int>(c.anchor);
        EXPECT_EQ(layout.quads[1].corners[2], Vector2(c.x + 19, c.baseline))
            << static_cast<int>(c.anchor);
    }
}

TEST_F(TextLayouterTest, EachLineIsAlignedOnItsOwn) {
    TextSettings settings = Box(100, 100);
    settings.alignment = TextAnchor::MiddleCenter;
    Run("abcd\nab", settings);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 30);
    EXPECT_FLOAT_EQ(layout.lines[1].x, 40);
    // 14 + 16 = 30 px of text, centred: top at 35.
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 45);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline, 61);
    EXPECT_FLOAT_EQ(layout.height, 30);
}

TEST_F(TextLayouterTest, TruncationDropsLinesThatDoNotFitButKeepsTheFirst) {
    struct Case {
        float boxHeight;
        float lineSpacing;
        VerticalOverflow overflow;
        int shown;
    };
    const Case cases[] = {
        {30, 1, VerticalOverflow::Truncate, 2},    {46, 1, VerticalOverflow::Truncate, 3},
        {45.9f, 1, VerticalOverflow::Truncate, 2}, {5, 1, VerticalOverflow::Truncate, 1},
        {5, 1, VerticalOverflow::Overflow, 3},     {30, 2, VerticalOverflow::Truncate, 1},
        {30, 0.5f, VerticalOverflow::Truncate, 3},
    };
    for (const Case& c : cases) {
        TextSettings settings = Box(100, c.boxHeight);
        settings.lineSpacing = c.lineSpacing;
        settings.verticalOverflow = c.overflow;
        Run("a\nb\nc", settings);
        EXPECT_EQ(layout.LineCount(), c.shown) << c.boxHeight << " spacing " << c.lineSpacing;
        EXPECT_EQ(static_cast<int>(layout.quads.size()), c.shown);
        EXPECT_EQ(layout.truncated, c.shown < 3);
        EXPECT_FLOAT_EQ(layout.fullHeight, 14 + 2 * 16 * c.lineSpacing);
    }
}

TEST_F(TextLayouterTest, KerningAppliesBetweenNeighboursOnALineOnly) {
    Run("AVA", Box(1000));
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_FLOAT_EQ(layout.quads[1].corners[0].x, 1 + 7);
    EXPECT_FLOAT_EQ(layout.quads[2].corners[0].x, 1 + 14);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 24);

    Run("A\nV", Box(1000));
    EXPECT_FLOAT_EQ(layout.quads[1].corners[0].x, 1);
    // Kerning counts when deciding the fit: "AV" is 17 px, so it fits 17 but not 16.
    Run("AV", Box(17));
    EXPECT_EQ(layout.LineCount(), 1);
    Run("AV", Box(16));
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_FLOAT_EQ(layout.quads[1].corners[0].x, 1);
}

// A soft hyphen takes no room; where the line breaks at it, a hyphen ends the line, and it has to
// fit the box like any letter.
TEST_F(TextLayouterTest, SoftHyphenBreaksWithAVisibleHyphen) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
        size_t quads;
        float firstWidth;
    };
    const Case cases[] = {
        {"abc\u00ADdef", 100, {"abc\u00ADdef"}, 6, 60},
        {"abc\u00ADdef", 40, {"abc\u00AD", "def"}, 7, 40},
        {"abc\u00ADdef", 39, {"abc\u00AD", "def"}, 6, 30},        // no room for the hyphen
        {"ab abc\u00ADdef", 70, {"ab abc\u00AD", "def"}, 9, 70},  // the later break wins
        {"ab abc\u00ADdef", 65, {"ab ", "abc\u00ADdef"}, 8, 20},
        {"\u00ADab", 10, {"\u00ADa", "b"}, 2, 10},  // never a line of a hyphen alone
    };
    for (const Case& c : cases) {
        Run(c.text, Box(c.width));
        EXPECT_EQ(LineTexts(), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(layout.quads.size(), c.quads) << c.text << " in " << c.width;
        EXPECT_FLOAT_EQ(layout.lines[0].width, c.firstWidth) << c.text << " in " << c.width;
    }
    Run("abc\u00ADdef", Box(40));
    const GlyphQuad& hyphen = layout.quads[3];
    EXPECT_EQ(hyphen.charIndex, 3);
    EXPECT_FLOAT_EQ(hyphen.corners[0].x, 31);
    EXPECT_FLOAT_EQ(layout.quads[4].corners[0].x, 1) << "the next line starts after it";
}

TEST_F(TextLayouterTest, QuadsNameTheirPlainCharacterAndKeepUvs) {
    Run("x <color=#FF0000>b</color>\nc", Box(1000));
    EXPECT_EQ(layout.plainText, "x b\nc");
    ASSERT_EQ(layout.quads.size(), 3u);
    const int expected[] = {0, 2, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.quads[i].charIndex, expected[i]);
    }
    const GlyphQuad& q = layout.quads[0];
    EXPECT_EQ(q.uvs[0], Vector2(0.25f, 0.5f));
    EXPECT_EQ(q.uvs[1], Vector2(0.5f, 0.5f));
    EXPECT_EQ(q.uvs[2], Vector2(0.5f, 0.75f));
    EXPECT_EQ(q.uvs[3], Vector2(0.25f, 0.75f));
    EXPECT_EQ(layout.quads[1].color, Color::FromBytes(255, 0, 0));
}

TEST_F(TextLayouterTest, ControlCharactersAndTabsAreHarmless) {
    Run("a\tb\rc\x01", Box(1000));
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_FLOAT_EQ(layout.quads[1].corners[0].x, 1 + 10 + 40);
    EXPECT_FLOAT_EQ(layout.quads[2].corners[0].x, 1 + 60);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    TextSettings odd = Box(nan, nan);
    odd.lineSpacing = nan;
    Run("some text\nmore", odd);
    // No usable box counts as an empty one: one letter a line, and truncation keeps the first.
    ASSERT_EQ(layout.LineCount(), 1);
    EXPECT_EQ(layout.lines[0].charCount, 1);
}

// The reveal rewrites colour tags on every frame; with a real font, nothing may move while it does.
TEST(TextLayouterRevealTest, ColourOnlyChangesMoveNothing) {
    FontLibrary fonts;
    std::shared_ptr<Font> font = fonts.Default();
    ASSERT_TRUE(font);
    GlyphAtlas& atlas = font->Atlas(32);
    const std::string frames[] = {
        "<color=#00000000>Zażółć gęślą jaźń, ¿qué pasó?</color>",
        "Zażółć <color=#00000080>gęślą </color><color=#00000000>jaźń, ¿qué pasó?</color>",
        "Zażółć gęślą <color=#000000FF>jaźń, </color><color=#00000000>¿qué pasó?</color>",
        "Zażółć gęślą jaźń, ¿qué pasó?",
    };
    TextSettings settings;
    settings.boxSize = {260, 400};
    settings.alignment = TextAnchor::MiddleCenter;
    TextLayouter layouter;
    TextLayout first;
    layouter.Layout(frames[0], settings, atlas, first);
    ASSERT_GT(first.LineCount(), 1) << "the box should make the text wrap";
    for (const std::string& frame : frames) {
        TextLayout layout;
        layouter.Layout(frame, settings, atlas, layout);
        EXPECT_EQ(layout.plainText, first.plainText);
        ASSERT_EQ(layout.quads.size(), first.quads.size()) << frame;
        for (size_t i = 0; i < layout.quads.size(); ++i) {
            for (int corner = 0; corner < 4; ++corner) {
                ASSERT_EQ(layout.quads[i].corners[corner], first.quads[i].corners[corner])
                    << frame << " quad " << i;
            }
            EXPECT_EQ(layout.quads[i].charIndex, first.quads[i].charIndex);
        }
    }
    EXPECT_EQ(first.quads.front().color.a, 0.0f) << "hidden glyphs keep their quads";
}

}  // namespace
}  // namespace engine
