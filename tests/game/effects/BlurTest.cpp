// Blur: the overlay's own material copy, its fades in and out, and how a new call replaces the
// running one from fixed start values.
#include "game/effects/Blur.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace Vendra::KinQuest::Effects {
namespace {

constexpr float kStep = 1.0f / 60.0f;
const engine::Color kTint{0.2f, 0.4f, 0.6f, 0.8f};
constexpr float kBright = 0.5f;
constexpr float kSize = 2.0f;

struct Strength {
    float size;
    float bright;
    engine::Color color;
};

// The three parameters after `elapsed` seconds of a fade from `from` to `to` over `duration`.
Strength Between(const Strength& from, const Strength& to, float elapsed, float duration) {
    const float t = engine::EvaluateEase(engine::kDefaultEase, elapsed / duration);
    return {from.size + (to.size - from.size) * t, from.bright + (to.bright - from.bright) * t,
            engine::Color::Lerp(from.color, to.color, t)};
}

const Strength kNeutral{0.0f, 0.0f, engine::Color::White()};
const Strength kFull{kSize, kBright, kTint};

class BlurTest : public ::testing::Test {
protected:
    // The overlay as content makes it: an image with a shared blur material, node active.
    Blur& Build(bool startActive = true) {
        auto root = std::make_unique<engine::Node>("Blur");
        m_image = &root->AddComponent<engine::Image>();
        m_content->SetFloat("_Size", 2.5f);
        m_image->SetMaterial(engine::Ref<engine::Material>(m_content.get()));
        Blur& blur = root->AddComponent<Blur>();
        blur.SetFullStrength(kTint, kBright, kSize);
        root->SetActive(startActive);
        m_node = &m_world.AddRoot(std::move(root));
        return blur;
    }
    engine::Material& Drawn() const { return *m_image->GetMaterial(); }
    void ExpectShows(const Strength& expected) const {
        EXPECT_NEAR(Drawn().GetFloat("_Size", -1.0f), expected.size, 1e-4f);
        EXPECT_NEAR(Drawn().GetFloat("_Bright", -1.0f), expected.bright, 1e-4f);
        const engine::Color color = Drawn().GetColor("_Color", engine::Color::Black());
        EXPECT_NEAR(color.r, expected.color.r, 1e-4f);
        EXPECT_NEAR(color.g, expected.color.g, 1e-4f);
        EXPECT_NEAR(color.b, expected.color.b, 1e-4f);
        EXPECT_NEAR(color.a, expected.color.a, 1e-4f);
    }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world, kStep};
    std::unique_ptr<engine::Material> m_content =
        std::make_unique<engine::Material>("blur.mat", engine::MaterialEffect::Blur);
    engine::Image* m_image = nullptr;
    engine::Node* m_node = nullptr;
};

TEST_F(BlurTest, FirstFrameGivesTheImageItsOwnNeutralCopyAndHidesTheOverlay) {
    Blur& blur = Build();
    m_driver.RunFrames(1);

    EXPECT_FALSE(m_node->ActiveSelf());
    ASSERT_NE(blur.BlurMaterial(), nullptr);
    EXPECT_EQ(m_image->GetMaterial(), blur.BlurMaterial());
    EXPECT_NE(m_image->GetMaterial(), m_content.get());
    EXPECT_EQ(Drawn().Effect(), engine::MaterialEffect::Blur);
    EXPECT_FLOAT_EQ(Drawn().GetFloat("_Size", -1.0f), 0.0f);

    // Fading in touches only the copy: the shared content material keeps its values.
    blur.Show(0.0f);
    m_driver.RunFrames(1);
    ExpectShows(kFull);
    EXPECT_FLOAT_EQ(m_content->GetFloat("_Size"), 2.5f);
    EXPECT_FALSE(m_content->HasFloat("_Bright"));
}

