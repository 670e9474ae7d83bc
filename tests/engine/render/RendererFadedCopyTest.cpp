// Large translucent fills and translucent pictures take the renderer's detours around the
// software back end's slow loops (a strip of opaque colour copied at the fill's alpha; unscaled
// copies and runs of glyphs blended by our own loop straight into the screen; the modulation done
// in a scratch picture first for the rest). The screen must come out as the straight-alpha blend
// would make it, within a step or two of rounding, inside clips and the screen's edges, mirrored
// where asked, and the textures involved must be left drawable as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlend.h"

namespace engine {
namespace {

using namespace testing_support;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Every pixel different, so that a shifted, mirrored or swapped channel shows.
Rgba8 BackgroundAt(int x, int y) {
    return {static_cast<uint8_t>(x * 255 / kWidth), static_cast<uint8_t>(y * 255 / kHeight),
            static_cast<uint8_t>((x + y) % 256), 255};
}

Rgba8 PictureAt(int x, int y) {
    return {static_cast<uint8_t>((x * 5) % 256), static_cast<uint8_t>(255 - (y * 3) % 256),
            static_cast<uint8_t>((x * y) % 256), static_cast<uint8_t>((x * 7 + y * 3) % 256)};
}

Rgba8 Blend(Rgba8 under, Rgba8 over, Color tint) {
    const float a = over.a / 255.0f * tint.a;
    auto mix = [a](int d, int s, float t) {
        return static_cast<uint8_t>(std::lround(s * t * a + d * (1.0f - a)));
    };
    return {mix(under.r, over.r, tint.r), mix(under.g, over.g, tint.g),
            mix(under.b, over.b, tint.b), 255};
}

class RendererFadedCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_TRUE(renderer);
        ImageData background(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                background.SetPixel(x, y, BackgroundAt(x, y));
            }
        }
        backgroundTexture = Texture::FromImage(*renderer, background, "background");
        ImageData picture(kPictureWidth, kPictureHeight);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                picture.SetPixel(x, y, PictureAt(x, y));
            }
        }
        pictureTexture = Texture::FromImage(*renderer, picture, "picture");
        ASSERT_TRUE(backgroundTexture && pictureTexture);
        ASSERT_FALSE(pictureTexture->IsOpaque());
    }

    void BeginOverBackground() {
        renderer->BeginFrame(Color::Black());
        renderer->DrawTexture(*backgroundTexture, {0, 0, kWidth, kHeight});
    }

    // The picture as the UI draws an image: one quad, `mirrored` swapping u, `upsideDown` v.
    void DrawQuad(const Rect& r, Color color, bool mirrored, bool upsideDown = false) {
        const float u0 = mirrored ? 1.0f : 0.0f;
        const float u1 = 1.0f - u0;
        const float v0 = upsideDown ? 1.0f : 0.0f;
        const float v1 = 1.0f - v0;
        const RenderVertex quad[4] = {{{r.x, r.y}, color, {u0, v0}},
                                      {{r.XMax(), r.y}, color, {u1, v0}},
                                      {{r.XMax(), r.YMax()}, color, {u1, v1}},
                                      {{r.x, r.YMax()}, color, {u0, v1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->DrawGeometry(pictureTexture.get(), quad, indices);
    }

    // The worst channel difference over the screen from `expected`, and where it is.
    template <class Expected>
    std::pair<int, std::string> WorstDifference(Expected expected) {
        return WorstDifferenceIn(renderer->ReadPixels({0, 0, kWidth, kHeight}), expected);
    }
    template <class Expected>
    static std::pair<int, std::string> WorstDifferenceIn(const ImageData& screen,
                                                         Expected expected) {
        int worst = 0;
        std::string where;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 want = expected(x, y);
                const Rgba8 got = screen.Pixel(x, y);
                const int d = std::max({std::abs(want.r - got.r), std::abs(want.g - got.g),
                                        std::abs(want.b - got.b), std::abs(want.a - got.a)});
                if (d > worst) {
                    worst = d;
                    where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        return {worst, where};
    }

    // `mesh` drawn over the background in a render target of the screen's size, where SDL's own
    // loops draw it: what the back end makes of it, to compare the screen's fast paths with.
    ImageData DrawnByTheBackEnd(RenderTarget& target, const Texture& texture,
                                std::span<const RenderVertex> vertices,
                                std::span<const int> indices) {
        renderer->SetRenderTarget(&target);
        backgroundTexture->SetBlendMode(BlendMode::None);
        renderer->DrawTexture(*backgroundTexture, {0, 0, kWidth, kHeight});
        backgroundTexture->SetBlendMode(BlendMode::Alpha);
        renderer->DrawGeometry(&texture, vertices, indices);
        ImageData drawn = renderer->ReadPixels({0, 0, kWidth, kHeight});
        renderer->SetRenderTarget(nullptr);
        return drawn;
    }

    static constexpr int kPictureWidth = 200;
    static constexpr int kPictureHeight = 150;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Texture> backgroundTexture;
    std::unique_ptr<Texture> pictureTexture;
};

TEST_F(RendererFadedCopyTest, AFadedPictureBlendsAsTheOneStepBlendWould) {
    for (const bool wide : {true, false}) {
        AllowWideBlend(wide);
        SCOPED_TRACE(wide ? "eight pixels a step where the processor can" : "four pixels a step");
        struct Case {
            std::string what;
            bool quad;  // DrawGeometry (the UI's image path) rather than DrawTexture
            bool mirrored;
            bool upsideDown;
            Color tint;
            bool clipped;
            Vector2 at{50, 40};
            int widen = 0;  // drawn this many pixels wider than the picture: a stretched copy
        };
        const Case cases[] = {
            {"copy at 40 %", false, false, false, {1, 1, 1, 0.4f}, false},
            {"quad at 75 %", true, false, false, {1, 1, 1, 0.75f}, false},
            {"mirrored quad at 40 %", true, true, false, {1, 1, 1, 0.4f}, false},
            {"mirrored quad at full alpha", true, true, false, Color::White(), false},
            {"upside-down quad at 40 %", true, false, true, {1, 1, 1, 0.4f}, false},
            {"mirrored, upside-down quad", true, true, true, {1, 1, 1, 0.5f}, false},
            {"tinted quad at 60 %", true, false, false, {1, 0.5f, 0.25f, 0.6f}, false},
            {"quad at 40 % under a clip", true, false, false, {1, 1, 1, 0.4f}, true},
            {"mirrored quad under a clip", true, true, false, {1, 1, 1, 0.7f}, true},
            {"partly off the screen", true, true, false, {1, 1, 1, 0.6f}, false, {-37, 210}},
            {"barely visible", true, false, false, {1, 1, 1, 1.0f / 255}, false},
            {"odd width stretched", true, false, false, {1, 1, 1, 0.5f}, false, {50, 40}, 3},
        };
        const Rect clip{100, 60, 80, 70};
        for (const Case& c : cases) {
            const Rect dest{c.at.x, c.at.y, float(kPictureWidth + c.widen), float(kPictureHeight)};
            BeginOverBackground();
            if (c.clipped) {
                renderer->PushClip(clip);
            }
            if (c.quad) {
                DrawQuad(dest, c.tint, c.mirrored, c.upsideDown);
            } else {
                renderer->DrawTexture(*pictureTexture, dest, c.tint);
            }
            if (c.clipped) {
                renderer->PopClip();
            }
            const auto [worst, where] = WorstDifference([&](int x, int y) {
                const Rect& shown = c.clipped ? clip : dest;
                if (x < shown.x || x >= shown.XMax() || y < shown.y || y >= shown.YMax()) {
                    return BackgroundAt(x, y);
                }
                if (c.widen > 0) {
                    return Rgba8{};  // checked below, by its edges only
                }
                const int px = static_cast<int>(x - dest.x);
                const int py = static_cast<int>(y - dest.y);
                const int u = c.mirrored ? kPictureWidth - 1 - px : px;
                const int v = c.upsideDown ? kPictureHeight - 1 - py : py;
                return Blend(BackgroundAt(x, y), PictureAt(u, v), c.tint);
            });
            if (c.widen == 0) {
                EXPECT_LE(worst, 3) << c.what << ": worst at " << where;
            } else {
                // A stretched copy is SDL's to draw; the screen outside it must be untouched.
                const ImageData screen = renderer->ReadPixels({0, 0, kWidth, kHeight});
                EXPECT_EQ(screen.Pixel(49, 100), BackgroundAt(49, 100)) << c.what;
                EXPECT_EQ(screen.Pixel(254, 100), BackgroundAt(254, 100)) << c.what;
                EXPECT_NE(screen.Pixel(252, 100), BackgroundAt(252, 100)) << c.what;
            }
        }
    }
    AllowWideBlend(true);
}

// Opaque art at a lowered alpha (a background cross-fading) blends with one alpha everywhere,
// whatever its missing alpha channel holds.
TEST_F(RendererFadedCopyTest, AnOpaquePictureFadesEvenly) {
    ImageData opaque(kPictureWidth, kPictureHeight);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            Rgba8 p = PictureAt(x, y);
            p.a = 255;
            opaque.SetPixel(x, y, p);
        }
    }
    const std::unique_ptr<Texture> texture = Texture::FromImage(*renderer, opaque, "opaque");
    ASSERT_TRUE(texture && texture->IsOpaque());
    const Rect dest{13, 27, kPictureWidth, kPictureHeight};
    for (const float alpha : {0.3f, 0.9f}) {
        BeginOverBackground();
        renderer->DrawTexture(*texture, dest, {1, 1, 1, alpha});
        const auto [worst, where] = WorstDifference([&](int x, int y) {
            if (x < dest.x || x >= dest.XMax() || y < dest.y || y >= dest.YMax()) {
                return BackgroundAt(x, y);
            }
            return Blend(BackgroundAt(x, y),
                         opaque.Pixel(x - static_cast<int>(dest.x), y - static_cast<int>(dest.y)),
                         {1, 1, 1, alpha});
        });
        EXPECT_LE(worst, 3) << "alpha " << alpha << ": worst at " << where;
    }
}

// A run of glyph-sized quads (unscaled, at fractional positions, each its own colour) is
// blended by our own loop onto the screen, each quad's texels copied one to one onto the pixels
// of its position rounded down - the pixels SDL's rasteriser covers with the same mesh (drawn
// into a render target, the mesh goes through it).
TEST_F(RendererFadedCopyTest, ARunOfUnscaledQuadsLandsWhereTheRasteriserPutsIt) {
    struct Quad {
        Rect rect;
        Vector2 texel;  // the picture's pixel at the quad's top-left corner
        Color color;
    };
    const Quad quads[] = {
        {{10.3f, 20.7f, 40, 30}, {0, 0}, Color::White()},
        {{60.6f, 20.2f, 50, 60}, {40, 30}, {1, 0.5f, 0.2f, 0.8f}},
        {{130.9f, 90.5f, 25, 25}, {100, 100}, {0, 1, 1, 0.5f}},
        {{380.2f, 280.99f, 40, 40}, {0, 0}, {1, 1, 0, 1}},  // over the screen's corner
    };
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    for (const Quad& q : quads) {
        const Rect& r = q.rect;
        const Rect uv{q.texel.x / kPictureWidth, q.texel.y / kPictureHeight,
                      r.width / kPictureWidth, r.height / kPictureHeight};
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{r.x, r.y}, q.color, {uv.x, uv.y}});
        vertices.push_back({{r.XMax(), r.y}, q.color, {uv.XMax(), uv.y}});
        vertices.push_back({{r.XMax(), r.YMax()}, q.color, {uv.XMax(), uv.YMax()}});
        vertices.push_back({{r.x, r.YMax()}, q.color, {uv.x, uv.YMax()}});
        for (const int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(first + k);
        }
    }
    BeginOverBackground();
    renderer->DrawGeometry(pictureTexture.get(), vertices, indices);
    const ImageData onScreen = renderer->ReadPixels({0, 0, kWidth, kHeight});
    const auto [worst, where] = WorstDifference([&](int x, int y) {
        for (const Quad& q : quads) {
            const int px = x - static_cast<int>(std::floor(q.rect.x));
            const int py = y - static_cast<int>(std::floor(q.rect.y));
            if (px >= 0 && px < q.rect.width && py >= 0 && py < q.rect.height) {
                return Blend(
                    BackgroundAt(x, y),
                    PictureAt(px + static_cast<int>(q.texel.x), py + static_cast<int>(q.texel.y)),
                    q.color);
            }
        }
        return BackgroundAt(x, y);
    });
    EXPECT_LE(worst, 3) << "worst at " << where;

    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(*renderer, kWidth, kHeight);
    ASSERT_TRUE(target);
    const ImageData rasterised = DrawnByTheBackEnd(*target, *pictureTexture, vertices, indices);
    // The pixels each quad changed, as a box: the same top-left corner in both. (The
    // rasteriser's far edges may fall a pixel short: it covers 59 rows of a 60-row quad from
    // y = 20.2; ours are the quad's size exactly, checked above.)
    for (const Quad& q : quads) {
        auto changedBox = [&](const ImageData& image) {
            SDL_Rect box{kWidth, kHeight, -1, -1};  // x0, y0, x1, y1
            const int left = static_cast<int>(q.rect.x) - 2;
            const int top = static_cast<int>(q.rect.y) - 2;
            const int right = std::min(kWidth, left + 4 + static_cast<int>(q.rect.width));
            const int bottom = std::min(kHeight, top + 4 + static_cast<int>(q.rect.height));
            for (int y = std::max(0, top); y < bottom; ++y) {
                for (int x = std::max(0, left); x < right; ++x) {
                    if (!(image.Pixel(x, y) == BackgroundAt(x, y))) {
                        box = {std::min(box.x, x), std::min(box.y, y), std::max(box.w, x),
                               std::max(box.h, y)};
                    }
                }
            }
            return box;
        };
        const SDL_Rect ours = changedBox(onScreen);
        const SDL_Rect theirs = changedBox(rasterised);
        EXPECT_EQ(ours.x, theirs.x) << "quad at " << q.rect.x << ", " << q.rect.y;
        EXPECT_EQ(ours.y, theirs.y) << "quad at " << q.rect.x << ", " << q.rect.y;
        EXPECT_LE(std::abs(ours.w - theirs.w), 1) << "quad at " << q.rect.x << ", " << q.rect.y;
        EXPECT_LE(std::abs(ours.h - theirs.h), 1) << "quad at " << q.rect.x << ", " << q.rect.y;
    }
}

