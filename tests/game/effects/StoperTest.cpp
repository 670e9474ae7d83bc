// Stoper: the countdown display from 00:19 to 00:00, one step a second, and its reset on disable.
#include "game/effects/Stoper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace Vendra::KinQuest::Effects {
namespace {

class StoperTest : public ::testing::Test {
protected:
    StoperTest() {
        auto root = std::make_unique<engine::Node>("Stoper");
        m_text = &root->AddComponent<engine::Text>();
        m_text->SetText("00:20");
        m_stoper = &root->AddComponent<Stoper>();
        m_node = &m_world.AddRoot(std::move(root));
        m_driver.RunFrames(1);
    }
    const std::string& Shown() const { return m_text->GetText(); }

    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::Text* m_text = nullptr;
    Stoper* m_stoper = nullptr;
    engine::Node* m_node = nullptr;
};

TEST_F(StoperTest, CountsDownOnceASecondFrom19To00AndStops) {
    m_stoper->Init();
    EXPECT_EQ(Shown(), "00:19");  // at once
    const char* expected[] = {"00:19", "00:18", "00:17", "00:16", "00:15", "00:14", "00:13",
                              "00:12", "00:11", "00:10", "00:09", "00:08", "00:07", "00:06",
                              "00:05", "00:04", "00:03", "00:02", "00:01", "00:00"};
    // Sampled in the middle of each second, away from the step edges.
    m_driver.RunSeconds(0.5);
    for (const char* text : expected) {
        EXPECT_EQ(Shown(), text);
        m_driver.RunSeconds(1.0);
    }
    // 20.5 s after Init: the count has ended and stays at zero.
    EXPECT_FALSE(m_stoper->IsCounting());
    m_driver.RunSeconds(5.0);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(m_stoper->CurrentValue(), 0);
}

TEST_F(StoperTest, DisablingStopsAndResetsUntilTheNextInit) {
    m_stoper->Init();
    m_driver.RunSeconds(12.5);
    ASSERT_EQ(Shown(), "00:07");

    m_stoper->SetEnabled(false);
    EXPECT_EQ(Shown(), "00:20");
    m_stoper->SetEnabled(true);
    m_driver.RunSeconds(3.0);
    EXPECT_EQ(Shown(), "00:20");
    EXPECT_EQ(m_stoper->CurrentValue(), 20);

    m_stoper->Init();
    EXPECT_EQ(Shown(), "00:19");
    m_driver.RunSeconds(1.5);
    EXPECT_EQ(Shown(), "00:18");
}

TEST_F(StoperTest, DeactivatingItsNodeAlsoResets) {
    m_stoper->Init();
    m_driver.RunSeconds(3.5);
    m_node->SetActive(false);
    m_node->SetActive(true);
    EXPECT_EQ(Shown(), "00:20");
    m_driver.RunSeconds(2.0);
    EXPECT_EQ(Shown(), "00:20");
}

TEST_F(StoperTest, ExtraInitsNeitherSpeedUpNorRestartTheCount) {
    m_stoper->Init();
    m_driver.RunSeconds(0.5);
    m_stoper->Init();  // while counting: one countdown keeps its pace
    m_driver.RunSeconds(1.0);
    EXPECT_EQ(Shown(), "00:18");

    m_driver.RunSeconds(19.0);
    ASSERT_EQ(Shown(), "00:00");
    m_stoper->Init();  // once finished: never below zero, never back up
    m_driver.RunSeconds(2.0);
    EXPECT_EQ(Shown(), "00:00");
}

TEST(StoperFormatTest, PadsToTwoDigits) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{20, "00:20"}, {10, "00:10"}, {9, "00:09"}, {0, "00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Stoper::Format(c.value), c.text);
    }
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
