#include "engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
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

TEST_F(GlyphAtlasTest, ASizeCloseToAnAtlasOfTheFontSharesIt) {
    font->Atlas(30);
    font->Atlas(60);
    struct Case {
        int wanted;
        int given;
    };
    const Case cases[] = {{30, 30}, {31, 30}, {29, 30}, {32, 32}, {58, 60}, {62, 60}, {45, 45}};
    for (const Case& c : cases) {
        EXPECT_EQ(font->NearbyAtlasSize(c.wanted, 0.04f), c.given) << c.wanted;
    }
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

// The page a glyph lands on holds exactly FreeType's bitmap: white with the coverage as alpha
// inside the glyph's rectangle, transparent black around it. Checked for glyphs on the first,
// small page and on the larger pages after it.
TEST_F(GlyphAtlasTest, EveryPageHoldsEachGlyphsBitmapExactly) {
    GlyphAtlas& atlas = font->Atlas(48);
    std::vector<char32_t> letters;
    for (char32_t c = U'!'; c < U'~'; ++c) {
        letters.push_back(c);
    }
    for (char32_t c = 0xC0; c < 0x180; ++c) {
        letters.push_back(c);
    }
    for (char32_t c : letters) {
        atlas.Glyph(c);
    }
    ASSERT_GE(atlas.PageCount(), 3) << "the test needs glyphs on several pages";
    std::vector<ImageData> pages;
    std::vector<ImageData> painted;
    for (int page = 0; page < atlas.PageCount(); ++page) {
        pages.push_back(atlas.PageImage(page));
        painted.emplace_back(atlas.PageSide(page), atlas.PageSide(page));
    }
    GlyphBitmap bitmap;
    for (char32_t c : letters) {
        const GlyphInfo& glyph = atlas.Glyph(c);
        if (!glyph.HasPixels()) {
            continue;
        }
        ASSERT_TRUE(font->Rasterize(glyph.glyphIndex, 48, bitmap));
        const ImageData& page = pages[static_cast<size_t>(glyph.page)];
        ASSERT_EQ(page.Width(), atlas.PageSide(glyph.page));
        const int x0 = static_cast<int>(glyph.uvMin.x * page.Width() + 0.5f);
        const int y0 = static_cast<int>(glyph.uvMin.y * page.Height() + 0.5f);
        EXPECT_EQ(static_cast<int>(glyph.uvMax.x * page.Width() + 0.5f), x0 + bitmap.width);
        EXPECT_EQ(static_cast<int>(glyph.uvMax.y * page.Height() + 0.5f), y0 + bitmap.height);
        int wrong = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const uint8_t coverage = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
                wrong += page.Pixel(x0 + x, y0 + y) != Rgba8{255, 255, 255, coverage};
                painted[static_cast<size_t>(glyph.page)].SetPixel(x0 + x, y0 + y, {1, 1, 1, 1});
            }
        }
        EXPECT_EQ(wrong, 0) << "U+" << std::hex << uint32_t(c) << " on page " << glyph.page;
    }
    for (size_t page = 0; page < pages.size(); ++page) {
        int stray = 0;
        for (int y = 0; y < pages[page].Height(); ++y) {
            for (int x = 0; x < pages[page].Width(); ++x) {
                stray += painted[page].Pixel(x, y).a == 0 && pages[page].Pixel(x, y) != Rgba8{};
            }
        }
        EXPECT_EQ(stray, 0) << "pixels outside every glyph on page " << page;
    }
}

