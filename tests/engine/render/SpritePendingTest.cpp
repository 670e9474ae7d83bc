// Rasters made off the frame: what a sprite draws while its raster is being made, when it picks
// the raster up, the switch that makes every draw complete, and shutting down with work queued.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using namespace testing_support;

class SpritePendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer);
        renderer->SetWaitsForRasters(false);
    }
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(400, 300);
};

TEST_F(SpritePendingTest, AFirstRasterIsPendingThenPickedUpAtTheDrawnSize) {
    Sprite sprite("halves", HalvesSvg());
    EXPECT_EQ(sprite.TextureFor(*renderer, {150, 75}), nullptr) << "nothing to draw yet";
    EXPECT_TRUE(sprite.IsPending());
    renderer->FlushRasters();
    EXPECT_TRUE(sprite.IsPending()) << "picked up by the next draw, on the main thread";

    Texture* texture = sprite.TextureFor(*renderer, {150, 75});
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(sprite.IsPending());
    EXPECT_EQ(texture->Size(), Vector2(150, 75));
    EXPECT_EQ(sprite.RasterCount(), 1);
    renderer->BeginFrame(Color::Black());
    renderer->DrawTexture(*texture, {0, 0, 150, 75});
    EXPECT_EQ(renderer->ReadPixels({10, 10, 1, 1}).Pixel(0, 0), kRed);
    EXPECT_EQ(renderer->ReadPixels({140, 10, 1, 1}).Pixel(0, 0), kBlue);
}

TEST_F(SpritePendingTest, WhileALargerRasterIsMadeThePreviousOneIsDrawnAndNothingIsQueuedAgain) {
    Sprite sprite("halves", HalvesSvg());
    sprite.TextureFor(*renderer, {100, 50});
    renderer->FlushRasters();
    Texture* small = sprite.TextureFor(*renderer, {100, 50});
    ASSERT_NE(small, nullptr);

    // Growing every frame under a tween: the old raster keeps being drawn (scaled), and only the
    // first growth is queued while it is being made. The workers are held so that it is still
    // being made at every draw of the loop; a worker left free may finish it halfway through.
    renderer->Rasters().SetHeld(true);
    for (float width = 120; width <= 300; width += 10) {
        renderer->BeginFrame(Color::Black());
        EXPECT_EQ(sprite.TextureFor(*renderer, {width, width / 2}), small) << width;
    }
    EXPECT_EQ(renderer->Rasters().Pending(), 1u);
    renderer->FlushRasters();
    renderer->Rasters().SetHeld(false);
    Texture* grown = sprite.TextureFor(*renderer, {300, 150});
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Width(), 142) << "the raster asked for first: one step (x 1.41) up";
    EXPECT_EQ(sprite.RasterCount(), 2);
    EXPECT_TRUE(sprite.IsPending()) << "still too small once in: asked again";
    renderer->FlushRasters();
    EXPECT_GE(sprite.TextureFor(*renderer, {300, 150})->Width(), 300);
}

TEST_F(SpritePendingTest, WaitingForRastersMakesEveryDrawComplete) {
    struct Case {
        const char* what;
        bool waits;
        bool intoTarget;
        bool drawsAtOnce;
    };
    const Case cases[] = {
        {"a frame that does not wait", false, false, false},
        {"a frame that waits", true, false, true},
        {"a picture drawn into a kept target", false, true, true},
    };
    for (const Case& c : cases) {
        renderer->SetWaitsForRasters(c.waits);
        std::unique_ptr<RenderTarget> target = RenderTarget::Create(*renderer, 200, 100, "shot");
        ASSERT_TRUE(target);
        renderer->SetRenderTarget(c.intoTarget ? target.get() : nullptr);
        Sprite sprite("halves", HalvesSvg());
        EXPECT_EQ(sprite.TextureFor(*renderer, {100, 50}) != nullptr, c.drawsAtOnce) << c.what;
        EXPECT_EQ(sprite.IsPending(), !c.drawsAtOnce) << c.what;
        renderer->SetRenderTarget(nullptr);
    }
    // A raster already queued is waited for, not made twice, once the switch is on.
    renderer->SetWaitsForRasters(false);
    Sprite sprite("halves", HalvesSvg());
    sprite.TextureFor(*renderer, {100, 50});
    renderer->SetWaitsForRasters(true);
    ASSERT_NE(sprite.TextureFor(*renderer, {100, 50}), nullptr);
    EXPECT_EQ(sprite.RasterCount(), 1);
}

