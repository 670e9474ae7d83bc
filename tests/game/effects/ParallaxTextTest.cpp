// ParallaxText: the label mirrors the slider beside it as a whole number.
#include "game/effects/ParallaxText.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Vendra::KinQuest::Effects {
namespace {

class ParallaxTextTest : public ::testing::Test {
protected:
    // A panel with an inactive slider, the active one, and the label, as siblings.
    ParallaxTextTest() {
        auto root = std::make_unique<engine::Node>("Panel");
        engine::Node& hidden = root->CreateChild("OldSlider");
        m_hidden = &hidden.AddComponent<engine::Slider>();
        hidden.SetActive(false);
        engine::Node& sliderNode = root->CreateChild("Slider");
        m_slider = &sliderNode.AddComponent<engine::Slider>();
        m_slider->SetMinValue(-10.0f);
        m_slider->SetMaxValue(10.0f);
        engine::Node& label = root->CreateChild("Label");
        m_text = &label.AddComponent<engine::Text>();
        m_text->SetText("label");
        m_label = &label.AddComponent<ParallaxText>();
        m_panel = &m_world.AddRoot(std::move(root));
        m_driver.RunFrames(1);
    }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::Slider* m_hidden = nullptr;
    engine::Slider* m_slider = nullptr;
    engine::Text* m_text = nullptr;
    ParallaxText* m_label = nullptr;
    engine::Node* m_panel = nullptr;
};

TEST_F(ParallaxTextTest, ShowsTheActiveSlidersValueTruncatedTowardsZero) {
    EXPECT_EQ(m_label->Slider(), m_slider);
    EXPECT_EQ(m_text->GetText(), "label");  // nothing until the slider changes
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{3.9f, "3"}, {-3.9f, "-3"}, {0.5f, "0"}, {-0.5f, "0"}, {7.0f, "7"}};
    for (const Case& c : cases) {
        m_slider->SetValue(c.value);
        EXPECT_EQ(m_text->GetText(), c.text) << c.value;
    }
    m_hidden->SetValue(0.9f);
    EXPECT_EQ(m_text->GetText(), "7");
}

TEST_F(ParallaxTextTest, ValuesWithoutAWholeNumberAreNotShown) {
    m_label->SetTextValue(4.2f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), 1e20f, -1e20f}) {
        m_label->SetTextValue(bad);
        EXPECT_EQ(m_text->GetText(), "4");
    }
}

TEST_F(ParallaxTextTest, AGoneLabelLeavesTheSliderWorking) {
    m_world.Destroy(m_label->GetNode());
    m_driver.RunFrames(1);
    m_slider->SetValue(2.0f);  // no listener left to touch the freed label
    EXPECT_FLOAT_EQ(m_slider->Value(), 2.0f);
}

TEST(ParallaxTextAloneTest, NoSliderNearbyIsReported) {
    engine::ScopedLogCapture log;
    engine::World world;
    engine::FixedStepDriver driver{world};
    auto root = std::make_unique<engine::Node>("Label");
    root->AddComponent<engine::Text>().SetText("x");
    ParallaxText& label = root->AddComponent<ParallaxText>();
    world.AddRoot(std::move(root));
    driver.RunFrames(1);
    EXPECT_EQ(label.Slider(), nullptr);
    EXPECT_TRUE(log.Contains("no active slider"));
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
