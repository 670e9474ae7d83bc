#include "engine/events/Connection.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 400-unit track at x 100..500 with a fill and a handle inside.
        Node& node = testing::UiTestScene::Panel(*scene.canvasNode, "slider", 100, 100, 400, 40);
        fill = &node.CreateChild("fill");
        handle = &node.CreateChild("handle");
        slider = &node.AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        changed = slider->OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
        scene.Layout();
    }

    testing::UiTestScene scene;
    EventSystem events{scene.world};
    Slider* slider = nullptr;
    Connection changed;
    Node* fill = nullptr;
    Node* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 3.0f, 1.0f},
        {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.6f, 4.0f},
        {-5, 5, true, -3.4f, -3.0f},
        {10, 0, false, 4.0f, 4.0f},
        // Not a number: the value stays what it was.
        {10, 0, false, std::numeric_limits<float>::quiet_NaN(), 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected);
    }
    changes.clear();
    slider->SetValue(slider->Value());
    EXPECT_TRUE(changes.empty());
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_TRUE(changes.empty());
    slider->SetValue(0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.75f}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.3f);
    EXPECT_EQ(fill->AnchorMin(), (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().x, 0.3f);
    slider->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
}

TEST_F(SliderTest, ThePointerSetsTheValueFromTheFirstPixel) {
    events.PointerDown({200, 120});  // a quarter along the track
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    events.PointerMove({202, 120});  // well under the drag threshold
    EXPECT_NEAR(slider->Value(), 0.255f, 1e-5f);
    events.PointerMove({900, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    events.PointerUp({900, 120});
    slider->SetInteractable(false);
    events.PointerDown({100, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

}  // namespace
}  // namespace engine
