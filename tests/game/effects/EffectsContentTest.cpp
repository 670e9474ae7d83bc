// The effect components as content writes them: every field and reference a scene file sets
// reaches the component, and the methods content binds to are there by name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/effects/AlphaBlendingAnimation.h"
#include "game/effects/Blur.h"
#include "game/effects/Clock.h"
#include "game/effects/GyroscopeParallax.h"
#include "game/effects/GyroscopeParallaxTransform.h"
#include "game/effects/ParallaxText.h"
#include "game/effects/Stoper.h"

namespace Vendra::KinQuest::Effects {
namespace {

constexpr const char* kScene = R"({
  "name": "Effects",
  "children": [
    {"name": "Blur", "components": [
      {"type": "Image"},
      {"type": "Blur", "fields": {"m_BlurColor": "#336699CC", "m_Bright": 0.25, "m_BlureSize": 2.5}}
    ]},
    {"name": "Face", "components": [
      {"type": "Clock", "fields": {"m_MinuteContainer": {"ref": "Face/Minute"},
                                   "m_HourContainer": {"ref": "Face/Hour"}}}
    ], "children": [{"name": "Minute"}, {"name": "Hour"}]},
    {"name": "Layer", "components": [
      {"type": "GyroscopeParallax", "fields": {"m_MaxTranslationX": 30, "m_MaxTranslationY": 12}},
      {"type": "GyroscopeParallaxTransform", "fields": {"m_MaxTranslationX": 3, "m_MaxTranslationY": 1}}
    ]},
    {"name": "Background", "components": [
      {"type": "Image"},
      {"type": "AlphaBlendingAnimation", "fields": {"m_Sources": [], "m_BlendDuration": 2.0,
                                                    "m_CurrentTexture": 1}}
    ]},
    {"name": "Countdown", "components": [{"type": "Text"}, {"type": "Stoper"}]},
    {"name": "Label", "components": [{"type": "Text"}, {"type": "ParallaxText"}]}
  ]
})";

TEST(EffectsContentTest, SceneFileFieldsAndReferencesReachTheComponents) {
    engine::ScopedLogCapture log;
    auto device = std::make_shared<engine::FakeDevice>();
    engine::LocalTime now;
    now.minute = 5;
    device->SetLocalTime(now);
    engine::Platform platform;
    platform.device = device;

    const std::optional<engine::Template> scene =
        engine::SceneFile::Parse(kScene, "effects.json", engine::AssetResolver());
    ASSERT_TRUE(scene.has_value()) << ::testing::PrintToString(log.Lines());
    engine::World world(engine::Services{std::move(platform)});
    engine::FixedStepDriver driver{world};
    engine::Node& root = world.AddRoot(scene->Instantiate());
    driver.RunFrames(1);

    const Blur* blur = root.GetComponentInChildren<Blur>(true);
    ASSERT_NE(blur, nullptr);
    EXPECT_FLOAT_EQ(blur->Bright(), 0.25f);
    EXPECT_FLOAT_EQ(blur->BlureSize(), 2.5f);
    EXPECT_NEAR(blur->BlurColor().b, 0x99 / 255.0f, 1e-4f);
    EXPECT_NEAR(blur->BlurColor().a, 0xCC / 255.0f, 1e-4f);

    // Five minutes past midnight: the referenced minute hand has turned 30 degrees.
    const Clock* clock = root.GetComponentInChildren<Clock>();
    ASSERT_NE(clock, nullptr);
    const engine::Node* minute = clock->GetNode().Children().at(0).get();
    ASSERT_EQ(minute->GetName(), "Minute");
    EXPECT_NEAR(minute->WorldRotation(), -30.0f, 1e-3f);

    const auto* parallax = root.GetComponentInChildren<GyroscopeParallax>();
    EXPECT_FLOAT_EQ(parallax->MaxTranslationX(), 30.0f);
    EXPECT_FLOAT_EQ(parallax->MaxTranslationY(), 12.0f);
    const auto* plain = root.GetComponentInChildren<GyroscopeParallaxTransform>();
    EXPECT_FLOAT_EQ(plain->MaxTranslationX(), 3.0f);
    EXPECT_FLOAT_EQ(plain->MaxTranslationY(), 1.0f);

    EXPECT_EQ(root.GetComponentInChildren<AlphaBlendingAnimation>()->CurrentTexture(), 1);
    EXPECT_EQ(root.GetComponentInChildren<Stoper>()->CurrentValue(), 20);
}

TEST(EffectsContentTest, ContentCanBindTheirMethods) {
    struct Case {
        const char* type;
        const char* method;
    };
    const Case cases[] = {
        {"Blur", "Show"},
        {"Blur", "Hide"},
        {"Stoper", "Init"},
        {"Clock", "AddMinute"},
        {"ParallaxText", "SetTextValue"},
        {"GyroscopeParallax", "SetMaxTranslationX"},
        {"GyroscopeParallaxTransform", "SetMaxTranslationY"},
        {"AlphaBlendingAnimation", "BlendNext"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.method);
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type->FindMethod(c.method), nullptr);
    }
}

}  // namespace
}  // namespace Vendra::KinQuest::Effects
