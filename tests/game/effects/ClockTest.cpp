// Clock: the hands show the local time at the first frame and then turn with game time.
#include "game/effects/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace {

// An angle as the picture shows it, in [0, 360).
float OnFace(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

class ClockTest : public ::testing::Test {
protected:
    ClockTest() : m_world(engine::Services{MakePlatform()}) {}
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.device = m_device;
        return platform;
    }

    // A clock face turned a little in its view, hands pointing anywhere, as content leaves them.
    Clock& Build(int hour, int minute, int second) {
        engine::LocalTime now;
        now.hour = hour;
        now.minute = minute;
        now.second = second;
        m_device->SetLocalTime(now);
        auto root = std::make_unique<engine::Node>("Face");
        root->SetLocalRotation(25.0f);
        m_minute = &root->CreateChild("Minute");
        m_minute->SetLocalRotation(-71.0f);
        m_hour = &root->CreateChild("Hour");
        m_hour->SetLocalRotation(140.0f);
        Clock& clock = root->AddComponent<Clock>();
        clock.SetHands(m_minute, m_hour);
        m_world.AddRoot(std::move(root));
        return clock;
    }
    // Clockwise turn of each hand from twelve, in degrees on the face.
    float MinuteTurn() const { return OnFace(-m_minute->WorldRotation()); }
    float HourTurn() const { return OnFace(-m_hour->WorldRotation()); }

    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::Node* m_minute = nullptr;
    engine::Node* m_hour = nullptr;
};

TEST_F(ClockTest, ShowsHalfPastThreeAndStepsFifteenSecondsLater) {
    Clock& clock = Build(15, 30, 45);
    m_driver.RunFrames(1);
    // 930 minute steps of 6 degrees show 30 minutes; 77 hour steps of 6 degrees a little past
    // half-past three.
    EXPECT_NEAR(MinuteTurn(), OnFace(930 * 6.0f), 1e-3f);
    EXPECT_NEAR(HourTurn(), OnFace(77 * 6.0f), 1e-3f);
    EXPECT_FLOAT_EQ(clock.MinutesCounter(), 6.0f);  // 930 = 77 x 12 + 6

    m_driver.RunSeconds(14.9);
    EXPECT_NEAR(MinuteTurn(), 180.0f, 1e-3f);
    m_driver.RunSeconds(0.2);
    EXPECT_NEAR(MinuteTurn(), 186.0f, 1e-3f);
    EXPECT_NEAR(HourTurn(), 102.0f, 1e-3f);

    // Five minute steps more complete the hour hand's next 12-minute step (936 = 78 x 12).
    m_driver.RunSeconds(4 * 60.0);
    EXPECT_NEAR(HourTurn(), 102.0f, 1e-3f);
    m_driver.RunSeconds(60.0);
    EXPECT_NEAR(MinuteTurn(), 216.0f, 1e-3f);
    EXPECT_NEAR(HourTurn(), 108.0f, 1e-3f);
}

TEST_F(ClockTest, HandsPointToTwelveAtMidnight) {
    Build(0, 0, 0);
    m_driver.RunFrames(1);
    EXPECT_NEAR(MinuteTurn(), 0.0f, 1e-3f);
    EXPECT_NEAR(HourTurn(), 0.0f, 1e-3f);
}

TEST_F(ClockTest, ALongFrameAddsEveryWholeMinuteItSpans) {
    Clock& clock = Build(10, 0, 45);
    m_driver.RunFrames(1);
    ASSERT_NEAR(MinuteTurn(), 0.0f, 1e-3f);
    // 45 s + 150 s = three whole minutes and 15 s.
    m_world.RunFrame(150.0f);
    EXPECT_NEAR(MinuteTurn(), 18.0f, 1e-3f);
    EXPECT_NEAR(clock.Timer(), 15.0f, 0.05f);
}

TEST_F(ClockTest, ReadingsOutsideTheDayAreHeldToIt) {
    Build(30, 75, 99);  // a broken clock service
    m_driver.RunFrames(1);
    // Held to 23:59 and 59 s: the next step comes a second later.
    EXPECT_NEAR(MinuteTurn(), OnFace(1439 * 6.0f), 1e-3f);
    m_driver.RunSeconds(1.1);
    EXPECT_NEAR(MinuteTurn(), 0.0f, 1e-2f);
}

}  // namespace
