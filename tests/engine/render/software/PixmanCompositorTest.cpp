// A rotated picture is composed with filtering and antialiased edges (partly covered pixels along
// every slanted edge, the picture the right way round inside); an upright one keeps its exact
// copy; and only meshes that really are affine quads are taken from SDL's rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/software/AffineQuad.h"

namespace engine {
namespace {

using namespace testing_support;

constexpr int kSide = 40;
constexpr float kCentre = 60.0f;
constexpr float kAngle = 0.5235988f;  // 30 degrees

// A quad of the whole picture, `kSide` wide, turned by `angle` about the screen's middle.
struct TurnedSquare {
    RenderVertex vertices[4];
    int indices[6] = {0, 1, 2, 0, 2, 3};

    TurnedSquare(float angle, Color color) {
        const float half = kSide / 2.0f;
        const Vector2 offsets[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            vertices[i] = {Place(offsets[i], angle), color, uvs[i]};
        }
    }
    static Vector2 Place(Vector2 offset, float angle) {
        const float c = std::cos(angle), s = std::sin(angle);
        return {kCentre + c * offset.x - s * offset.y, kCentre + s * offset.x + c * offset.y};
    }
};

// Red top half, green bottom half: never flat, no blue, so coverage over a blue screen is
// 1 - blue / 255 and which half lands where shows the picture's orientation.
ImageData Halves() {
    ImageData image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            image.SetPixel(x, y, y < kSide / 2 ? kRed : kGreen);
        }
    }
    return image;
}

class PixmanCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(120, 120);
        ASSERT_TRUE(renderer);
    }
    ImageData Draw(const Texture& texture, const TurnedSquare& square) {
        renderer->BeginFrame(Color(0, 0, 1));
        renderer->DrawGeometry(&texture, square.vertices, square.indices);
        renderer->EndFrame();
        return renderer->ReadPixels(Rect(0, 0, 120, 120));
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(PixmanCompositorTest, TurnedOpaquePictureHasSoftEdgesAndKeepsItsArea) {
    struct Case {
        std::string what;
        ImageData picture;
        Rgba8 top;     // inside the picture's top half
        Rgba8 bottom;  // inside its bottom half
    };
    const Case cases[] = {{"a picture", Halves(), kRed, kGreen},
                          {"a flat picture", SolidImage(kSide, kSide, kRed), kRed, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = Texture::FromImage(*renderer, c.picture, c.what);
        ASSERT_TRUE(texture);
        const ImageData shot = Draw(*texture, TurnedSquare(kAngle, Color::White()));
        double area = 0.0;
        int softEdgePixels = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const Rgba8 p = shot.Pixel(x, y);
                const double coverage = 1.0 - p.b / 255.0;
                area += coverage;
                // The pixel's centre in the square's own frame.
                const float dx = x + 0.5f - kCentre, dy = y + 0.5f - kCentre;
                const float u = std::cos(kAngle) * dx + std::sin(kAngle) * dy;
                const float v = -std::sin(kAngle) * dx + std::cos(kAngle) * dy;
                const float along = std::min(std::abs(u), std::abs(v));
                const float outside = std::max(std::abs(u), std::abs(v)) - kSide / 2.0f;
                if (outside > 1.0f) {
                    ASSERT_EQ(p, kBlue) << "outside at " << x << ", " << y;
                } else if (outside < -1.0f) {
                    ASSERT_EQ(p.b, 0) << "inside at " << x << ", " << y;
                } else if (std::abs(outside) < 0.2f && along < kSide / 2.0f - 2.0f) {
                    EXPECT_GT(coverage, 0.15) << "edge at " << x << ", " << y;
                    EXPECT_LT(coverage, 0.85) << "edge at " << x << ", " << y;
                    ++softEdgePixels;
                }
            }
        }
        EXPECT_GT(softEdgePixels, 20);
        EXPECT_NEAR(area, kSide * kSide, kSide * kSide * 0.01);
        const Vector2 top = TurnedSquare::Place({0, -kSide / 4.0f}, kAngle);
        const Vector2 bottom = TurnedSquare::Place({0, kSide / 4.0f}, kAngle);
        EXPECT_EQ(shot.Pixel(int(top.x), int(top.y)), c.top);
        EXPECT_EQ(shot.Pixel(int(bottom.x), int(bottom.y)), c.bottom);
    }
}

