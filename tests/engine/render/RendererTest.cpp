#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using namespace testing_support;

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(200, 100);
        ASSERT_TRUE(renderer);
    }

    Rgba8 PixelAt(int x, int y) { return renderer->ReadPixels(Rect(x, y, 1, 1)).Pixel(0, 0); }

    std::unique_ptr<Texture> SolidTexture(Rgba8 color, int size = 8) {
        return Texture::FromImage(*renderer, SolidImage(size, size, color), "solid");
    }

    // Left half black, right half white, split at x = 100.
    void DrawSharpEdge() {
        renderer->BeginFrame(Color::Black());
        renderer->FillRect({100, 0, 100, 100}, Color::White());
    }

    std::unique_ptr<Renderer> renderer;
};

struct Probe {
    int x;
    int y;
    bool inside;
};

// A red quad at x 10..40, y 20..50 on blue, drawn three ways; probes just inside and just outside
// every edge catch off-by-one and y-flip mistakes.
TEST_F(RendererTest, QuadLandsExactlyWhereAsked) {
    const Probe probes[] = {{10, 20, true},  {39, 20, true},  {10, 49, true},  {39, 49, true},
                            {25, 35, true},  {9, 35, false},  {40, 35, false}, {25, 19, false},
                            {25, 50, false}, {150, 80, false}};
    auto red = SolidTexture(kRed);
    ASSERT_TRUE(red);
    const RenderVertex quad[4] = {{{10, 20}, Color(1, 0, 0), {}},
                                  {{40, 20}, Color(1, 0, 0), {}},
                                  {{40, 50}, Color(1, 0, 0), {}},
                                  {{10, 50}, Color(1, 0, 0), {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"DrawGeometry", [&] { renderer->DrawGeometry(nullptr, quad, indices); }},
        {"FillRect",
         [&] {
             renderer->FillRect({10, 20, 30, 30}, Color(1, 0, 0));
         }},
        {"DrawTexture",
         [&] {
             renderer->DrawTexture(*red, {10, 20, 30, 30});
         }},
    };
    for (const auto& [name, draw] : ways) {
        renderer->BeginFrame(Color(0, 0, 1));
        draw();
        renderer->EndFrame();
        const ImageData frame = renderer->ReadPixels({0, 0, 200, 100});
        ASSERT_EQ(frame.Width(), 200);
        for (const Probe& p : probes) {
            EXPECT_EQ(frame.Pixel(p.x, p.y), p.inside ? kRed : kBlue)
                << name << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(RendererTest, TextureColourAndAlphaModulate) {
    auto white = SolidTexture(kWhite);
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(*white, {0, 0, 50, 50}, Color(0, 1, 0));
    renderer->DrawTexture(*white, {50, 0, 50, 50}, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Near(PixelAt(25, 25), kGreen, 1));
    EXPECT_TRUE(Near(PixelAt(75, 25), {128, 128, 128, 255}, 2)) << PixelAt(75, 25);
}

// Nested clips intersect; popping restores the outer clip; an empty intersection draws nothing.
TEST_F(RendererTest, NestedClipsIntersectAndPopRestores) {
    struct Step {
        const char* what;
        std::function<void()> setUp;
        Probe probes[4];
    };
    const Step steps[] = {
        {"one clip",
         [&] {
             renderer->PushClip({20, 20, 60, 60});
         },
         {{20, 20, true}, {79, 79, true}, {19, 50, false}, {80, 50, false}}},
        {"nested",
         [&] {
             renderer->PushClip({20, 20, 60, 60});
             renderer->PushClip({50, 0, 100, 40});
         },
         {{50, 20, true}, {79, 39, true}, {49, 30, false}, {60, 40, false}}},
        {"popped",
         [&] {
             renderer->PushClip({20, 20, 60, 60});
             renderer->PushClip({50, 0, 100, 40});
             renderer->PopClip();
         },
         {{20, 20, true}, {30, 70, true}, {19, 50, false}, {90, 10, false}}},
        {"disjoint",
         [&] {
             renderer->PushClip({0, 0, 10, 10});
             renderer->PushClip({50, 50, 10, 10});
         },
         {{5, 5, false}, {55, 55, false}, {100, 50, false}, {0, 0, false}}},
    };
    for (const Step& step : steps) {
        renderer->BeginFrame(Color(0, 0, 1));
        step.setUp();
        renderer->FillRect({-50, -50, 400, 300}, Color(1, 0, 0));
        for (const Probe& p : step.probes) {
            EXPECT_EQ(PixelAt(p.x, p.y), p.inside ? kRed : kBlue)
                << step.what << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(RendererTest, ClipsBelongToTheirTarget) {
    auto target = RenderTarget::Create(*renderer, 50, 50);
    ASSERT_TRUE(target);
    renderer->BeginFrame(Color(0, 0, 1));
    renderer->PushClip({0, 0, 10, 10});
    renderer->SetRenderTarget(target.get());
    EXPECT_EQ(renderer->ClipDepth(), 0u);
    EXPECT_EQ(renderer->TargetSize(), Vector2(50, 50));
    renderer->FillRect({0, 0, 50, 50}, Color(0, 1, 0));
    EXPECT_EQ(PixelAt(40, 40), kGreen) << "the screen's clip leaked into the target";
    renderer->SetRenderTarget(nullptr);
    EXPECT_EQ(renderer->ClipDepth(), 1u);
    renderer->FillRect({0, 0, 200, 100}, Color(1, 0, 0));
    EXPECT_EQ(PixelAt(5, 5), kRed);
    EXPECT_EQ(PixelAt(40, 40), kBlue) << "the screen's clip was lost";
}

TEST_F(RendererTest, RenderTargetIsDrawnIntoAndReadBack) {
    auto target = RenderTarget::Create(*renderer, 64, 32);
    ASSERT_TRUE(target);
    renderer->BeginFrame(Color::Black());
    renderer->SetRenderTarget(target.get());
    EXPECT_EQ(PixelAt(10, 10), (Rgba8{0, 0, 0, 0})) << "a new target starts transparent";
    renderer->FillRect({32, 0, 32, 32}, Color(1, 0, 0));
    const ImageData back = renderer->ReadPixels({0, 0, 64, 32});
    ASSERT_EQ(back.Width(), 64);
    ASSERT_EQ(back.Height(), 32);
    EXPECT_EQ(back.Pixel(40, 10), kRed);
    EXPECT_EQ(back.Pixel(10, 10).a, 0);
    renderer->SetRenderTarget(nullptr);
    EXPECT_EQ(PixelAt(40, 10), kBlack) << "drawing into the target touched the screen";

    // The target's picture can be drawn like any texture.
    renderer->DrawTexture(target->GetTexture(), {0, 0, 64, 32});
    EXPECT_EQ(PixelAt(40, 10), kRed);
}

TEST_F(RendererTest, ReadPixelsClipsToTheTarget) {
    renderer->BeginFrame(Color(0, 0, 1));
    EXPECT_EQ(renderer->ReadPixels({190, 90, 50, 50}).Width(), 10);
    EXPECT_EQ(renderer->ReadPixels({190, 90, 50, 50}).Height(), 10);
    EXPECT_TRUE(renderer->ReadPixels({300, 0, 10, 10}).IsEmpty());
    EXPECT_TRUE(renderer->ReadPixels({0, 0, -5, 10}).IsEmpty());
}

TEST_F(RendererTest, DestroyedCurrentTargetFallsBackToTheScreen) {
    renderer->BeginFrame(Color(0, 0, 1));
    auto target = RenderTarget::Create(*renderer, 20, 20);
    renderer->SetRenderTarget(target.get());
    target.reset();
    renderer->FillRect({0, 0, 10, 10}, Color(1, 0, 0));
    EXPECT_EQ(renderer->TargetSize(), Vector2(200, 100));
    EXPECT_EQ(PixelAt(5, 5), kRed);
}

TEST_F(RendererTest, BadMeshesAndForeignTexturesDrawNothing) {
    ScopedLogCapture log;
    auto other = Renderer::CreateHeadless(10, 10);
    auto foreign = Texture::FromImage(*other, SolidImage(4, 4, kRed));
    const RenderVertex vertices[3] = {{{0, 0}, Color(1, 0, 0), {}},
                                      {{100, 0}, Color(1, 0, 0), {}},
                                      {{0, 100}, Color(1, 0, 0), {}}};
    const int outOfRange[3] = {0, 1, 3};
    const int negative[3] = {0, -1, 2};
    renderer->BeginFrame(Color(0, 0, 1));
    renderer->DrawGeometry(nullptr, vertices, outOfRange);
    renderer->DrawGeometry(nullptr, vertices, negative);
    renderer->DrawTexture(*foreign, {0, 0, 100, 100});
    renderer->PopClip();
    EXPECT_EQ(PixelAt(5, 5), kBlue);
    EXPECT_TRUE(log.Contains("mesh index is out of range"));
    EXPECT_TRUE(log.Contains("does not belong to this renderer"));
    EXPECT_TRUE(log.Contains("PopClip without a matching PushClip"));
}

TEST_F(RendererTest, TexturesOutlivingTheirRendererAreInert) {
    auto texture = SolidTexture(kRed);
    renderer.reset();
    EXPECT_EQ(texture->Handle(), nullptr);
    // Destroying it now must not free what SDL already freed (ASan would catch it).
    texture.reset();
}

TEST(RendererCreateTest, RefusesUnusableScreenSizes) {
    ScopedLogCapture log;
    EXPECT_FALSE(Renderer::CreateHeadless(0, 100));
    EXPECT_FALSE(Renderer::CreateHeadless(100, -1));
    EXPECT_TRUE(log.Contains("is not usable"));
}

// ---- Blur ------------------------------------------------------------------------------------

TEST_F(RendererTest, BlurIsNeutralAtZeroSizeZeroBrightnessWhiteTint) {
    Material blur("blur", MaterialEffect::Blur);
    struct Case {
        float size;
        float bright;
        Color tint;
        int tolerance;
    };
    const Case cases[] = {
        {0.0f, 0.0f, Color::White(), 0},
        {0.001f, 0.0f, Color::White(), 1},  // a tween's first frame
        {0.0f, 0.001f, Color::White(), 1},
        {0.0f, 0.0f, Color(1, 1, 1, 0.999f), 1},
    };
    for (const Case& c : cases) {
        DrawSharpEdge();
        renderer->FillRect({20, 20, 7, 13}, Color(0.2f, 0.6f, 0.3f));
        const ImageData before = renderer->ReadPixels({0, 0, 200, 100});
        blur.SetFloat("_Size", c.size);
        blur.SetFloat("_Bright", c.bright);
        blur.SetColor("_Color", c.tint);
        renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
        EXPECT_LE(MaxDifference(before, renderer->ReadPixels({0, 0, 200, 100})), c.tolerance)
            << "size " << c.size << " bright " << c.bright << " alpha " << c.tint.a;
    }
}

TEST_F(RendererTest, BlurSpreadsASharpEdgeOverItsRadius) {
    Material blur("blur", MaterialEffect::Blur);
    const int radius = 10;
    blur.SetFloat("_Size", static_cast<float>(radius) / renderer->BlurPixelsPerUnit());
    DrawSharpEdge();
    renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
    const Rgba8 justLeft = PixelAt(99, 50);
    const Rgba8 justRight = PixelAt(100, 50);
    EXPECT_GT(justLeft.r, 20) << "black side next to the edge should pick up white";
    EXPECT_LT(justRight.r, 235) << "white side next to the edge should pick up black";
    EXPECT_LT(justLeft.r, justRight.r) << "the ramp must still rise towards the white side";
    EXPECT_GT(PixelAt(100 - radius / 2, 50).r, 0) << "the spread should reach half the radius";
    // Well beyond the radius nothing changes.
    EXPECT_EQ(PixelAt(100 - 3 * radius, 50), kBlack);
    EXPECT_EQ(PixelAt(99 + 3 * radius, 50), kWhite);
}

// The last result is reused while nothing changes; it must not outlive a change behind it.
TEST_F(RendererTest, BlurFollowsWhatIsBehindFromFrameToFrame) {
    Material blur("blur", MaterialEffect::Blur);
    blur.SetFloat("_Size", 3.0f);
    for (int frame = 0; frame < 2; ++frame) {
        DrawSharpEdge();
        renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
        EXPECT_EQ(PixelAt(180, 50), kWhite);
    }
    renderer->BeginFrame(Color(1, 0, 0));
    renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(180, 50), kRed);
    DrawSharpEdge();
    blur.SetFloat("_Bright", 1.0f);
    renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(20, 50), kWhite);
}

TEST_F(RendererTest, BlurBrightensTowardsWhiteAndTints) {
    struct Case {
        float bright;
        Color tint;
        Rgba8 expectedOnBlack;
        Rgba8 expectedOnWhite;
    };
    const Case cases[] = {
        {1.0f, Color::White(), kWhite, kWhite},
        {0.5f, Color::White(), {128, 128, 128, 255}, kWhite},
        {0.0f, Color(1, 0, 0), kBlack, kRed},
        {0.0f, Color(1, 1, 1, 0.5f), kBlack, kWhite},  // the result covers the same picture
    };
    Material blur("blur", MaterialEffect::Blur);
    blur.SetFloat("_Size", 0.0f);
    for (const Case& c : cases) {
        DrawSharpEdge();
        blur.SetFloat("_Bright", c.bright);
        blur.SetColor("_Color", c.tint);
        renderer->DrawMaterial(blur, {0, 0, 200, 100}, nullptr);
        EXPECT_TRUE(Near(PixelAt(20, 50), c.expectedOnBlack, 2))
            << "bright " << c.bright << ": " << PixelAt(20, 50);
        EXPECT_TRUE(Near(PixelAt(180, 50), c.expectedOnWhite, 2))
            << "bright " << c.bright << ": " << PixelAt(180, 50);
    }
}

TEST_F(RendererTest, BlurTouchesOnlyItsRectangle) {
    Material blur("blur", MaterialEffect::Blur);
    blur.SetFloat("_Size", 2.0f);
    blur.SetFloat("_Bright", 1.0f);
    renderer->BeginFrame(Color::Black());
    renderer->DrawMaterial(blur, {50, 25, 100, 50}, nullptr);
    EXPECT_EQ(PixelAt(49, 50), kBlack);
    EXPECT_EQ(PixelAt(150, 50), kBlack);
    EXPECT_EQ(PixelAt(100, 24), kBlack);
    EXPECT_TRUE(Near(PixelAt(50, 25), kWhite, 1));
    EXPECT_TRUE(Near(PixelAt(149, 74), kWhite, 1));
}

// ---- Blend -----------------------------------------------------------------------------------

TEST_F(RendererTest, BlendCutsAPictureOfAnotherShapeToItsRectangleInsteadOfStretchingIt) {
    // 210 x 100 pictures whose red channel counts the column: over a 200 x 100 rectangle five
    // columns are cut off each side and the rest lands pixel for pixel.
    ImageData columns(210, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 210; ++x) {
            columns.SetPixel(x, y, {static_cast<uint8_t>(x), 0, 0, 255});
        }
    }
    std::shared_ptr<Texture> picture = Texture::FromImage(*renderer, columns, "columns");
    Material blend("background", MaterialEffect::Blend);
    blend.SetTexture("_FromTex", picture);
    blend.SetTexture("_TargetTex", picture);
    for (const float value : {0.0f, 0.5f}) {
        renderer->BeginFrame(Color(0, 1, 0));
        blend.SetFloat("_blend", value);
        renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
        for (const int x : {0, 100, 199}) {
            EXPECT_TRUE(Near(PixelAt(x, 50), {static_cast<uint8_t>(x + 5), 0, 0, 255}, 1))
                << "blend " << value << ", x " << x << ": " << PixelAt(x, 50);
        }
    }
}

TEST_F(RendererTest, BlendShowsFromAtZeroTargetAtOneAndMixesBetween) {
    std::shared_ptr<Texture> from = SolidTexture(kRed);
    std::shared_ptr<Texture> to = SolidTexture(kBlue);
    Material blend("background", MaterialEffect::Blend);
    blend.SetTexture("_FromTex", from);
    blend.SetTexture("_TargetTex", to);
    const std::pair<float, Rgba8> cases[] = {
        {0.0f, kRed},  {0.5f, {128, 0, 128, 255}},
        {1.0f, kBlue}, {-3.0f, kRed},  // out of range is clamped
        {7.0f, kBlue},
    };
    for (const auto& [value, expected] : cases) {
        renderer->BeginFrame(Color(0, 1, 0));
        blend.SetFloat("_blend", value);
        renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
        EXPECT_TRUE(Near(PixelAt(100, 50), expected, 2))
            << "blend " << value << ": " << PixelAt(100, 50);
    }
}

TEST_F(RendererTest, BlendWithAMissingTextureShowsWhatIsThere) {
    Material blend("background", MaterialEffect::Blend);
    std::shared_ptr<Texture> from = SolidTexture(kRed);
    blend.SetTexture("_FromTex", from);
    blend.SetFloat("_blend", 1.0f);
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(100, 50), kRed);

    // A texture held by Ref only reads as unset once destroyed.
    auto held = SolidTexture(kBlue);
    blend.SetTexture("_FromTex", Ref<Texture>(held.get()));
    held.reset();
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(100, 50), kGreen);
}

TEST_F(RendererTest, MaterialsTakeSpritesAsTexturesAndMakeThemAtTheDrawnSize) {
    // An SVG slot is rasterised for the rectangle it is drawn over; a texture set later wins.
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                            R"(<rect width="10" height="10" fill="#0000ff"/></svg>)";
    auto sprite =
        std::make_unique<Sprite>("blue.svg", std::vector<uint8_t>(svg.begin(), svg.end()));
    Material blend("background", MaterialEffect::Blend);
    blend.SetSprite("_TargetTex", Ref<Sprite>(sprite.get()));
    blend.SetFloat("_blend", 1.0f);
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(150, 80), kBlue);
    EXPECT_EQ(sprite->RasterCount(), 1);
    const Texture* texture = blend.TextureFor("_TargetTex", *renderer, {200, 100});
    ASSERT_NE(texture, nullptr);
    EXPECT_GE(texture->Width(), 100) << "rasterised for the drawn size, not its natural 10 px";
    EXPECT_EQ(blend.GetTexture("_TargetTex"), nullptr);
    EXPECT_EQ(blend.GetSprite("_TargetTex"), sprite.get());

    sprite.reset();
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(150, 80), kGreen) << "a sprite gone reads as unset";

    std::shared_ptr<Texture> red = SolidTexture(kRed);
    blend.SetTexture("_TargetTex", red);
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->DrawMaterial(blend, {0, 0, 200, 100}, nullptr);
    EXPECT_EQ(PixelAt(150, 80), kRed);
}

