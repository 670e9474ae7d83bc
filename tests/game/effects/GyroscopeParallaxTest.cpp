// GyroscopeParallax and GyroscopeParallaxTransform: nodes drift from their resting place with the
// device's tilt, follow changes of it with a short lag and never run away on a bad reading.
#include "game/effects/GyroscopeParallax.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "game/effects/GyroscopeParallaxTransform.h"

namespace Vendra::KinQuest::Effects {
namespace {

class ParallaxTest : public ::testing::Test {
protected:
    ParallaxTest() : m_world(engine::Services{MakePlatform()}) {}
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.device = m_device;
        return platform;
    }

    GyroscopeParallax& AddRect(engine::Vector2 base) {
        auto root = std::make_unique<engine::Node>("Layer");
        root->SetAnchoredPosition(base);
        GyroscopeParallax& parallax = root->AddComponent<GyroscopeParallax>();
        m_rect = &m_world.AddRoot(std::move(root));
        return parallax;
    }
    GyroscopeParallaxTransform& AddPlain(engine::Vector3 base) {
        auto root = std::make_unique<engine::Node>("Prop");
        root->SetLocalPosition(base);
        GyroscopeParallaxTransform& parallax = root->AddComponent<GyroscopeParallaxTransform>();
        m_plain = &m_world.AddRoot(std::move(root));
        return parallax;
    }
    void Tilt(float x, float y) { m_device->SetAcceleration({x, y, -1.0f}); }

    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::Node* m_rect = nullptr;
    engine::Node* m_plain = nullptr;
};

void ExpectAt(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ParallaxTest, RectSettlesAtBasePlusTiltTimesMaximumShift) {
    struct Case {
        float x, y;
        engine::Vector2 offset;  // with the default maxima 10 and 5
    };
    const Case cases[] = {
        {0.0f, 0.0f, {0.0f, 0.0f}},     // lying flat
        {1.0f, -1.0f, {10.0f, -5.0f}},  // one gravity on each axis
        {-0.5f, 0.2f, {-5.0f, 1.0f}},
    };
    const engine::Vector2 base{120.0f, -40.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.x << ", " << c.y);
        AddRect(base);
        Tilt(c.x, c.y);
        m_driver.RunSeconds(0.5);
        ExpectAt(m_rect->AnchoredPosition(), {base.x + c.offset.x, base.y + c.offset.y});
        m_world.Destroy(*m_rect);
        m_driver.RunFrames(1);
    }
}

TEST_F(ParallaxTest, RectFollowsAChangingTiltWithAShortLag) {
    AddRect({0.0f, 0.0f});
    Tilt(1.0f, 0.0f);
    m_driver.RunFrames(1);
    // Under way but not there: each frame's move is 0.1 s long.
    EXPECT_GT(m_rect->AnchoredPosition().x, 0.5f);
    EXPECT_LT(m_rect->AnchoredPosition().x, 9.5f);
    m_driver.RunSeconds(0.5);
    ExpectAt(m_rect->AnchoredPosition(), {10.0f, 0.0f});

    Tilt(-1.0f, 1.0f);
    m_driver.RunFrames(2);
    EXPECT_LT(m_rect->AnchoredPosition().x, 10.0f);
    EXPECT_GT(m_rect->AnchoredPosition().x, -10.0f);
    m_driver.RunSeconds(0.5);
    ExpectAt(m_rect->AnchoredPosition(), {-10.0f, 5.0f});

    Tilt(0.0f, 0.0f);
    m_driver.RunSeconds(0.5);
    ExpectAt(m_rect->AnchoredPosition(), {0.0f, 0.0f});
}

TEST_F(ParallaxTest, PlainNodeMovesInXYAndKeepsItsDepth) {
    GyroscopeParallaxTransform& parallax = AddPlain({1.0f, 2.0f, 3.0f});
    Tilt(1.0f, -1.0f);
    m_driver.RunSeconds(0.5);
    const engine::Vector3 moved = m_plain->LocalPosition();
    EXPECT_NEAR(moved.x, 1.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(moved.z, 3.0f);

    // Maxima changed at run time (bound to controls in content) apply from the next frame.
    parallax.SetMaxTranslationX(2.0f);
    parallax.SetMaxTranslationY(0.0f);
    m_driver.RunSeconds(0.5);
    EXPECT_NEAR(m_plain->LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(m_plain->LocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(ParallaxTest, BaseIsWhereTheNodeRestsBeforeItsFirstFrame) {
    GyroscopeParallax& parallax = AddRect({7.0f, 8.0f});
    m_rect->SetAnchoredPosition({30.0f, 40.0f});  // content moved it after creation
    Tilt(0.0f, 0.0f);
    m_driver.RunSeconds(0.5);
    ExpectAt(parallax.BasePos(), {30.0f, 40.0f});
    ExpectAt(m_rect->AnchoredPosition(), {30.0f, 40.0f});
}

TEST_F(ParallaxTest, BadReadingsLeaveTheNodesWhereTheyAre) {
    AddRect({0.0f, 0.0f});
    AddPlain({0.0f, 0.0f, 0.0f});
    Tilt(1.0f, 1.0f);
    m_driver.RunSeconds(0.5);
    Tilt(std::numeric_limits<float>::quiet_NaN(), 0.0f);
    m_driver.RunSeconds(0.5);
    ExpectAt(m_rect->AnchoredPosition(), {10.0f, 5.0f});
    EXPECT_NEAR(m_plain->LocalPosition().x, 0.5f, 1e-4f);

    Tilt(std::numeric_limits<float>::infinity(), 0.0f);
    m_driver.RunFrames(3);
    ExpectAt(m_rect->AnchoredPosition(), {10.0f, 5.0f});
}

TEST(ParallaxWithoutDeviceTest, NoDeviceReadsAsLyingFlat) {
    engine::World world;
    engine::FixedStepDriver driver{world};
    auto root = std::make_unique<engine::Node>("Layer");
    root->SetAnchoredPosition({5.0f, 6.0f});
    root->AddComponent<GyroscopeParallax>();
    engine::Node& node = world.AddRoot(std::move(root));
    driver.RunSeconds(0.5);
    ExpectAt(node.AnchoredPosition(), {5.0f, 6.0f});
}

TEST_F(ParallaxTest, DestroyedNodesLeaveNoMovesBehind) {
    AddRect({0.0f, 0.0f});
    AddPlain({0.0f, 0.0f, 0.0f});
    Tilt(1.0f, 1.0f);
    m_driver.RunFrames(2);
    m_world.Destroy(*m_rect);
    m_world.Destroy(*m_plain);
    m_driver.RunFrames(2);
    EXPECT_EQ(m_world.Tweens().Count(), 0u);
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
