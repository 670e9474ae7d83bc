// How long a finished view waits before it moves on by itself, at each time per word (the reveal's
// pace at each text speed is PrettyTextTest's).
#include "game/scenes/pretty_elements/ReadingPace.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/core/Game.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/ui/AccessibilityOptions.h"

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

class ReadingPaceTest : public ::testing::Test {
protected:
    void Use(int autoAdvance) {
        AccessibilityValues values;
        values.autoAdvance = autoAdvance;
        game.Accessibility().Set(values);
    }

    kq_test::PrettyTestWorld world;
    Game& game = world.Child("Game").AddComponent<Game>();
};

TEST_F(ReadingPaceTest, AutoAdvanceWaitsItsTimePerWordAndNeverLessThanASecondAndAHalf) {
    struct Case {
        int perWord;
        size_t words;
        std::optional<float> seconds;
    };
    const Case cases[] = {
        {0, 12, std::nullopt},  // off: the player moves on alone
        {400, 0, 1.5f},        {400, 3, 1.5f}, {400, 10, 4.0f}, {100, 40, 4.0f}, {2000, 7, 14.0f},
    };
    for (const Case& c : cases) {
        Use(c.perWord);
        const std::optional<float> seconds = ReadingPace::AutoAdvanceSeconds(c.words);
        ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.perWord << " ms, " << c.words;
        if (seconds) {
            EXPECT_FLOAT_EQ(*seconds, *c.seconds) << c.perWord << " ms, " << c.words;
        }
    }
}

}  // namespace
}  // namespace Vendra::UI::Scenes::PrettyElements