TEST(SpritePendingDefaultsTest, HeadlessRenderersWaitAndWindowsDoNot) {
    auto headless = Renderer::CreateHeadless(10, 10);
    ASSERT_TRUE(headless);
    EXPECT_TRUE(headless->WaitsForRasters());
    ScopedLogCapture quiet;
    // SDL's software renderer for the window, as in the window test: a GPU driver would bring
    // its own leaks into the sanitizer run.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto windowed = Renderer::CreateWindowed("rasters", 64, 32, 64, 32, false);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!windowed) {
        GTEST_SKIP() << "no window can be opened here";
    }
    EXPECT_FALSE(windowed->WaitsForRasters());
}

// A renderer destroyed with rasters queued and being made, and sprites destroyed while their
// rasters are being made: nothing leaks, nothing is touched after it is freed (run under ASan),
// and the sprites left over still draw on another renderer.
TEST(SpriteShutdownTest, RenderersAndSpritesMayGoWhileRastersAreBeingMade) {
    std::vector<std::unique_ptr<Sprite>> kept;
    {
        auto doomed = Renderer::CreateHeadless(64, 64);
        ASSERT_TRUE(doomed);
        doomed->SetWaitsForRasters(false);
        for (int i = 0; i < 12; ++i) {
            auto sprite = std::make_unique<Sprite>("halves " + std::to_string(i), HalvesSvg());
            sprite->TextureFor(*doomed, {1600, 800});
            ASSERT_TRUE(sprite->IsPending());
            if (i % 2 == 0) {
                kept.push_back(std::move(sprite));
            }  // the others are destroyed with their raster queued or running
        }
    }
    auto next = Renderer::CreateHeadless(64, 64);
    ASSERT_TRUE(next);
    for (const auto& sprite : kept) {
        Texture* texture = sprite->TextureFor(*next, {100, 50});
        ASSERT_NE(texture, nullptr) << sprite->GetName();
        EXPECT_TRUE(texture->BelongsTo(*next));
        EXPECT_FALSE(sprite->IsPending());
    }
}

// Art that declares a size but whose drawing is broken reaches the worker, which must survive
// it: the sprite draws what the rasteriser could make of it, or nothing, and is not retried.
TEST_F(SpritePendingTest, BrokenArtIsSurvivedOnTheWorker) {
    ScopedLogCapture log;
    const std::string bodies[] = {
        R"svg(<path d="M 1e39 -1e39 L NaN 5 Z" fill="#ff0000"/>)svg",
        R"svg(<rect width="50" height="50" fill="url(#missing)"/><g><g><circle r="-5"/>)svg",
        R"svg(<linearGradient id="g"><stop offset="2"/></linearGradient><rect fill="url(#g)")svg",
        "\x01\x02<<<>>>&&&;;",
    };
    for (const std::string& body : bodies) {
        const std::string text =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">)" + body;
        Sprite sprite("broken", std::vector<uint8_t>(text.begin(), text.end()));
        ASSERT_TRUE(sprite.IsValid()) << body;
        sprite.TextureFor(*renderer, {200, 100});
        renderer->FlushRasters();
        Texture* texture = sprite.TextureFor(*renderer, {200, 100});
        EXPECT_FALSE(sprite.IsPending()) << body;
        if (texture) {
            EXPECT_EQ(texture->Size(), Vector2(200, 100)) << body;
        }
        sprite.TextureFor(*renderer, {200, 100});
        EXPECT_FALSE(sprite.IsPending()) << "not queued again: " << body;
        EXPECT_EQ(sprite.RasterCount(), 1) << body;
    }
}

}  // namespace
}  // namespace engine
