#include "engine/render/ImageLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using namespace testing_support;

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Svg(const std::string& rootAttributes) {
    return "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " +
           rootAttributes +
           "><rect x=\"0\" y=\"0\" width=\"100\" height=\"50\" fill=\"#00ff00\"/></svg>";
}

TEST(ImageLoaderTest, ReadsTheSizeAnSvgDeclares) {
    struct Case {
        std::string attributes;
        Vector2 expected;
    };
    const Case cases[] = {
        {"width=\"100\" height=\"50\"", {100, 50}},
        {"width='100px' height='50px'", {100, 50}},
        {"width=\"72pt\" height=\"36pt\"", {96, 48}},
        {"viewBox=\"0 0 120 30\"", {120, 30}},
        {"viewBox=\"0,0,120,30\" width=\"100%\" height=\"100%\"", {120, 30}},
        {"width=\"40\" height=\"20\" viewBox=\"0 0 100 50\"", {40, 20}},
        {"", {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageLoader::SvgNaturalSize(Bytes(Svg(c.attributes))), c.expected)
            << c.attributes;
    }
}

TEST(ImageLoaderTest, RasterisesSvgToFitTheAskedSizeKeepingAspect) {
    const std::string svg = Svg("width=\"100\" height=\"50\" viewBox=\"0 0 100 50\"");
    ASSERT_TRUE(ImageLoader::IsSvg(Bytes(svg)));
    struct Case {
        int width, height, expectedW, expectedH;
    };
    for (const Case& c : {Case{0, 0, 100, 50}, Case{200, 0, 200, 100}, Case{0, 25, 50, 25},
                          Case{300, 60, 120, 60}}) {
        const ImageData image = ImageLoader::LoadSvg(Bytes(svg), c.width, c.height);
        // The rasteriser rounds its float scale up, so allow it one pixel more.
        EXPECT_NEAR(image.Width(), c.expectedW, 1) << c.width << " x " << c.height;
        EXPECT_NEAR(image.Height(), c.expectedH, 1) << c.width << " x " << c.height;
        EXPECT_EQ(image.Pixel(image.Width() / 2, image.Height() / 2), kGreen);
    }
}

TEST(ImageLoaderTest, BitmapsAreNotTakenForSvg) {
    const std::vector<uint8_t> png = PngWriter::Encode(SolidImage(3, 2, kRed), false);
    EXPECT_FALSE(ImageLoader::IsSvg(png));
    EXPECT_EQ(ImageLoader::LoadBitmap(png).Pixel(2, 1), kRed);
}

TEST(ImageLoaderTest, BadBytesGiveAnEmptyPictureAndAnErrorLine) {
    ScopedLogCapture log;
    const std::string garbage = "definitely not a picture";
    EXPECT_TRUE(ImageLoader::LoadBitmap(Bytes(garbage), "garbage.png").IsEmpty());
    EXPECT_TRUE(ImageLoader::LoadBitmap({}, "nothing.png").IsEmpty());
    EXPECT_TRUE(ImageLoader::LoadSvg(Bytes(garbage), 10, 10, "garbage.svg").IsEmpty());
    EXPECT_TRUE(ImageLoader::LoadSvg(Bytes(Svg("")), 10, 10, "sizeless.svg").IsEmpty());
    EXPECT_TRUE(log.Contains("sizeless.svg is not an SVG that declares its size"));
    EXPECT_TRUE(log.Contains("garbage.png"));
    EXPECT_TRUE(log.Contains("nothing.png"));
    EXPECT_TRUE(log.Contains("garbage.svg"));
}

TEST(ImageLoaderTest, RefusesRastersBeyondTheSizeLimit) {
    ScopedLogCapture log;
    const std::string huge = Svg("width=\"100000\" height=\"100000\"");
    EXPECT_TRUE(ImageLoader::LoadSvg(Bytes(huge), 0, 0, "huge.svg").IsEmpty());
    const std::string thin = Svg("width=\"1\" height=\"1000\"");
    EXPECT_TRUE(ImageLoader::LoadSvg(Bytes(thin), 8000, 0, "thin.svg").IsEmpty());
    EXPECT_TRUE(log.Contains("huge.svg"));
    EXPECT_TRUE(log.Contains("thin.svg"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The size is read the way the rasteriser reads the document: an <svg ...> tag inside a comment
// or inside another tag is not the root. Where the two readings
// disagreed, a document the rasteriser found sizeless got to it anyway, failed and leaked its
// parse (caught by the sanitizer run).
TEST(ImageLoaderSizeTest, DocumentsTheRasteriserFindsSizelessAreRefusedBeforeIt) {
    ScopedLogCapture log;
    const std::string shape = R"(<rect width="10" height="10" fill="#00ff00"/>)";
    const std::string cases[] = {
        R"(<!-- <svg width="100" height="50"> --><svg xmlns="http://www.w3.org/2000/svg">)",
        R"(<desc note="<svg width='100' height='50'"/><svg xmlns="http://www.w3.org/2000/svg">)",
    };
    for (const std::string& head : cases) {
        const std::string svg = head + shape + "</svg>";
        EXPECT_EQ(ImageLoader::SvgNaturalSize(Bytes(svg)), Vector2(0, 0)) << head;
        EXPECT_TRUE(ImageLoader::LoadSvg(Bytes(svg), 20, 20, "odd.svg").IsEmpty()) << head;
    }
    // Comments and declarations before the root are still fine.
    const std::string commented =
        "<?xml version=\"1.0\"?><!DOCTYPE svg><!-- a > b -->"
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20">)" +
        shape + "</svg>";
    EXPECT_EQ(ImageLoader::SvgNaturalSize(Bytes(commented)), Vector2(30, 20));
}

}  // namespace
}  // namespace engine
