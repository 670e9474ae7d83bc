// Nothing is told by colour alone: the pictures that mark a won scene against a favourite one, and
// a right ending against a wrong one, must stay apart for a player who sees no colour or sees it
// differently. Each pair is drawn, passed through greyscale and the three dichromacy simulations
// (Machado, Oliveira and Fernandes 2009, full severity, in linear light), and compared by the
// lightness each pixel keeps: two pictures are apart when enough of their area differs clearly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestScene.h"

namespace Vendra::UI {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;
};

const Vision kVisions[] = {
    {"full colour", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"greyscale",
     {{{0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

float Linear(uint8_t c) {
    const float v = static_cast<float>(c) / 255.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Lightness (CIE L*, 0..100) of each pixel as `vision` sees it, over a white page.
std::vector<float> Lightness(const engine::ImageData& image, const Vision& vision) {
    std::vector<float> out;
    out.reserve(static_cast<size_t>(image.Width() * image.Height()));
    for (int i = 0; i < image.Width() * image.Height(); ++i) {
        const uint8_t* p = image.Data() + static_cast<size_t>(i) * 4;
        const float alpha = static_cast<float>(p[3]) / 255.0f;
        std::array<float, 3> rgb{};
        for (int c = 0; c < 3; ++c) {
            rgb[c] = Linear(p[c]) * alpha + (1.0f - alpha);
        }
        std::array<float, 3> seen{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                seen[r] += vision.matrix[r][c] * rgb[c];
            }
            seen[r] = std::clamp(seen[r], 0.0f, 1.0f);
        }
        const float y = 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
        out.push_back(y > 0.008856f ? 116.0f * std::cbrt(y) - 16.0f : 903.3f * y);
    }
    return out;
}

// The share of the picture whose lightness differs by more than 15 L* between the two.
float ApartShare(const engine::ImageData& a, const engine::ImageData& b, const Vision& vision) {
    const std::vector<float> la = Lightness(a, vision);
    const std::vector<float> lb = Lightness(b, vision);
    size_t differing = 0;
    for (size_t i = 0; i < la.size(); ++i) {
        differing += std::abs(la[i] - lb[i]) > 15.0f ? 1 : 0;
    }
    return static_cast<float>(differing) / static_cast<float>(la.size());
}

std::vector<uint8_t> ArtBytes(const std::string& picture) {
    std::ifstream file(std::string(KQ_SOURCE_DIR) + "/assets/art/ui/" + picture, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

engine::ImageData Draw(const std::string& picture) {
    return engine::ImageLoader::LoadSvg(ArtBytes(picture), 160, 160, picture);
}

// The same picture with every colour replaced by the grey of its lightness: the same shapes,
// told from the original by colour alone.
engine::ImageData Greyed(engine::ImageData image) {
    uint8_t* p = image.Data();
    for (int i = 0; i < image.Width() * image.Height(); ++i, p += 4) {
        const float y = 0.2126f * Linear(p[0]) + 0.7152f * Linear(p[1]) + 0.0722f * Linear(p[2]);
        const float encoded =
            y <= 0.0031308f ? 12.92f * y : 1.055f * std::pow(y, 1 / 2.4f) - 0.055f;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(encoded * 255.0f));
    }
    return image;
}

// Apart: 3 % of the picture (about a third of a badge's glyph) keeps a clearly different lightness.
// Badges told apart by their colours alone score under 1 % (below, and the old cream check on the
// yellow medal scored 0.3 %).
constexpr float kApart = 0.03f;

TEST(ColourAloneTest, BadgesAndEndingsStayApartInEveryVision) {
    const struct {
        const char* what;
        const char* first;
        const char* second;
    } pairs[] = {
        {"won and favourite badges", "badge_success.svg", "badge_favourite.svg"},
        {"right and wrong ending", "icon_favourite.svg", "icon_restart.svg"},
    };
    for (const auto& pair : pairs) {
        const engine::ImageData a = Draw(pair.first);
        const engine::ImageData b = Draw(pair.second);
        ASSERT_FALSE(a.IsEmpty()) << pair.first;
        ASSERT_FALSE(b.IsEmpty()) << pair.second;
        for (const Vision& vision : kVisions) {
            const float share = ApartShare(a, b, vision);
            std::printf("%-26s %-13s %5.1f%% apart\n", pair.what, vision.name, share * 100.0f);
            EXPECT_GE(share, kApart) << pair.what << " through " << vision.name;
        }
    }
}

// The keyboard focus: the game's round button drawn with and without the focus ring, on a light
// page and on a dark scene, stays apart in every vision (the ring's dark outline carries it where
// its bright band is as light as the page).
TEST(ColourAloneTest, TheFocusedControlStaysApartFromAnUnfocusedOneInEveryVision) {
    constexpr int kSize = 240;
    constexpr float kButton = 130.0f;
    const engine::Color pages[] = {{0.98f, 0.95f, 0.90f, 1.0f}, {0.24f, 0.18f, 0.23f, 1.0f}};
    engine::Sprite sprite("button", ArtBytes("button.svg"), {72, 60, 72, 76});
    for (const engine::Color& page : pages) {
        engine::Canvas::SetScreenSize({kSize, kSize});
        std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(kSize, kSize);
        ASSERT_NE(renderer, nullptr);
        engine::testing::UiTestScene scene;
        const float at = (kSize - kButton) / 2;
        engine::Node& node = engine::testing::UiTestScene::Box(*scene.canvasNode, "Button", at, at,
                                                               kButton, kButton);
        auto& image = node.AddComponent<engine::Image>();
        image.SetSprite(engine::Ref<engine::Sprite>(&sprite));
        image.SetImageType(engine::ImageType::Sliced);
        auto& button = node.AddComponent<engine::Button>();
        scene.Layout();
        const auto draw = [&](const engine::Selectable* focused) {
            engine::CanvasRenderer pass;
            renderer->BeginFrame(page);
            pass.Draw(scene.world, *renderer, focused);
            renderer->EndFrame();
            return renderer->ReadPixels({at - 20, at - 20, kButton + 40, kButton + 40});
        };
        const engine::ImageData plain = draw(nullptr);
        const engine::ImageData focused = draw(&button);
        for (const Vision& vision : kVisions) {
            const float share = ApartShare(plain, focused, vision);
            std::printf("focus on page %.2f  %-13s %5.1f%% apart\n", page.r, vision.name,
                        share * 100.0f);
            EXPECT_GE(share, kApart) << "page " << page.r << " through " << vision.name;
        }
    }
    engine::Canvas::SetScreenSize({1920, 1080});
}

// The measure itself: a badge and its grey twin differ by colour alone, and the measure, which
// looks at lightness only, does not count them apart.
TEST(ColourAloneTest, ADifferenceOfColourAloneDoesNotCount) {
    const engine::ImageData badge = Draw("badge_success.svg");
    EXPECT_LT(ApartShare(badge, Greyed(badge), kVisions[0]), 0.01f);
    EXPECT_LT(ApartShare(badge, Greyed(badge), kVisions[1]), 0.01f);
}

}  // namespace
}  // namespace Vendra::UI
