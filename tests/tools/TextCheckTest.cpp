// The content check's text faults, on texts laid out with the game's layouter and default font:
// one-letter words kept off line ends (the layouter's rules) or caught there (a line break the
// author typed), words cut because they are wider than their box, characters the font lacks.
#include "TextCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayouter.h"
#include "engine/ui/DefaultFonts.h"

namespace kq_content {
namespace {

constexpr int kFontSize = 40;

class TextCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::DefaultFonts::Get(false);
        ASSERT_TRUE(font) << "no default font";
    }

    const engine::TextLayout& LayOut(const std::string& text, float width) {
        engine::TextSettings settings;
        settings.boxSize = {width, 0.0f};
        settings.horizontalOverflow =
            width > 0.0f ? engine::HorizontalOverflow::Wrap : engine::HorizontalOverflow::Overflow;
        settings.verticalOverflow = engine::VerticalOverflow::Overflow;
        layouter.Layout(text, settings, font->Atlas(kFontSize), layout);
        return layout;
    }
    float Width(const std::string& text) { return LayOut(text, 0.0f).width; }

    std::string Joined(const std::vector<std::string>& faults) {
        std::string all;
        for (const std::string& fault : faults) {
            all += fault + "\n";
        }
        return all;
    }

    std::shared_ptr<engine::Font> font;
    engine::TextLayouter layouter;
    engine::TextLayout layout;
};

TEST_F(TextCheckTest, OneLetterWordsMoveToTheNextLineWithTheWordAfterThem) {
    struct Case {
        std::string lineOne;  // what would fit the box, ending with the one-letter word
        std::string rest;
    };
    const Case cases[] = {
        {"Maks idzie z", " mamą"}, {"Kot śpi na dywanie i", " pies"}, {"Лео грається з", " Леною"}};
    for (const Case& c : cases) {
        const float width = Width(c.lineOne) + 1.0f;
        const engine::TextLayout& laidOut = LayOut(c.lineOne + c.rest, width);
        ASSERT_GE(laidOut.LineCount(), 2) << c.lineOne;
        EXPECT_EQ(Joined(TextCheck::LineEnds(laidOut)), "") << c.lineOne;
    }
}

TEST_F(TextCheckTest, LineEndFaults) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::string fault;  // empty: none
    };
    const Case cases[] = {
        {"a line break typed after a preposition", "Idę z\nmamą", 2000.0f,
         "line 1 ends with the one-letter word \"z\"\n"},
        {"a Ukrainian conjunction before a line break", "Він і\nвона", 2000.0f,
         "line 1 ends with the one-letter word \"і\"\n"},
        {"the last line may end with one", "Idę z", 2000.0f, ""},
        {"a word wider than its box, once however many lines it takes", "Kinderwagenabstellplatz",
         200.0f,
         "line 1 ends inside the word \"Kinderwagenabstellplatz\", which is wider than its box\n"},
        {"a break at a soft hyphen", "Kinderwagen\u00ADabstellplatz", Width("Kinderwagen-") + 1.0f,
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(TextCheck::LineEnds(LayOut(c.text, c.width))), c.fault) << c.name;
    }
}

TEST_F(TextCheckTest, CharactersTheFontHasNoGlyphFor) {
    EXPECT_EQ(
        Joined(TextCheck::MissingGlyphs("Ґанок, їжак, єнот; Grüße, «ça», Żółw\u00A0!", *font)), "");
    EXPECT_EQ(Joined(TextCheck::MissingGlyphs("Ґанок \uE000 і \uE000", *font)),
              "holds U+E000 (\uE000), which " + font->FamilyName() + " has no glyph for\n");
}

}  // namespace
}  // namespace kq_content
