// The bench's start-up split: which frames count whole, which count only their overrun of the
// frame slot, and where the figure ends. Also the parse of the level loader's timing lines.
#include "app/StartupBreakdown.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/FrameBench.h"

namespace app {
namespace {

using Phase = StartupPhase;

struct Frame {
    Phase after;
    double ms;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
    bool complete;
    std::map<std::string, double> parts;  // the parts expected to be non-zero
    double fixedWaitMs;
};

// A 10 ms slot keeps the arithmetic plain.
constexpr double kSlot = 10.0;

const Case kCases[] = {
    {"WholeRoad",
     {{Phase::Splash, 50},       // the first splash frame counts whole
      {Phase::Splash, 4},        // inside its slot: nothing
      {Phase::Splash, 13},       // 3 over its slot
      {Phase::MainStarting, 9},  // the switch: the main scene's load
      {Phase::MainStarting, 2},
      {Phase::MainStarting, 5},
      {Phase::Intro, 12},  // the table arrived, the intro started: whole
      {Phase::Intro, 30},  // 20 over its slot
      {Phase::Intro, 1},
      {Phase::MenuPicturesPending, 6},
      {Phase::MenuPicturesPending, 4},
      {Phase::Menus, 8},  // the figure ends here
      {Phase::Menus, 500},
      {Phase::Intro, 500}},
     true,
     {{"first splash frame", 50},
      {"splash fade overrun", 3},
      {"main scene load", 9},
      {"main scene start-up", 7},
      {"translations in, intro started", 12},
      {"intro overrun", 20},
      {"main menu waiting for its pictures", 10},
      {"first main-menu frame", 8}},
     4 * kSlot},
    {"ContentWithoutAnIntro",
     {{Phase::Splash, 20}, {Phase::MainStarting, 9}, {Phase::Menus, 3}},
     true,
     {{"first splash frame", 20}, {"main scene load", 9}, {"first main-menu frame", 3}},
     0.0},
    {"TheMenuNeverShows",
     {{Phase::Splash, 20}, {Phase::MainStarting, 9}, {Phase::Intro, 5}, {Phase::Intro, 11}},
     false,
     {{"first splash frame", 20},
      {"main scene load", 9},
      {"translations in, intro started", 5},
      {"intro overrun", 1}},
     kSlot},
};

class StartupBreakdownTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartupBreakdownTest, SplitsTheFramesByPhase) {
    const Case& c = GetParam();
    StartupBreakdown breakdown(kSlot);
    breakdown.AddStep("launch", 30);
    breakdown.AddStep("engine", 45);
    breakdown.StartFrames(46);
    for (const Frame& frame : c.frames) {
        breakdown.AddFrame(frame.after, frame.ms);
    }
    EXPECT_EQ(breakdown.Complete(), c.complete);
    double sum = 0.0;
    std::map<std::string, double> nonZero;
    std::vector<std::string> names;
    for (const StartupBreakdown::Part& part : breakdown.Parts()) {
        names.push_back(part.name);
        sum += part.ms;
        if (part.ms != 0.0 && part.name != "launch" && part.name != "engine" &&
            part.name != "bench set-up") {
            nonZero[part.name] = part.ms;
        }
    }
    EXPECT_EQ(nonZero, c.parts);
    // Every part is printed, zeros included, steps first and in order.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "launch");
    EXPECT_EQ(names[1], "engine");
    EXPECT_EQ(names[2], "bench set-up");
    EXPECT_EQ(breakdown.Parts()[0].ms, 30.0);
    EXPECT_EQ(breakdown.Parts()[1].ms, 15.0);
    EXPECT_EQ(breakdown.Parts()[2].ms, 1.0);
    EXPECT_DOUBLE_EQ(breakdown.WorkMs(), sum);
    EXPECT_DOUBLE_EQ(breakdown.FixedWaitMs(), c.fixedWaitMs);
}

INSTANTIATE_TEST_SUITE_P(Table, StartupBreakdownTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupBreakdownStepTest, AStepEndingBeforeThePreviousOneCountsNothing) {
    StartupBreakdown breakdown(kSlot);
    breakdown.AddStep("a", 20);
    breakdown.AddStep("b", 15);
    breakdown.AddStep("c", 25);
    const auto parts = breakdown.Parts();
    EXPECT_EQ(parts[0].ms, 20.0);
    EXPECT_EQ(parts[1].ms, 0.0);
    EXPECT_EQ(parts[2].ms, 5.0);
}

TEST(SceneTookSecondsTest, ReadsTheLoadersLinesAndNothingElse) {
    const std::vector<std::string> lines = {
        "HandlingEmotions/Checkout",
        "[VendraLog] scene took: 0.05 seconds.",
        "[info] [VendraLog] scene took: 1 seconds.",
        "[VendraLog] scene took: 0.1 seconds.",
        "[VendraLog] scene took: seconds.",
        "[VendraLog] scene took: -2 seconds.",
        "scene took: 0.3 seconds.",
    };
    EXPECT_EQ(FrameBench::SceneTookSeconds(lines), (std::vector<double>{0.05, 1.0, 0.1}));
}

}  // namespace
}  // namespace app
