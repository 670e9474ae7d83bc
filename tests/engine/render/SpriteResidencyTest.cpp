#include "engine/render/SpriteResidency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

using testing_support::HalvesSvg;

class SpriteResidencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer);
        renderer->Residency().SetClock([this] { return now; });
    }
    // One frame of `seconds`, drawing the sprites given.
    void Frame(double seconds, const std::vector<Sprite*>& drawn = {}) {
        now += seconds;
        renderer->BeginFrame(Color::Black());
        for (Sprite* sprite : drawn) {
            sprite->TextureFor(*renderer, {100, 50});
        }
        renderer->EndFrame();
    }
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(200, 100);
    double now = 1000.0;
};

TEST_F(SpriteResidencyTest, ASpriteIsReleasedOnlyOnceIdleForBothFramesAndTime) {
    const uint64_t frames = SpriteResidency::kIdleFrames;
    const double seconds = SpriteResidency::kIdleSeconds;
    struct Case {
        const char* what;
        uint64_t idleFrames;
        double secondsPerFrame;
        bool released;
    };
    const Case cases[] = {
        {"many frames, little time (a headless run)", frames * 3, seconds / frames / 4, false},
        {"much time, few frames (a still window)", frames - 1, seconds * 2 / (frames - 1), false},
        {"both", frames, seconds / frames * 1.01, true},
    };
    for (const Case& c : cases) {
        Sprite idle("idle", HalvesSvg());
        Sprite shown("shown", HalvesSvg());
        Frame(0.016, {&idle, &shown});
        ASSERT_TRUE(idle.HoldsTextureOf(*renderer));
        for (uint64_t i = 0; i < c.idleFrames; ++i) {
            Frame(c.secondsPerFrame, {&shown});
        }
        EXPECT_EQ(!idle.HoldsTextureOf(*renderer), c.released) << c.what;
        EXPECT_TRUE(shown.HoldsTextureOf(*renderer)) << "drawn every frame: " << c.what;
    }
}

TEST_F(SpriteResidencyTest, AReleasedSpriteComesBackOffTheFrameAndIsTrackedAgain) {
    renderer->SetWaitsForRasters(false);
    Sprite sprite("halves", HalvesSvg());
    Frame(0.016, {&sprite});
    renderer->FlushRasters();
    Frame(0.016, {&sprite});
    ASSERT_TRUE(sprite.HoldsTextureOf(*renderer));
    EXPECT_EQ(renderer->Residency().ResidentBytes(*renderer), 100u * 50 * 4);

    renderer->Residency().SetIdleLimits(10, 1.0);
    for (int i = 0; i < 10; ++i) {
        Frame(0.2);
    }
    EXPECT_FALSE(sprite.HoldsTextureOf(*renderer));
    EXPECT_EQ(renderer->Residency().ResidentBytes(*renderer), 0u);
    EXPECT_EQ(renderer->Residency().TrackedCount(), 0u);

    // Drawn again: nothing this frame, the raster is made on the worker and shown after.
    EXPECT_EQ(sprite.TextureFor(*renderer, {100, 50}), nullptr);
    renderer->FlushRasters();
    Texture* texture = sprite.TextureFor(*renderer, {100, 50});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), Vector2(100, 50));
    EXPECT_EQ(sprite.RasterCount(), 2);
    EXPECT_EQ(renderer->Residency().TrackedCount(), 1u);

    // And is released again by the same rule.
    for (int i = 0; i < 10; ++i) {
        Frame(0.2);
    }
    EXPECT_FALSE(sprite.HoldsTextureOf(*renderer));
}

TEST_F(SpriteResidencyTest, PrewarmCountsAsADrawAndDestroyedSpritesAreForgotten) {
    renderer->Residency().SetIdleLimits(3, 1.0);
    Sprite warmed("warmed", HalvesSvg());
    auto gone = std::make_unique<Sprite>("gone", HalvesSvg());
    Frame(0.5, {&warmed, gone.get()});
    EXPECT_EQ(renderer->Residency().TrackedCount(), 2u);
    gone.reset();
    for (int i = 0; i < 6; ++i) {
        now += 0.5;
        renderer->BeginFrame(Color::Black());
        warmed.Prewarm(*renderer, {100, 50});
        renderer->EndFrame();
    }
    EXPECT_TRUE(warmed.HoldsTextureOf(*renderer));
    EXPECT_EQ(renderer->Residency().TrackedCount(), 1u);
}

TEST_F(SpriteResidencyTest, OverTheBudgetTheLeastRecentlyDrawnIdleSpritesGoFirstUntilTheRestFits) {
    // Each sprite holds 100 x 50 x 4 bytes; the budget fits two of them.
    const size_t one = 100u * 50 * 4;
    renderer->Residency().SetBudget(one * 2, 3, 0.1);
    Sprite oldest("oldest", HalvesSvg());
    Sprite older("older", HalvesSvg());
    Sprite recent("recent", HalvesSvg());
    Sprite shown("shown", HalvesSvg());
    Frame(0.05, {&oldest, &older, &recent, &shown});
    Frame(0.05, {&older, &recent, &shown});
    Frame(0.05, {&recent, &shown});
    // Four held, over the budget, but none idle by the short limits yet: all kept.
    EXPECT_EQ(renderer->Residency().ResidentBytes(*renderer), one * 4);
    Frame(0.05, {&shown});
    Frame(0.05, {&shown});
    // `oldest` and `older` are now idle by both short limits (3 frames, 0.1 s); `recent` is not
    // yet. Releasing `oldest` and `older` brings the rest to the budget.
    EXPECT_FALSE(oldest.HoldsTextureOf(*renderer));
    EXPECT_FALSE(older.HoldsTextureOf(*renderer));
    EXPECT_TRUE(recent.HoldsTextureOf(*renderer));
    EXPECT_TRUE(shown.HoldsTextureOf(*renderer));
    // Within the budget nothing more goes, however long it stays idle by the short limits.
    for (int i = 0; i < 10; ++i) {
        Frame(0.05, {&shown});
    }
    EXPECT_TRUE(recent.HoldsTextureOf(*renderer));
    EXPECT_EQ(renderer->Residency().ResidentBytes(*renderer), one * 2);
}

TEST_F(SpriteResidencyTest, OverTheBudgetOnlyAsManyGoAsNeededOldestFirst) {
    const size_t one = 100u * 50 * 4;
    renderer->Residency().SetBudget(one * 2, 1, 0.0);
    Sprite first("first", HalvesSvg());
    Sprite second("second", HalvesSvg());
    Sprite shown("shown", HalvesSvg());
    Frame(0.05, {&first});
    Frame(0.05, {&second});
    Frame(0.05, {&shown});
    // Three held, two idle; one release is enough, and it is the one drawn longest ago.
    EXPECT_FALSE(first.HoldsTextureOf(*renderer));
    EXPECT_TRUE(second.HoldsTextureOf(*renderer));
    EXPECT_TRUE(shown.HoldsTextureOf(*renderer));
}

}  // namespace
}  // namespace engine
