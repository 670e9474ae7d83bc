#include "game/scenes/pretty_elements/PrettyCloud.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/pretty_elements/PrettyTestWorld.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyCloud;

// The hidden cloud keeps its authored tint and only loses its alpha; the entrance always lands
// on opaque white.
TEST(PrettyCloud, FadesFromTransparentAuthoredTintToOpaqueWhite) {
    kq_test::PrettyTestWorld world;
    engine::Node& node = world.Child("Cloud");
    auto& image = node.AddComponent<engine::Image>();
    image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    auto& cloud = node.AddComponent<PrettyCloud>();

    cloud.Init();
    EXPECT_EQ(image.GetColor(), (engine::Color{1.0f, 0.0f, 0.0f, 0.0f}));

    cloud.Show([] {});
    world.Seconds(0.25);
    const engine::Color midway = image.GetColor();
    EXPECT_GT(midway.a, 0.0f);
    EXPECT_LT(midway.a, 1.0f);
    EXPECT_GT(midway.g, 0.0f);

    world.Seconds(0.3);
    EXPECT_EQ(image.GetColor(), engine::Color::White());
}

TEST(PrettyCloud, WithoutAnImageItStillCompletes) {
    kq_test::PrettyTestWorld world;
    auto& cloud = world.Child("Cloud").AddComponent<PrettyCloud>();
    cloud.Init();
    kq_test::CallCounter callback;
    cloud.Show(callback.Callback());
    world.Frames(2);
    EXPECT_EQ(callback.calls, 1);
}

}  // namespace
