/*
 * Checks which canvases count as roots, and in which order, while the trees change. Names turns
 * the current list into one string, and a table of steps changes a single world and compares that
 * string after each step. The steps build on each other, so their order matters.
 */
#include "engine/ui/CanvasWalker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Joins the names with single spaces in the order RootCanvases returns them; a world without root
// canvases gives an empty string.
std::string Names(World& world) {
    std::string names;
    for (Canvas* canvas : CanvasWalker::RootCanvases(world)) {
        names += (names.empty() ? "" : " ") + canvas->GetNode().GetName();
    }
    return names;
}

// The root canvases are kept between structure changes: each change below must show at once.
TEST(CanvasWalkerTest, TheRootCanvasesFollowEveryChangeOfTheTrees) {
    World world;
    auto makeRoot = [&](const char* name) -> Node& {
        auto node = std::make_unique<Node>(name);
        node->AddComponent<Canvas>();
        return world.AddRoot(std::move(node));
    };
    // With equal sorting orders the canvases come in tree order. Raising a to 5 later moves it
    // behind b, and c under the third root lands between them.
    Node& a = makeRoot("a");
    Node& b = makeRoot("b");
    Node& holder = world.AddRoot(std::make_unique<Node>("holder"));
    EXPECT_EQ(Names(world), "a b");

    const std::vector<std::pair<std::function<void()>, const char*>> steps = {
        {[&] { a.GetComponent<Canvas>()->SetSortingOrder(5); }, "b a"},
        {[&] { b.SetActive(false); }, "a"},
        {[&] { b.SetActive(true); }, "b a"},
        {[&] { a.GetComponent<Canvas>()->SetEnabled(false); }, "b"},
        {[&] { a.GetComponent<Canvas>()->SetEnabled(true); }, "b a"},
        {[&] { holder.CreateChild("c").AddComponent<Canvas>(); }, "b c a"},
        // Nested under another canvas, a canvas is part of that one's tree.
        {[&] { holder.Children()[0]->SetParent(b); }, "b a"},
        {[&] { world.DestroyImmediate(b); }, "a"},
    };
    // Destroying b in the last step also removes c, which the step before had made its child, so
    // only a is left.
    for (const auto& [change, expected] : steps) {
        change();
        EXPECT_EQ(Names(world), expected);
    }

    World other;
    EXPECT_EQ(Names(other), "") << "another world has its own";
}

}  // namespace
}  // namespace engine
