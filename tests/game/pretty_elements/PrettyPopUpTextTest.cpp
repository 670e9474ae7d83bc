#include "game/scenes/pretty_elements/PrettyPopUpText.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyPopUpText;

TEST(PrettyPopUpText, GrowsPastFullSizeThenSettles) {
    kq_test::PrettyTestWorld world;
    engine::Node& node = world.Child("PopUp");
    node.AddComponent<engine::Image>();
    engine::Node& label = node.CreateChild("Label");
    label.AddComponent<engine::Text>();
    auto& popUp = node.AddComponent<PrettyPopUpText>();
    popUp.Init();

    popUp.Show([] {});
    world.Seconds(0.5);
    EXPECT_NEAR(node.LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(label.LocalScale().y, 1.1f, 1e-4f);
    world.Seconds(0.1);
    EXPECT_LT(node.LocalScale().x, 1.1f);
    EXPECT_GT(node.LocalScale().x, 1.0f);
    world.Seconds(0.1);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(label.LocalScale().z, 1.0f);
}

// The graphics are gathered once, when first needed, from the active nodes only.
TEST(PrettyPopUpText, LeavesGraphicsOnInactiveNodesAlone) {
    kq_test::PrettyTestWorld world;
    engine::Node& node = world.Child("PopUp");
    engine::Node& hidden = node.CreateChild("Hidden");
    hidden.AddComponent<engine::Image>();
    hidden.SetActive(false);
    engine::Node& shown = node.CreateChild("Shown");
    shown.AddComponent<engine::Image>();
    auto& popUp = node.AddComponent<PrettyPopUpText>();

    popUp.Init();
    EXPECT_FLOAT_EQ(shown.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(hidden.LocalScale().x, 1.0f);

    hidden.SetActive(true);
    popUp.ResetElement();
    EXPECT_FLOAT_EQ(hidden.LocalScale().x, 1.0f);
}

}  // namespace
