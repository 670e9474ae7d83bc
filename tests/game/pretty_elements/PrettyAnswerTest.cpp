#include "game/scenes/pretty_elements/PrettyAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/pretty_elements/PrettyTestWorld.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyAnswer;

TEST(PrettyAnswer, EveryResetDrawsANewStartFarBelow) {
    kq_test::PrettyTestWorld world;
    engine::Random::Shared().Seed(11);
    auto& answer = world.Child("Answer").AddComponent<PrettyAnswer>();
    float lowest = 1000.0f;
    float highest = -1000.0f;
    for (int i = 0; i < 200; ++i) {
        answer.ResetElement();
        const engine::Vector2 from = answer.FromPosition();
        ASSERT_FLOAT_EQ(from.y, -1200.0f);
        ASSERT_GE(from.x, -100.0f);
        ASSERT_LE(from.x, 100.0f);
        EXPECT_EQ(answer.GetNode().AnchoredPosition(), from);
        lowest = std::min(lowest, from.x);
        highest = std::max(highest, from.x);
    }
    EXPECT_LT(lowest, -80.0f);
    EXPECT_GT(highest, 80.0f);
}

TEST(PrettyAnswer, FliesToItsParentsOriginInItsDuration) {
    kq_test::PrettyTestWorld world;
    auto& answer = world.Child("Answer").AddComponent<PrettyAnswer>();
    answer.SetDuration(0.3f);
    answer.Init();
    kq_test::CallCounter callback;
    answer.Show(callback.Callback());

    world.Seconds(0.2);
    EXPECT_EQ(callback.calls, 0);
    EXPECT_GT(answer.GetNode().LocalPosition().y, -1200.0f);
    EXPECT_LT(answer.GetNode().LocalPosition().y, 0.0f);

    world.Seconds(0.15);
    EXPECT_EQ(callback.calls, 1);
    const engine::Vector3 at = answer.GetNode().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
}

}  // namespace