// A stretched translucent copy is stretched into a scratch by SDL and blended from there by our
// own loop; the same copy drawn into a render target is SDL's own stretch-and-blend. Both must
// agree, filtered or not, mirrored or not, also over the screen's edge - on a smooth picture,
// where sampling a neighbouring texel changes a colour by a step or two only.
TEST_F(RendererFadedCopyTest, AStretchedCopyMatchesTheBackEndsOwn) {
    ImageData smooth(100, 80);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            smooth.SetPixel(x, y,
                            {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 3), 128,
                             static_cast<uint8_t>(55 + x + y)});
        }
    }
    const std::unique_ptr<Texture> texture = Texture::FromImage(*renderer, smooth, "smooth");
    ASSERT_TRUE(texture);
    struct Case {
        std::string what;
        Rect dest;
        bool filtered;
        bool mirrored;
    };
    const Case cases[] = {
        {"enlarged", {30, 20, 170, 130}, false, false},
        {"enlarged, filtered", {30, 20, 170, 130}, true, false},
        {"shrunk, mirrored", {200, 150, 61, 47}, false, true},
        {"over the edge, filtered", {340, 250, 150, 120}, true, false},
    };
    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(*renderer, kWidth, kHeight);
    ASSERT_TRUE(target);
    for (const Case& c : cases) {
        texture->SetSmoothScaling(c.filtered);
        const RenderVertex quad[4] = {
            {{c.dest.x, c.dest.y}, {1, 1, 1, 0.6f}, {c.mirrored ? 1.0f : 0.0f, 0}},
            {{c.dest.XMax(), c.dest.y}, {1, 1, 1, 0.6f}, {c.mirrored ? 0.0f : 1.0f, 0}},
            {{c.dest.XMax(), c.dest.YMax()}, {1, 1, 1, 0.6f}, {c.mirrored ? 0.0f : 1.0f, 1}},
            {{c.dest.x, c.dest.YMax()}, {1, 1, 1, 0.6f}, {c.mirrored ? 1.0f : 0.0f, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        BeginOverBackground();
        renderer->DrawGeometry(texture.get(), quad, indices);
        const ImageData onScreen = renderer->ReadPixels({0, 0, kWidth, kHeight});

        const ImageData backEnd = DrawnByTheBackEnd(*target, *texture, quad, indices);
        const auto [worst, where] =
            WorstDifferenceIn(onScreen, [&](int x, int y) { return backEnd.Pixel(x, y); });
        EXPECT_LE(worst, 8) << c.what << ": worst at " << where;
    }
}

// The detour sets and restores the picture's blending and modulation and the screen's clip: a
// later draw of the same picture at full alpha, and a later clipped fill, are as without it.
TEST_F(RendererFadedCopyTest, AFadedCopyLeavesThePictureAndTheClipAsTheyWere) {
    BeginOverBackground();
    renderer->PushClip({0, 0, 300, 300});
    DrawQuad({0, 0, kPictureWidth, kPictureHeight}, {1, 1, 1, 0.3f}, false);
    DrawQuad({0, 0, kPictureWidth, kPictureHeight}, Color::White(), false);
    renderer->FillRect({250, 0, 150, 300}, {0, 0, 1, 1});
    renderer->PopClip();
    const auto [worst, where] = WorstDifference([&](int x, int y) {
        if (x >= 250 && x < 300) {
            return Rgba8{0, 0, 255, 255};
        }
        if (x >= kPictureWidth || y >= kPictureHeight) {
            return BackgroundAt(x, y);
        }
        const Rgba8 faded = Blend(BackgroundAt(x, y), PictureAt(x, y), {1, 1, 1, 0.3f});
        return Blend(faded, PictureAt(x, y), Color::White());
    });
    EXPECT_LE(worst, 4) << "worst at " << where;
}

TEST_F(RendererFadedCopyTest, ALargeTranslucentFillBlendsItsRectangleOnly) {
    struct Case {
        std::string what;
        Rect rect;
        Color color;
        bool clipped;
    };
    const Case cases[] = {
        {"whole screen, half black", {0, 0, kWidth, kHeight}, {0, 0, 0, 0.5f}, false},
        {"part, fractional edges", {10.4f, 20.6f, 300, 200}, {1, 0.5f, 0, 0.3f}, false},
        {"larger than the screen", {-50, -50, 600, 500}, {0.2f, 0.4f, 0.6f, 0.8f}, false},
        {"under a clip", {0, 0, kWidth, kHeight}, {1, 1, 1, 0.5f}, true},
        {"opaque", {30, 30, 200, 200}, {0, 1, 0, 1}, false},
    };
    const Rect clip{120, 80, 150, 100};
    for (const Case& c : cases) {
        BeginOverBackground();
        if (c.clipped) {
            renderer->PushClip(clip);
        }
        renderer->FillRect(c.rect, c.color);
        if (c.clipped) {
            renderer->PopClip();
        }
        // Pixels whose centres lie inside the rectangle (and the clip) are covered.
        const float x0 = std::max(c.rect.x, c.clipped ? clip.x : 0.0f);
        const float y0 = std::max(c.rect.y, c.clipped ? clip.y : 0.0f);
        const float x1 = std::min(c.rect.XMax(), c.clipped ? clip.XMax() : float(kWidth));
        const float y1 = std::min(c.rect.YMax(), c.clipped ? clip.YMax() : float(kHeight));
        const Rgba8 fill{static_cast<uint8_t>(std::lround(c.color.r * 255)),
                         static_cast<uint8_t>(std::lround(c.color.g * 255)),
                         static_cast<uint8_t>(std::lround(c.color.b * 255)), 255};
        const auto [worst, where] = WorstDifference([&](int x, int y) {
            const bool inside = x + 0.5f > x0 && x + 0.5f < x1 && y + 0.5f > y0 && y + 0.5f < y1;
            return inside ? Blend(BackgroundAt(x, y), fill, {1, 1, 1, c.color.a})
                          : BackgroundAt(x, y);
        });
        EXPECT_LE(worst, 3) << c.what << ": worst at " << where;
    }
}

// The row is made again when the colour changes: two fills of different colours in a frame
// each show their own.
TEST_F(RendererFadedCopyTest, FillsOfDifferentColoursInOneFrameEachShowTheirOwn) {
    BeginOverBackground();
    renderer->FillRect({0, 0, 200, kHeight}, {1, 0, 0, 0.5f});
    renderer->FillRect({200, 0, 200, kHeight}, {0, 0, 1, 0.5f});
    const auto [worst, where] = WorstDifference([&](int x, int y) {
        const Rgba8 fill = x < 200 ? kRed : kBlue;
        return Blend(BackgroundAt(x, y), fill, {1, 1, 1, 0.5f});
    });
    EXPECT_LE(worst, 3) << "worst at " << where;
}

// Uploading new pixels into a picture drawn mirrored must show them mirrored on the next draw,
// not the old ones: nothing made from the earlier pixels may be kept.
TEST_F(RendererFadedCopyTest, AMirroredPictureFollowsANewUpload) {
    const Rect dest{50, 40, kPictureWidth, kPictureHeight};
    BeginOverBackground();
    DrawQuad(dest, Color::White(), true);
    ImageData replaced = SolidImage(kPictureWidth, kPictureHeight, {0, 0, 0, 0});
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth / 2; ++x) {
            replaced.SetPixel(x, y, {255, 255, 0, 200});  // the left half only
        }
    }
    ASSERT_TRUE(pictureTexture->Upload(replaced));
    BeginOverBackground();
    DrawQuad(dest, Color::White(), true);
    const auto [worst, where] = WorstDifference([&](int x, int y) {
        const int px = static_cast<int>(x - dest.x);
        const bool inside = px >= 0 && px < kPictureWidth && y >= dest.y && y < dest.YMax();
        if (!inside) {
            return BackgroundAt(x, y);
        }
        return Blend(BackgroundAt(x, y), replaced.Pixel(kPictureWidth - 1 - px, 0), Color::White());
    });
    EXPECT_LE(worst, 3) << "worst at " << where;
}

}  // namespace
}  // namespace engine
