/*
 * Checks which part of the screen has to be redrawn when one frame's list of draws is compared
 * with the previous one. Each Compare call also becomes the reference for the next, so the order
 * of calls on a tracker matters. The table cases use a new tracker each, whose first comparison
 * reports the whole screen.
 */
#include "engine/ui/DamageTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Entry = DamageTracker::Entry;

const Rect kScreen{0, 0, 100, 100};
const int kA = 1;
const int kB = 2;
const int kBlur = 3;

// The entry is identified by the key's address, not its value. Pass one of the constants above,
// because the address of a temporary would dangle once the call is over.
Entry Draw(const int& key, uint64_t signature, Rect bounds, bool readsBehind = false) {
    return {&key, signature, bounds, readsBehind};
}

// Each case: a first frame (its damage is the whole screen), then a second frame and the damage
// it must have.
struct Case {
    const char* name;
    std::vector<Entry> first;
    std::vector<Entry> second;
    Rect damage;
};

// Damage is one rectangle enclosing the old and new places. A move from x 10..30 to 30..50 gives x
// 10 to 50, so {10, 10, 40, 20}. A rectangle reaching from 90 to 110 is cut at the screen's edge
// of 100.
TEST(DamageTrackerTest, DamagesTheOldAndNewRectanglesOfWhatChanged) {
    const Rect a{10, 10, 20, 20};
    const Rect b{50, 50, 10, 10};
    const std::vector<Case> cases = {
        {"nothing changed", {Draw(kA, 1, a), Draw(kB, 2, b)}, {Draw(kA, 1, a), Draw(kB, 2, b)}, {}},
        {"faded in place", {Draw(kA, 1, a), Draw(kB, 2, b)}, {Draw(kA, 7, a), Draw(kB, 2, b)}, a},
        {"moved: old and new place",
         {Draw(kA, 1, a)},
         {Draw(kA, 1, {30, 10, 20, 20})},
         {10, 10, 40, 20}},
        {"appeared", {Draw(kA, 1, a)}, {Draw(kA, 1, a), Draw(kB, 2, b)}, b},
        {"gone", {Draw(kA, 1, a), Draw(kB, 2, b)}, {Draw(kA, 1, a)}, b},
        // What shows differently lies where the two overlap, inside the one that moved.
        {"drawn in another order",
         {Draw(kA, 1, a), Draw(kB, 2, b)},
         {Draw(kB, 2, b), Draw(kA, 1, a)},
         a},
        {"partly off the screen",
         {Draw(kA, 1, {90, 90, 20, 20})},
         {Draw(kA, 2, {90, 90, 20, 20})},
         {90, 90, 10, 10}},
        {"a blur over the change is redrawn whole",
         {Draw(kA, 1, a), Draw(kBlur, 3, {0, 0, 60, 60}, true)},
         {Draw(kA, 2, a), Draw(kBlur, 3, {0, 0, 60, 60}, true)},
         {0, 0, 60, 60}},
        {"a blur away from the change stays",
         {Draw(kA, 1, a), Draw(kBlur, 3, {70, 70, 20, 20}, true)},
         {Draw(kA, 2, a), Draw(kBlur, 3, {70, 70, 20, 20}, true)},
         a},
    };
    for (const Case& c : cases) {
        DamageTracker tracker;
        EXPECT_EQ(tracker.Compare(c.first, kScreen), kScreen) << c.name << ": first frame";
        EXPECT_EQ(tracker.Compare(c.second, kScreen), c.damage) << c.name;
    }
}

TEST(DamageTrackerTest, InvalidateOrANewScreenSizeDamagesEverything) {
    DamageTracker tracker;
    const std::vector<Entry> frame = {Draw(kA, 1, {10, 10, 20, 20})};
    tracker.Compare(frame, kScreen);
    // Forces full damage for one comparison only: the next one with the same frame is empty again.
    tracker.Invalidate();
    EXPECT_EQ(tracker.Compare(frame, kScreen), kScreen);
    EXPECT_EQ(tracker.Compare(frame, kScreen), Rect{});
    const Rect larger{0, 0, 200, 100};
    EXPECT_EQ(tracker.Compare(frame, larger), larger);
}

}  // namespace
}  // namespace engine
