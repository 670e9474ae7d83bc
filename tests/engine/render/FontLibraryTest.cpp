#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {
namespace {

TEST(FontLibraryTest, FindsTheDefaultFamilyInBothWeights) {
    FontLibrary fonts;
    std::shared_ptr<Font> regular = fonts.Default();
    std::shared_ptr<Font> bold = fonts.Default(true);
    ASSERT_TRUE(regular);
    ASSERT_TRUE(bold);
    EXPECT_EQ(regular->FamilyName(), "Noto Sans");
    EXPECT_EQ(bold->FamilyName(), "Noto Sans");
    EXPECT_FALSE(regular->IsBold());
    EXPECT_TRUE(bold->IsBold());
    EXPECT_EQ(fonts.Default(), regular) << "fonts are cached";
    const FontMetrics metrics = regular->Metrics(32);
    EXPECT_GT(metrics.ascender, 20.0f);
    EXPECT_GT(metrics.descender, 3.0f);
    EXPECT_NEAR(metrics.lineHeight, metrics.ascender + metrics.descender, 1.0f);
}

TEST(FontLibraryTest, MissingFamilyFallsBackWithAWarning) {
    ScopedLogCapture log;
    FontLibrary fonts;
    std::shared_ptr<Font> font = fonts.Get("No Such Family Anywhere");
    EXPECT_TRUE(font);
    EXPECT_TRUE(log.Contains("'No Such Family Anywhere' is not installed"));
}

TEST(FontLibraryTest, FontsFromBytes) {
    ScopedLogCapture log;
    FontLibrary fonts;
    EXPECT_FALSE(fonts.FromBytes({'n', 'o', 'p', 'e'}, "bad.ttf"));
    EXPECT_FALSE(fonts.FromBytes({}, "empty.ttf"));
    EXPECT_TRUE(log.Contains("'bad.ttf' is not a font"));

    std::ifstream in(fonts.FindFile("Noto Sans", false), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    std::shared_ptr<Font> font = fonts.FromBytes(std::move(bytes), "bundle font");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Atlas(20).Glyph(U'ż').HasPixels());
}

TEST(FontLibraryTest, FontsOutliveTheirLibrary) {
    std::shared_ptr<Font> font;
    {
        FontLibrary fonts;
        font = fonts.Default();
    }
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Atlas(18).Glyph(U'ń').HasPixels());
}

}  // namespace
}  // namespace engine
