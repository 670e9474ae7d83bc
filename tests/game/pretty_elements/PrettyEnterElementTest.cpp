#include "game/scenes/pretty_elements/PrettyEnterElement.h"

#include <gtest/gtest.h>

#include "game/pretty_elements/PrettyTestWorld.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyEnterElement;
using Dir = PrettyEnterElement::EDirection;

struct DirectionCase {
    Dir direction;
    engine::Vector2 offset;  // from the base position, on a 1080 x 1920 pixel screen
};

class EnterDirection : public ::testing::TestWithParam<DirectionCase> {};

// The element waits one whole screen away on the side it enters from, in device pixels.
TEST_P(EnterDirection, HiddenOneScreenAwayOnItsSide) {
    kq_test::PrettyTestWorld world;
    world.device->SetScreenSize(1080, 1920);
    engine::Node& node = world.Child("Picture");
    node.SetAnchoredPosition({12.0f, -34.0f});
    auto& element = node.AddComponent<PrettyEnterElement>();
    element.SetEnterDirection(GetParam().direction);

    element.Init();
    const engine::Vector2 expected = engine::Vector2{12.0f, -34.0f} + GetParam().offset;
    EXPECT_FLOAT_EQ(node.AnchoredPosition().x, expected.x);
    EXPECT_FLOAT_EQ(node.AnchoredPosition().y, expected.y);

    element.Show([] {});
    world.Seconds(0.55);
    EXPECT_FLOAT_EQ(node.AnchoredPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(node.AnchoredPosition().y, -34.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, EnterDirection,
                         ::testing::Values(DirectionCase{Dir::Left, {-1080.0f, 0.0f}},
                                           DirectionCase{Dir::Up, {0.0f, 1920.0f}},
                                           DirectionCase{Dir::Right, {1080.0f, 0.0f}},
                                           DirectionCase{Dir::Down, {0.0f, -1920.0f}},
                                           DirectionCase{static_cast<Dir>(9), {-1080.0f, 0.0f}}));

// The resting place is captured by Init: a later Init after the element has moved on its own
// takes the new place (the level inits each element once, before anything moves it).
TEST(PrettyEnterElement, InitCapturesTheAuthoredPositionAsTheBase) {
    kq_test::PrettyTestWorld world;
    engine::Node& node = world.Child("Picture");
    node.SetAnchoredPosition({5.0f, 6.0f});
    auto& element = node.AddComponent<PrettyEnterElement>();
    element.Init();
    EXPECT_FLOAT_EQ(element.BaseAnchPos().x, 5.0f);
    EXPECT_FLOAT_EQ(element.BaseAnchPos().y, 6.0f);
    element.ResetElement();
    EXPECT_FLOAT_EQ(element.BaseAnchPos().x, 5.0f);
}

}  // namespace
