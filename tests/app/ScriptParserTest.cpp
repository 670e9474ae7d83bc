#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ScriptParserTest, ParsesEveryCommand) {
    const char* script =
        "# a comment\n"
        "wait 1.5\n"
        "frames 3\n"
        "\n"
        "tap bound:FeedbackPanel.LikeOrHateApp(true)\n"
        "drag Canvas/List -300 0 0.5\n"
        "key back\n"
        "shot out/menu one.png\n"
        "state\n"
        "texts\n"
        "expect-log Load result: True\n"
        "expect menu \"MainMenu\"\n"
        "quit\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptParser::ParseAll(script, commands, error)) << error;
    ASSERT_EQ(commands.size(), 11u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Wait);
    EXPECT_DOUBLE_EQ(commands[0].seconds, 1.5);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].frames, 3);
    EXPECT_EQ(commands[2].target, "bound:FeedbackPanel.LikeOrHateApp(true)");
    EXPECT_EQ(commands[3].target, "Canvas/List");
    EXPECT_FLOAT_EQ(commands[3].dx, -300);
    EXPECT_DOUBLE_EQ(commands[3].seconds, 0.5);
    EXPECT_EQ(commands[4].key, ScriptKey::Back);
    EXPECT_EQ(commands[5].text, "out/menu one.png");
    EXPECT_EQ(commands[8].text, "Load result: True");
    EXPECT_EQ(commands[9].text, "menu");
    EXPECT_EQ(commands[9].json, "\"MainMenu\"");
    EXPECT_EQ(commands[10].verb, ScriptVerb::Quit);
    EXPECT_EQ(commands[10].line, 13);
}

TEST(ScriptParserTest, HoverHoldAndReleaseKeepThePointerWhereTheyLeaveIt) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptParser::ParseAll("hover next\nhold answer:1\nrelease\n", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Hover);
    EXPECT_EQ(commands[0].target, "next");
    EXPECT_EQ(commands[1].verb, ScriptVerb::Hold);
    EXPECT_EQ(commands[1].target, "answer:1");
    EXPECT_EQ(commands[2].verb, ScriptVerb::Release);
}

TEST(ScriptParserTest, PadPressAndTouchVerbsKeepTheirButtonKeyAndPoints) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ScriptParser::ParseAll(
        "pad start\npress shift+Tab\ntouch 120 640.5\ntouch-drag 900 500 300 500\n", commands,
        error))
        << error;
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].verb, ScriptVerb::Pad);
    EXPECT_EQ(commands[0].pad, ScriptPad::Start);
    EXPECT_EQ(commands[1].verb, ScriptVerb::Press);
    EXPECT_EQ(commands[1].text, "shift+Tab");
    EXPECT_EQ(commands[2].verb, ScriptVerb::Touch);
    EXPECT_FLOAT_EQ(commands[2].x, 120.0f);
    EXPECT_FLOAT_EQ(commands[2].y, 640.5f);
    EXPECT_EQ(commands[3].verb, ScriptVerb::TouchDrag);
    EXPECT_FLOAT_EQ(commands[3].x, 900.0f);
    EXPECT_FLOAT_EQ(commands[3].toX, 300.0f);
    EXPECT_FLOAT_EQ(commands[3].toY, 500.0f);
}

TEST(ScriptParserTest, MalformedLinesNameTheirLine) {
    const struct {
        const char* line;
        const char* fragment;
    } cases[] = {
        {"wait", "wait takes"},
        {"wait -1", "wait takes"},
        {"wait 1e999", "wait takes"},
        {"frames 1.5", "frames takes"},
        {"tap", "tap takes"},
        {"tap a b", "tap takes"},
        {"drag x 1", "drag takes"},
        {"drag x 1 2 99", "duration"},
        {"key escape", "key takes"},
        {"shot", "shot takes"},
        {"state now", "takes nothing"},
        {"expect menu", "JSON"},
        {"expect menu {oops", "JSON"},
        {"jump 3", "unknown command"},
        {"hover", "hover takes"},
        {"hold a b", "hold takes"},
        {"where", "where takes"},
        {"release now", "takes nothing"},
        {"pad x", "pad takes"},
        {"pad a b", "pad takes"},
        {"press", "press takes"},
        {"press NoSuchKey", "press takes"},
        {"touch 10", "touch takes"},
        {"touch 10 20 30", "touch takes"},
        {"touch 10 abc", "touch takes"},
        {"touch-drag 1 2 3", "touch-drag takes"},
        {"touch-drag 1 2 3 nan", "touch-drag takes"},
    };
    for (const auto& c : cases) {
        ScriptLineResult result = ScriptParser::ParseLine(c.line, 7);
        EXPECT_FALSE(result.command) << c.line;
        EXPECT_NE(result.error.find("script line 7: "), std::string::npos) << c.line;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << c.line << " -> " << result.error;
    }
}

}  // namespace
}  // namespace app