TEST_F(BlurTest, ShowFadesInFromNeutralAndHideFadesOutAndDeactivates) {
    Blur& blur = Build();
    m_driver.RunFrames(1);

    blur.Show(0.5f);
    EXPECT_TRUE(m_node->ActiveSelf());  // at once, before the fade has moved
    m_driver.RunFrames(12);
    ExpectShows(Between(kNeutral, kFull, 12 * kStep, 0.5f));
    m_driver.RunSeconds(0.5);
    ExpectShows(kFull);
    EXPECT_TRUE(m_node->ActiveSelf());

    blur.Hide(0.25f);
    m_driver.RunFrames(6);
    ExpectShows(Between(kFull, kNeutral, 6 * kStep, 0.25f));
    EXPECT_TRUE(m_node->ActiveSelf());
    m_driver.RunSeconds(0.25);
    ExpectShows(kNeutral);
    EXPECT_FALSE(m_node->ActiveSelf());
}

TEST_F(BlurTest, ShowWithNoTimeIsFullAtTheFirstUpdate) {
    Blur& blur = Build();
    m_driver.RunFrames(1);
    blur.Show(0.0f);
    m_driver.RunFrames(1);
    ExpectShows(kFull);
    EXPECT_TRUE(m_node->ActiveSelf());
}

// A window closed while its overlay is still fading in: the fade-out starts from full strength,
// not from where the fade-in had got to.
TEST_F(BlurTest, HideDuringAFadeInRestartsFromFullStrength) {
    Blur& blur = Build();
    m_driver.RunFrames(1);
    blur.Show(0.5f);
    m_driver.RunSeconds(0.2);
    ASSERT_LT(Drawn().GetFloat("_Size"), kSize * 0.9f);  // well short of full

    blur.Hide(0.5f);
    m_driver.RunFrames(1);
    ExpectShows(Between(kFull, kNeutral, kStep, 0.5f));
    m_driver.RunSeconds(0.5);
    ExpectShows(kNeutral);
    EXPECT_FALSE(m_node->ActiveSelf());
}

// A window reopened while its overlay fades out: the fade-in starts from neutral and the old
// fade-out's deactivation never comes.
TEST_F(BlurTest, ShowDuringAFadeOutRestartsFromNeutralAndStaysActive) {
    Blur& blur = Build();
    m_driver.RunFrames(1);
    blur.Show(0.0f);
    m_driver.RunFrames(1);
    blur.Hide(0.5f);
    m_driver.RunSeconds(0.2);
    ASSERT_GT(Drawn().GetFloat("_Size"), 0.1f);

    blur.Show(0.5f);
    m_driver.RunFrames(1);
    ExpectShows(Between(kNeutral, kFull, kStep, 0.5f));
    m_driver.RunSeconds(1.0);  // past the end the interrupted fade-out would have had
    ExpectShows(kFull);
    EXPECT_TRUE(m_node->ActiveSelf());
}

TEST_F(BlurTest, HideWhileHiddenRunsTheParametersButShowsNothing) {
    Blur& blur = Build();
    m_driver.RunFrames(1);
    blur.Hide(0.5f);
    m_driver.RunFrames(6);
    EXPECT_FALSE(m_node->ActiveSelf());
    ExpectShows(Between(kFull, kNeutral, 6 * kStep, 0.5f));
    m_driver.RunSeconds(0.5);
    EXPECT_FALSE(m_node->ActiveSelf());
    ExpectShows(kNeutral);
}

// An overlay content left inactive first runs when Show activates it; its first frame must not
// switch it off under the open window.
TEST_F(BlurTest, OverlayInactiveInContentStaysShownAfterItsFirstShow) {
    Blur& blur = Build(/*startActive=*/false);
    m_driver.RunFrames(1);
    blur.Show(0.5f);
    m_driver.RunSeconds(0.6);
    EXPECT_TRUE(m_node->ActiveSelf());
    ExpectShows(kFull);
    EXPECT_NE(m_image->GetMaterial(), m_content.get());
}

TEST_F(BlurTest, FullStrengthOutsideItsRangeIsHeldToIt) {
    Blur& blur = Build();
    blur.SetFullStrength(kTint, 7.0f, -1.0f);
    m_driver.RunFrames(1);
    EXPECT_TRUE(m_log.Contains("out of range"));
    blur.Show(0.0f);
    m_driver.RunFrames(1);
    ExpectShows({0.0f, 1.0f, kTint});
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
