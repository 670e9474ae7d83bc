// The pointer's press and release as the menus read them once per frame.
#include "game/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MenusWorld.h"
#include "engine/scene/Component.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

// Asks twice per frame, as two scene lists would, and notes the answers.
class Reader : public engine::Component {
public:
    void Update() override {
        const bool down = PointerInput::WentDownThisFrame(*GetWorld());
        const bool up = PointerInput::WentUpThisFrame(*GetWorld());
        EXPECT_EQ(PointerInput::WentDownThisFrame(*GetWorld()), down) << "one answer per frame";
        EXPECT_EQ(PointerInput::WentUpThisFrame(*GetWorld()), up) << "one answer per frame";
        frames.push_back({down, up});
    }
    std::vector<std::pair<bool, bool>> frames;
};

TEST(PointerInputTest, EachPressAndReleaseIsSeenInExactlyOneFrame) {
    MenusWorld world;
    Reader& reader = world.Root().CreateChild("Reader").AddComponent<Reader>();
    world.Frames(1);

    struct Step {
        std::function<void()> between;  // what happens before the next frame
        std::pair<bool, bool> seen;     // (went down, went up) in that frame
    };
    const std::vector<Step> steps = {
        {[&] {}, {false, false}},
        {[&] { PointerInput::Press(world.World()); }, {true, false}},
        {[&] {}, {false, false}},
        {[&] { PointerInput::Release(world.World()); }, {false, true}},
        {[&] {
             PointerInput::Press(world.World());  // a quick tap: both in one input stage
             PointerInput::Release(world.World());
         },
         {true, true}},
        {[&] {
             PointerInput::Press(world.World());
             PointerInput::Press(world.World());
         },
         {true, false}},
        {[&] {
             PointerInput::Release(world.World());
             PointerInput::Clear();  // nobody read it yet: dropped
         },
         {false, false}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].between();
        world.Frames(1);
        ASSERT_EQ(reader.frames.size(), i + 2);
        EXPECT_EQ(reader.frames.back(), steps[i].seen) << "step " << i;
    }

    // A tap while nothing reads the pointer (no scene list on screen) is stale by the time a
    // reader comes back.
    reader.SetEnabled(false);
    PointerInput::Press(world.World());
    PointerInput::Release(world.World());
    world.Frames(3);
    reader.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(reader.frames.back(), (std::pair<bool, bool>{false, false}));
}

}  // namespace
}  // namespace Vendra::UI