// ---- Window ----------------------------------------------------------------------------------

TEST(RendererWindowTest, MapsWindowPointsToDevicePixels) {
    ScopedLogCapture log;
    // The software back end: this checks our letterboxing and screen picture, not a GPU driver
    // (which would also bring its own leaks into the sanitizer run).
    auto windowed = Renderer::CreateWindowed("render test", 1920, 1080, 960, 540, false,
                                             RendererBackend::Software);
    if (!windowed) {
        GTEST_SKIP() << "no window can be opened here";
    }
    EXPECT_FALSE(windowed->IsHeadless());
    const Vector2 centre = windowed->WindowToDevice({480, 270});
    EXPECT_NEAR(centre.x, 960, 2.5f);
    EXPECT_NEAR(centre.y, 540, 2.5f);
    // Drawing and reading back go through the device-size picture, as headless.
    windowed->BeginFrame(Color(0, 0, 1));
    windowed->FillRect({1000, 500, 10, 10}, Color(1, 0, 0));
    EXPECT_EQ(windowed->ReadPixels({1005, 505, 1, 1}).Pixel(0, 0), kRed);
    EXPECT_EQ(windowed->ReadPixels({1015, 505, 1, 1}).Pixel(0, 0), kBlue);
    windowed->EndFrame();
    EXPECT_EQ(windowed->ReadPixels({1005, 505, 1, 1}).Pixel(0, 0), kRed)
        << "presenting must not lose the device picture";
    // The window shows the device picture at half size: the red square at (500..505, 250..255).
    SDL_Surface* shown = SDL_GetWindowSurface(windowed->Window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    auto windowPixel = [&](int x, int y) {
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const uint8_t*>(shown->pixels) + y * shown->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * 4), shown->format, &r, &g, &b);
        return Rgba8{r, g, b, 255};
    };
    EXPECT_EQ(windowPixel(502, 252), kRed);
    EXPECT_EQ(windowPixel(100, 400), kBlue);

    // Resized to 4:3, the window gets a new surface and shows the picture at a third of its
    // size between black bars 60 pixels high.
    SDL_SetWindowSize(windowed->Window(), 640, 480);
    windowed->BeginFrame(Color(0, 0, 1));
    windowed->FillRect({999, 498, 12, 12}, Color(1, 0, 0));
    windowed->EndFrame();
    shown = SDL_GetWindowSurface(windowed->Window());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 640);
    ASSERT_EQ(shown->h, 480);
    EXPECT_EQ(windowPixel(335, 228), kRed);
    EXPECT_EQ(windowPixel(100, 300), kBlue);
    EXPECT_EQ(windowPixel(320, 30), kBlack) << "the bar above";
    EXPECT_EQ(windowPixel(320, 450), kBlack) << "the bar below";
}

}  // namespace
}  // namespace engine