// Memory follows use: a short label takes one small page, an alphabet a few pages that double
// in side up to 1024 px, and what the atlas holds beside its textures is only the rows in use.
TEST_F(GlyphAtlasTest, PagesGrowWithTheGlyphsTheyHold) {
    struct Case {
        int pixelSize;
        const char* text;
        int mostPages;
        int largestSide;
    };
    const Case cases[] = {
        {112, "Kin Quest", 1, 512},
        {38, "Play", 1, 256},
        {24, "OK", 1, 128},
        {512, "W", 1, 2048},  // a first page of 1024 px would be too small for this glyph
    };
    for (const Case& c : cases) {
        GlyphAtlas& atlas = font->Atlas(c.pixelSize);
        for (const char* p = c.text; *p; ++p) {
            atlas.Glyph(static_cast<char32_t>(*p));
        }
        EXPECT_LE(atlas.PageCount(), c.mostPages) << c.text;
        EXPECT_LE(atlas.PageSide(0), c.largestSide) << c.text;
        EXPECT_GE(atlas.PageSide(0), 64) << c.text;
    }

    GlyphAtlas& body = font->Atlas(40);
    size_t glyphArea = 0;
    for (char32_t c = U'!'; c < 0x250; ++c) {
        const GlyphInfo& glyph = body.Glyph(c);
        glyphArea += static_cast<size_t>((glyph.size.x + 2) * (glyph.size.y + 2));
    }
    ASSERT_GE(body.PageCount(), 3);
    size_t pageArea = 0;
    for (int page = 0; page < body.PageCount(); ++page) {
        const int side = body.PageSide(page);
        pageArea += static_cast<size_t>(side) * side;
        if (page > 0) {
            EXPECT_EQ(side, std::min(2 * body.PageSide(page - 1), 1024)) << "page " << page;
        }
    }
    EXPECT_LE(pageArea, 4 * glyphArea) << "pages are mostly empty";
    EXPECT_LE(body.CoverageBytes(), pageArea);
    EXPECT_EQ(body.PageSide(body.PageCount()), 0);
    EXPECT_TRUE(body.PageImage(-1).IsEmpty());

    // One tall glyph on a fresh atlas keeps only its own rows.
    GlyphAtlas& large = font->Atlas(300);
    const GlyphInfo& w = large.Glyph(U'W');
    const size_t rows = static_cast<size_t>(w.size.y) + 2;
    EXPECT_LE(large.CoverageBytes(), rows * static_cast<size_t>(large.PageSide(0)));
}

// A page texture made before more glyphs landed on its page shows them once it is asked for
// again; a texture is handed out only to the renderer that made it.
TEST_F(GlyphAtlasTest, APageTextureFollowsGlyphsAddedToItsPage) {
    GlyphAtlas& atlas = font->Atlas(20);
    const GlyphInfo first = atlas.Glyph(U'A');
    const int side = atlas.PageSide(first.page);
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(side, side);
    std::unique_ptr<Renderer> other = Renderer::CreateHeadless(side, side);
    ASSERT_TRUE(renderer && other);
    Texture* texture = atlas.PageTexture(*renderer, first.page);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), side);
    const GlyphInfo& second = atlas.Glyph(U'B');
    ASSERT_EQ(second.page, first.page);
    // The page copied to the screen one to one: B's rectangle shows B's coverage.
    ASSERT_EQ(atlas.PageTexture(*renderer, first.page), texture) << "kept, only uploaded again";
    const Rect whole{0, 0, static_cast<float>(side), static_cast<float>(side)};
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(*texture, whole);
    const ImageData screen = renderer->ReadPixels(whole);
    const ImageData page = atlas.PageImage(first.page);
    const int x0 = static_cast<int>(second.uvMin.x * side + 0.5f);
    const int y0 = static_cast<int>(second.uvMin.y * side + 0.5f);
    int lit = 0;
    int wrong = 0;
    for (int y = y0; y < y0 + static_cast<int>(second.size.y); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(second.size.x); ++x) {
            const int expected = page.Pixel(x, y).a;
            lit += expected > 128;
            wrong += std::abs(int(screen.Pixel(x, y).r) - expected) > 2;
        }
    }
    EXPECT_GT(lit, 10);
    EXPECT_EQ(wrong, 0);

    Texture* onOther = atlas.PageTexture(*other, first.page);
    ASSERT_NE(onOther, nullptr);
    EXPECT_TRUE(onOther->BelongsTo(*other));
    EXPECT_EQ(atlas.PageTexture(*renderer, 99), nullptr);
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
