#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayouter.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font); }

    // The largest coverage inside a glyph's rectangle of its page.
    static int MaxCoverage(const GlyphAtlas& atlas, const GlyphInfo& glyph) {
        const ImageData& page = atlas.PageImage(glyph.page);
        const int x0 = static_cast<int>(glyph.uvMin.x * page.Width() + 0.5f);
        const int y0 = static_cast<int>(glyph.uvMin.y * page.Height() + 0.5f);
        int best = 0;
        for (int y = y0; y < y0 + static_cast<int>(glyph.size.y); ++y) {
            for (int x = x0; x < x0 + static_cast<int>(glyph.size.x); ++x) {
                best = std::max(best, int(page.Pixel(x, y).a));
            }
        }
        return best;
    }

    FontLibrary fonts;
    std::shared_ptr<Font> font = fonts.Default();
};

TEST_F(GlyphAtlasTest, PolishAndSpanishLettersHaveRealGlyphs) {
    GlyphAtlas& atlas = font->Atlas(40);
    const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻñáéíóúü¿¡ÑÁÉÍÓÚÜ";
    size_t pos = 0;
    while (pos < letters.size()) {
        const char32_t c = Utf8::Next(letters, pos);
        const GlyphInfo& glyph = atlas.Glyph(c);
        EXPECT_NE(glyph.glyphIndex, 0u) << "U+" << std::hex << uint32_t(c) << " is missing";
        EXPECT_TRUE(glyph.HasPixels()) << "U+" << std::hex << uint32_t(c);
        EXPECT_GT(glyph.advance, 0.0f);
        EXPECT_GT(MaxCoverage(atlas, glyph), 128) << "U+" << std::hex << uint32_t(c);
    }
    // Letters with marks reach higher or lower than their plain forms.
    EXPECT_LT(atlas.Glyph(U'Ł').offset.y + 0.0f, 0.0f);
    EXPECT_LT(atlas.Glyph(U'Ó').offset.y, atlas.Glyph(U'O').offset.y);
    EXPECT_GT(atlas.Glyph(U'ą').offset.y + atlas.Glyph(U'ą').size.y,
              atlas.Glyph(U'a').offset.y + atlas.Glyph(U'a').size.y);
}

TEST_F(GlyphAtlasTest, LayingOutTheSameTextAgainRasterisesNothing) {
    GlyphAtlas& atlas = font->Atlas(24);
    TextLayouter layouter;
    TextLayout layout;
    TextSettings settings;
    settings.boxSize = {300, 300};
    layouter.Layout("Gra o rodzinie: ¡Hola, señor!", settings, atlas, layout);
    const int afterFirst = atlas.RasterCount();
    EXPECT_GT(afterFirst, 0);
    layouter.Layout("<color=#FF000080>Gra o rodzinie:</color> ¡Hola, señor!", settings, atlas,
                    layout);
    EXPECT_EQ(atlas.RasterCount(), afterFirst);
    layouter.Layout("Gra", settings, atlas, layout);
    EXPECT_EQ(atlas.RasterCount(), afterFirst);
    layouter.Layout("Żółw", settings, atlas, layout);
    EXPECT_EQ(atlas.RasterCount(), afterFirst + 4) << "only Ż, ó, ł and w are new";
    // The same size gives the same atlas; another size its own.
    EXPECT_EQ(&font->Atlas(24), &atlas);
    EXPECT_NE(&font->Atlas(25), &atlas);
}

TEST_F(GlyphAtlasTest, CharactersTheFontLacksShareTheMissingGlyphBox) {
    GlyphAtlas& atlas = font->Atlas(30);
    const GlyphInfo& first = atlas.Glyph(0xE000);
    const int rasters = atlas.RasterCount();
    const GlyphInfo& second = atlas.Glyph(0x10FFFD);
    EXPECT_EQ(first.glyphIndex, 0u);
    EXPECT_EQ(second.glyphIndex, 0u);
    EXPECT_EQ(atlas.RasterCount(), rasters);
    EXPECT_EQ(second.uvMin, first.uvMin);
    EXPECT_GT(second.advance, 0.0f) << "a missing character still takes room";
}

TEST_F(GlyphAtlasTest, GlyphsNeverMoveWhenPagesFillUp) {
    GlyphAtlas& atlas = font->Atlas(300);
    const GlyphInfo first = atlas.Glyph(U'A');
    for (char32_t c = U'!'; c < U'~'; ++c) {
        atlas.Glyph(c);
    }
    for (char32_t c = 0xC0; c < 0x17F; ++c) {
        atlas.Glyph(c);
    }
    EXPECT_GE(atlas.PageCount(), 2) << "the test needs more glyphs than one page holds";
    const GlyphInfo& again = atlas.Glyph(U'A');
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.uvMin, first.uvMin);
    EXPECT_EQ(again.uvMax, first.uvMax);
    const GlyphInfo& late = atlas.Glyph(0x17E);
    EXPECT_GT(MaxCoverage(atlas, late), 128);
}

TEST_F(GlyphAtlasTest, PixelSizesAreClamped) {
    EXPECT_EQ(font->Atlas(0).PixelSize(), 1);
    EXPECT_EQ(font->Atlas(-40).PixelSize(), 1);
    EXPECT_EQ(font->Atlas(1 << 20).PixelSize(), Font::kMaxPixelSize);
    // A 1 px font still lays out without trouble.
    TextLayouter layouter;
    TextLayout layout;
    layouter.Layout("tiny", {}, font->Atlas(1), layout);
    EXPECT_EQ(layout.LineCount(), 1);
}

}  // namespace
}  // namespace engine