TEST_F(PixmanCompositorTest, TurnedPictureTakesItsTint) {
    auto texture = Texture::FromImage(*renderer, Halves(), "halves");
    ASSERT_TRUE(texture);
    const ImageData shot = Draw(*texture, TurnedSquare(kAngle, {1, 1, 1, 0.5f}));
    const Vector2 top = TurnedSquare::Place({0, -kSide / 4.0f}, kAngle);
    EXPECT_TRUE(Near(shot.Pixel(int(top.x), int(top.y)), {128, 0, 127, 255}, 1))
        << shot.Pixel(int(top.x), int(top.y));
}

TEST_F(PixmanCompositorTest, PictureTurnedAndZoomedFarPastTheScreenCoversIt) {
    auto texture = Texture::FromImage(*renderer, SolidImage(kSide, kSide, kRed), "red");
    ASSERT_TRUE(texture);
    TurnedSquare square(kAngle, Color::White());
    for (RenderVertex& v : square.vertices) {
        v.position = (v.position - Vector2(kCentre, kCentre)) * 2000.0f + Vector2(kCentre, kCentre);
    }
    const ImageData shot = Draw(*texture, square);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            ASSERT_EQ(shot.Pixel(x, y), kRed) << x << ", " << y;
        }
    }
}

TEST_F(PixmanCompositorTest, UprightPictureIsCopiedPixelForPixel) {
    const ImageData picture = Halves();
    auto texture = Texture::FromImage(*renderer, picture, "halves");
    ASSERT_TRUE(texture);
    const ImageData shot = Draw(*texture, TurnedSquare(0.0f, Color::White()));
    const int origin = static_cast<int>(kCentre) - kSide / 2;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 120; ++x) {
            const bool inside =
                x >= origin && x < origin + kSide && y >= origin && y < origin + kSide;
            ASSERT_EQ(shot.Pixel(x, y), inside ? picture.Pixel(x - origin, y - origin) : kBlue)
                << x << ", " << y;
        }
    }
}

TEST(AffineQuadTest, FindsOnlyParallelogramsOfWholeTexels) {
    const Color white = Color::White();
    const auto quad = [&](Vector2 c3, Vector2 uvMax, Color lastColor) {
        return std::array<RenderVertex, 4>{
            RenderVertex{{10, 0}, white, {0, 0}}, RenderVertex{{20, 10}, white, {uvMax.x, 0}},
            RenderVertex{{10, 20}, white, uvMax}, RenderVertex{c3, lastColor, {0, uvMax.y}}};
    };
    const int twoTriangles[6] = {0, 1, 2, 0, 2, 3};
    const int oneTriangleTwice[6] = {0, 1, 2, 0, 1, 2};
    struct Case {
        std::string what;
        std::array<RenderVertex, 4> vertices;
        const int* indices;
        bool found;
    };
    const Case cases[] = {
        {"a square turned 45 degrees", quad({0, 10}, {1, 1}, white), twoTriangles, true},
        {"a corner off the parallelogram", quad({1, 10}, {1, 1}, white), twoTriangles, false},
        {"corners of two colours", quad({0, 10}, {1, 1}, {1, 0, 0, 1}), twoTriangles, false},
        {"texture coordinates between texels", quad({0, 10}, {0.55f, 1}, white), twoTriangles,
         false},
        {"one triangle twice", quad({0, 10}, {1, 1}, white), oneTriangleTwice, false},
    };
    for (const Case& c : cases) {
        const auto found = software::AffineQuad::Find(c.vertices, std::span(c.indices, 6), 10, 10);
        EXPECT_EQ(found.has_value(), c.found) << c.what;
    }
    // Mirrored: the picture's top-left texel corner lands on the right.
    const std::array<RenderVertex, 4> mirrored{
        RenderVertex{{0, 0}, white, {1, 0}}, RenderVertex{{10, 0}, white, {0, 0}},
        RenderVertex{{10, 10}, white, {0, 1}}, RenderVertex{{0, 10}, white, {1, 1}}};
    const auto found = software::AffineQuad::Find(mirrored, twoTriangles, 10, 10);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->corners[0], Vector2(10, 0));
}

}  // namespace
}  // namespace engine
