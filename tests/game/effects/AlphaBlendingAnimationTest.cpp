// AlphaBlendingAnimation: the endless cross-fade through a list of pictures, swinging the blend
// back and forth and loading each incoming picture into the slot that cannot be seen.
#include "game/effects/AlphaBlendingAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"

namespace Vendra::KinQuest::Effects {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class AlphaBlendingAnimationTest : public ::testing::Test {
protected:
    AlphaBlendingAnimationTest() {
        for (const char* name : {"A", "B", "C"}) {
            // The pictures' pixels do not matter here, only which one sits in which slot.
            m_assets.push_back(std::make_unique<engine::SpriteAsset>(
                std::string("art/bg/") + name + ".png",
                std::make_unique<engine::Sprite>(name, std::vector<uint8_t>{})));
        }
    }

    AlphaBlendingAnimation& Build(int pictures, float duration, int current = 0) {
        std::vector<engine::Ref<engine::SpriteAsset>> sources;
        for (int i = 0; i < pictures; ++i) {
            sources.emplace_back(m_assets[static_cast<size_t>(i)].get());
        }
        auto root = std::make_unique<engine::Node>("Background");
        m_image = &root->AddComponent<engine::Image>();
        m_image->SetMaterial(engine::Ref<engine::Material>(&m_content));
        AlphaBlendingAnimation& animation = root->AddComponent<AlphaBlendingAnimation>();
        animation.SetSources(std::move(sources), duration, current);
        m_node = &m_world.AddRoot(std::move(root));
        return animation;
    }

    // The name of the picture in a slot ("" when empty).
    std::string In(const char* slot) const {
        const engine::Sprite* sprite = m_image->GetMaterial()->GetSprite(slot);
        return sprite ? sprite->GetName() : "";
    }
    float Blend() const { return m_image->GetMaterial()->GetFloat("_blend", -1.0f); }
    // The picture that fills the image when the blend rests at one end, else "".
    std::string FullyShown() const {
        if (Blend() <= 0.0f) {
            return In("_FromTex");
        }
        if (Blend() >= 1.0f) {
            return In("_TargetTex");
        }
        return "";
    }

    engine::ScopedLogCapture m_log;
    std::vector<std::unique_ptr<engine::SpriteAsset>> m_assets;
    engine::Material m_content{"blend.mat", engine::MaterialEffect::Blend};
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world, kStep};
    engine::Image* m_image = nullptr;
    engine::Node* m_node = nullptr;
};

TEST_F(AlphaBlendingAnimationTest, TwoPicturesSwingAToBAndBackToA) {
    Build(2, 1.0f);
    m_driver.RunFrames(1);
    EXPECT_EQ(In("_FromTex"), "A");
    EXPECT_EQ(In("_TargetTex"), "B");
    m_driver.RunFrames(29);
    EXPECT_NEAR(Blend(), 0.5f, 0.05f);  // linear: half way at half the duration

    // Each leg takes a second (give or take the frame a new fade takes to begin), and the blend
    // turns round at each end instead of jumping back.
    const char* legs[] = {"B", "A", "B"};
    for (const char* picture : legs) {
        SCOPED_TRACE(picture);
        int frames = 0;
        while (FullyShown() != picture && frames < 200) {
            m_driver.RunFrames(1);
            ++frames;
            EXPECT_EQ(In("_FromTex"), "A");
            EXPECT_EQ(In("_TargetTex"), "B");
        }
        EXPECT_EQ(FullyShown(), picture);
        m_driver.RunFrames(30);
        EXPECT_NEAR(Blend(), 0.5f, 0.06f);
    }
}

// With three pictures, frame by frame for several cycles: a slot is only ever rewritten while
// it is invisible, and the pictures fully shown come in list order, once a duration.
TEST_F(AlphaBlendingAnimationTest, ThreePicturesCycleInOrderWithoutAVisibleJump) {
    Build(3, 0.5f, 1);
    m_driver.RunFrames(1);
    std::vector<std::string> shown{"B"};
    std::vector<int> shownAtFrame{0};
    std::string from = In("_FromTex");
    std::string target = In("_TargetTex");
    for (int frame = 1; frame <= 300; ++frame) {
        m_driver.RunFrames(1);
        // As drawn at the end of this frame, a rewritten slot must have no weight.
        if (In("_FromTex") != from) {
            EXPECT_GE(Blend(), 1.0f) << "from slot rewritten while visible, frame " << frame;
        }
        if (In("_TargetTex") != target) {
            EXPECT_LE(Blend(), 0.0f) << "target slot rewritten while visible, frame " << frame;
        }
        from = In("_FromTex");
        target = In("_TargetTex");
        const std::string full = FullyShown();
        if (!full.empty() && full != shown.back()) {
            shown.push_back(full);
            shownAtFrame.push_back(frame);
        }
    }
    const std::vector<std::string> expected{"B", "C", "A", "B", "C", "A", "B", "C", "A", "B", "C"};
    ASSERT_GE(shown.size(), expected.size() - 1);
    for (size_t i = 0; i + 1 < expected.size() && i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], expected[i]) << i;
    }
    // One cross-fade every 30 frames, give or take the frame a new fade takes to begin.
    for (size_t i = 1; i < shownAtFrame.size(); ++i) {
        EXPECT_NEAR(shownAtFrame[i] - shownAtFrame[i - 1], 30, 1) << i;
    }
}

