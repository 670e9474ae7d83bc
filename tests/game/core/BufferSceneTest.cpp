// The splash: the analytics check starts before its first frame, the cover fades out over 2 s, and
// only then, once, the main scene is loaded and replaces the splash.
#include "game/core/BufferScene.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "game/analytics/AnalyticsManager.h"

namespace Vendra::KinQuest::Buffer {
namespace {

class BufferSceneTest : public ::testing::Test {
protected:
    BufferSceneTest() : m_world(engine::Services{MakePlatform()}) {
        AnalyticsStuff::AnalyticsManager::ResetForTests();
        m_world.RegisterScene(0, "Splash", [this] { return BuildSplash(); });
        m_world.RegisterScene(1, "Main", [this] {
            ++m_mainBuilds;
            return std::make_unique<engine::Node>("Main");
        });
    }
    ~BufferSceneTest() override { AnalyticsStuff::AnalyticsManager::ResetForTests(); }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.sdkAnalytics = m_sdk;
        return platform;
    }
    std::unique_ptr<engine::Node> BuildSplash() {
        auto root = std::make_unique<engine::Node>("Splash");
        BufferScene& splash = root->AddComponent<BufferScene>();
        if (m_withCover) {
            engine::Graphic& cover = root->CreateChild("Cover").AddComponent<engine::Graphic>();
            splash.SetFade(&cover);
            m_cover = &cover;
        }
        m_logo = &root->CreateChild("Logo");
        splash.SetLogo(m_logo, 1.8f);
        return root;
    }
    float CoverAlpha() const { return m_cover->GetColor().a; }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::FakeAnalytics> m_sdk = std::make_shared<engine::FakeAnalytics>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    bool m_withCover = true;
    engine::Graphic* m_cover = nullptr;
    engine::Node* m_logo = nullptr;
    int m_mainBuilds = 0;
};

TEST_F(BufferSceneTest, StartsTheAnalyticsCheckBeforeItsFirstFrame) {
    m_sdk->HoldDependencyCheck();
    m_world.LoadScene(0);
    EXPECT_EQ(m_sdk->DependencyChecks(), 0);
    m_driver.RunFrames(1);
    EXPECT_EQ(m_sdk->DependencyChecks(), 1);
    EXPECT_FALSE(AnalyticsStuff::AnalyticsManager::IsInitialized());
}

TEST_F(BufferSceneTest, FadesTheCoverOutOverTwoSecondsThenLoadsTheMainSceneOnce) {
    m_world.LoadScene(0);
    m_driver.RunFrames(1);
    m_driver.RunSeconds(1.0);
    EXPECT_GT(CoverAlpha(), 0.0f);
    EXPECT_LT(CoverAlpha(), 1.0f);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 0);

    // Up to just short of two seconds after the first frame the splash is still shown.
    m_driver.RunSeconds(0.9);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 0);
    EXPECT_EQ(m_mainBuilds, 0);

    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 1);
    EXPECT_GE(m_world.GetTime().time, 2.0);
    m_driver.RunSeconds(5.0);
    EXPECT_EQ(m_mainBuilds, 1) << "one fade, one load, however many frames pass";
}

// The one logo glides from its splash size to its size in the intro while the cover fades, and
// stands there, still, when the main scene takes over.
TEST_F(BufferSceneTest, TheLogoShrinksToItsIntroSizeDuringTheFade) {
    m_world.LoadScene(0);
    m_driver.RunFrames(1);
    EXPECT_NEAR(m_logo->LocalScale().x, 1.8f, 0.02f) << "one frame into the glide";
    m_driver.RunSeconds(1.0);
    const float half = m_logo->LocalScale().x;
    EXPECT_LT(half, 1.8f);
    EXPECT_GT(half, 1.0f);
    EXPECT_FLOAT_EQ(m_logo->LocalScale().y, half) << "kept in proportion";
    m_driver.RunSeconds(0.95);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 0);
    EXPECT_NEAR(m_logo->LocalScale().x, 1.0f, 0.01f);
}

TEST_F(BufferSceneTest, WithoutACoverTheMainSceneStillLoadsAfterTwoSeconds) {
    m_withCover = false;
    m_world.LoadScene(0);
    m_driver.RunSeconds(1.9);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 0);
    m_driver.RunSeconds(0.5);
    EXPECT_EQ(m_world.ActiveSceneIndex(), 1);
}

}  // namespace
}  // namespace Vendra::KinQuest::Buffer
