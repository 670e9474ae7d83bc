// Shaping with the shipped font (Noto Sans), seen through the text layout engine: kerning from
// GPOS, unkerned text where its advances put it, marks on their letters, soft hyphens.
#include "engine/render/TextShaper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayouter.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

class TextShaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(font);
        ASSERT_EQ(font->FamilyName(), "Noto Sans");
    }

    const TextLayout& Run(const std::string& text, int pixelSize, float boxWidth = 10000) {
        TextSettings settings;
        settings.boxSize = {boxWidth, 1000};
        layouter.Layout(text, settings, font->Atlas(pixelSize), layout);
        return layout;
    }
    float Width(const std::string& text, int pixelSize) { return Run(text, pixelSize).width; }

    FontLibrary fonts;
    std::shared_ptr<Font> font = fonts.Default();
    TextLayouter layouter;
    TextLayout layout;
};

TEST_F(TextShaperTest, KerningPullsAVTogether) {
    for (int size : {24, 48, 96}) {
        const float apart = Width("A", size) + Width("V", size);
        EXPECT_LT(Width("AV", size), apart) << size << " px";
        EXPECT_LT(Width("VAV", size), Width("V", size) + apart) << size << " px";
    }
}

// Where the font has no kerning pair, each glyph sits where the advances of the glyphs before it
// put it, as it did before text was shaped.
TEST_F(TextShaperTest, UnkernedTextSitsWhereItsAdvancesPutIt) {
    GlyphAtlas& atlas = font->Atlas(32);
    for (const std::string text : {"minimum", "Zażółć gęślą", "¿Qué pasó, niño?"}) {
        std::u32string chars;
        for (size_t pos = 0; pos < text.size();) {
            chars.push_back(Utf8::Next(text, pos));
        }
        std::vector<float> lefts;
        float pen = 0.0f;
        for (const char32_t c : chars) {
            lefts.push_back(pen + atlas.Glyph(c).offset.x);
            pen += atlas.Glyph(c).advance;
        }
        Run(text, 32);
        EXPECT_FLOAT_EQ(layout.width, pen) << text;
        for (const GlyphQuad& quad : layout.quads) {
            EXPECT_FLOAT_EQ(quad.corners[0].x, lefts[quad.charIndex])
                << text << " character " << quad.charIndex;
        }
    }
}

TEST_F(TextShaperTest, ACombiningMarkSitsOnItsLetterAndBreaksWithIt) {
    Run("n\u0308", 48);  // n with a combining diaeresis
    ASSERT_EQ(layout.quads.size(), 2u);
    const GlyphQuad& letter = layout.quads[0];
    const GlyphQuad& mark = layout.quads[1];
    EXPECT_EQ(mark.charIndex, 0) << "the mark is drawn as part of its letter's cluster";
    const float markMiddle = (mark.corners[0].x + mark.corners[1].x) / 2;
    EXPECT_GT(markMiddle, letter.corners[0].x);
    EXPECT_LT(markMiddle, letter.corners[1].x);
    EXPECT_LT(mark.corners[2].y, letter.corners[0].y) << "above the letter";
    EXPECT_FLOAT_EQ(layout.width, Width("n", 48));

    // A box too narrow for one letter breaks between letters, never between a letter and its mark.
    Run("n\u0308n\u0308", 48, 1);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.lines[0].charCount, 2);
    EXPECT_EQ(layout.lines[1].charCount, 2);
}

TEST_F(TextShaperTest, ASoftHyphenShowsOnlyWhereTheLineBreaks) {
    const std::string word = "Wörter\u00ADbuch";
    const float whole = Width("Wörterbuch", 40);
    const size_t letters = Run("Wörterbuch", 40).quads.size();
    Run(word, 40);
    EXPECT_FLOAT_EQ(layout.width, whole);
    EXPECT_EQ(layout.quads.size(), letters) << "no hyphen inside an unbroken line";

    const float box = Width("Wörter-", 40) + 2;
    Run(word, 40, box);
    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.lines[1].firstChar, 7) << "the next line starts after the soft hyphen";
    EXPECT_EQ(layout.quads.size(), letters + 1);
    const GlyphQuad& hyphen = layout.quads[6];
    EXPECT_EQ(hyphen.charIndex, 6) << "the hyphen stands for the soft hyphen";
    EXPECT_LE(hyphen.corners[1].x, box);
    EXPECT_GT(hyphen.corners[0].x, layout.quads[5].corners[0].x);
    EXPECT_FLOAT_EQ(layout.lines[0].width, Width("Wörter-", 40));
}

}  // namespace
}  // namespace engine