TEST_F(AlphaBlendingAnimationTest, OnePictureCrossFadesWithItself) {
    Build(1, 0.25f);
    for (int frame = 0; frame < 60; ++frame) {
        m_driver.RunFrames(1);
        EXPECT_EQ(In("_FromTex"), "A");
        EXPECT_EQ(In("_TargetTex"), "A");
    }
}

TEST_F(AlphaBlendingAnimationTest, EachImageDrivesItsOwnCopyOfTheMaterial) {
    AlphaBlendingAnimation& animation = Build(2, 1.0f);
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_image->GetMaterial(), animation.BlendMaterial());
    EXPECT_NE(m_image->GetMaterial(), &m_content);
    EXPECT_EQ(m_image->GetMaterial()->Effect(), engine::MaterialEffect::Blend);
    EXPECT_FALSE(m_content.HasFloat("_blend"));
    EXPECT_EQ(m_content.GetSprite("_TargetTex"), nullptr);
}

TEST_F(AlphaBlendingAnimationTest, StartingPictureOutsideTheListWrapsIntoIt) {
    AlphaBlendingAnimation& animation = Build(3, 1.0f, 4);
    m_driver.RunFrames(1);
    EXPECT_TRUE(m_log.Contains("outside the list"));
    EXPECT_EQ(animation.CurrentTexture(), 1);
    EXPECT_EQ(In("_FromTex"), "B");
    EXPECT_EQ(In("_TargetTex"), "C");
}

TEST_F(AlphaBlendingAnimationTest, NoPicturesIsReportedAndAnimatesNothing) {
    Build(0, 1.0f);
    m_driver.RunSeconds(1.0);
    EXPECT_TRUE(m_log.Contains("no pictures"));
    EXPECT_EQ(m_world.Tweens().Count(), 0u);
}

TEST_F(AlphaBlendingAnimationTest, DestroyingTheImageStopsTheCrossFade) {
    Build(2, 1.0f);
    m_driver.RunSeconds(0.3);
    m_world.Destroy(*m_node);
    m_driver.RunFrames(1);
    EXPECT_EQ(m_world.Tweens().Count(), 0u);
    m_driver.RunSeconds(2.0);  // nothing left to touch the freed component
}

// On screen: the pictures in the slots are content sprites, which the renderer draws at the size
// of the image, mixed by the blend.
TEST(AlphaBlendingAnimationDrawTest, TheRendererMixesTheTwoSlotSprites) {
    engine::ScopedLogCapture log;
    auto renderer = engine::Renderer::CreateHeadless(64, 64);
    ASSERT_TRUE(renderer);
    auto solid = [](const char* name, engine::Rgba8 color) {
        engine::ImageData image(8, 8);
        image.Fill(color);
        return std::make_unique<engine::SpriteAsset>(
            name, std::make_unique<engine::Sprite>(name, engine::PngWriter::Encode(image, false)));
    };
    const auto red = solid("red.png", {255, 0, 0, 255});
    const auto blue = solid("blue.png", {0, 0, 255, 255});

    engine::World world;
    engine::FixedStepDriver driver{world, kStep};
    auto root = std::make_unique<engine::Node>("Background");
    root->AddComponent<engine::Image>();
    AlphaBlendingAnimation& animation = root->AddComponent<AlphaBlendingAnimation>();
    animation.SetSources({red.get(), blue.get()}, 1.0f);
    world.AddRoot(std::move(root));

    auto drawn = [&] {
        renderer->BeginFrame(engine::Color::Black());
        renderer->DrawMaterial(*animation.BlendMaterial(), {0, 0, 64, 64}, nullptr);
        return renderer->ReadPixels({32, 32, 1, 1}).Pixel(0, 0);
    };
    driver.RunFrames(1);
    const engine::Rgba8 start = drawn();
    EXPECT_GT(start.r, 240);
    EXPECT_LT(start.b, 15);
    driver.RunFrames(29);
    const engine::Rgba8 middle = drawn();
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    driver.RunFrames(31);
    const engine::Rgba8 end = drawn();
    EXPECT_LT(end.r, 15);
    EXPECT_GT(end.b, 240);
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
