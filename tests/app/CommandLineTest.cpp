#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = ParseCommandLine({"--headless", "--screen", "1280x720",   "--window=800x600",
                                      "--data-dir", "/tmp/d",   "--assets",   "/a",
                                      "--lang",     "pl",       "--script",   "-",
                                      "--seconds",  "3",        "--shortcut", "com.x.continue",
                                      "--log-file", "/tmp/l",   "--renderer", "software",
                                      "--seed",     "42"});
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.language, "pl");
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_DOUBLE_EQ(o.seconds, 3);
    EXPECT_EQ(o.shortcut, "com.x.continue");
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(o.randomSeed, 42u);
}

TEST(CommandLineTest, UsageErrorsAreOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--nope"},
        {"--screen"},
        {"--screen", "big"},
        {"--screen", "10x10"},
        {"--seconds", "-2"},
        {"--seconds", "nan"},
        {"--headless=yes"},
        // Found by fuzzing: a control character in an argument must not break the one line.
        {"--screen\n80x720"},
        {"--shortcut"},
        {"--renderer", "gpu"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--nope\x01"},
        {"--screen=\n"},
        // A megabyte of argument is quoted in part, with its size.
        {"--screen", std::string(1 << 20, 'x')},
        {"--lang", "\x1b[2J"},
    };
    for (const auto& args : bad) {
        ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_EQ(r.error.find('\x1b'), std::string::npos);
        EXPECT_LT(r.error.size(), 512u);
        EXPECT_EQ(r.error.rfind("kinquest: ", 0), 0u) << r.error;
    }
}

TEST(CommandLineTest, SceneTargetsNamePhaseAndViewAsTheSceneFileDoes) {
    struct Case {
        const char* text;
        bool valid;
        int phaseId;
        int viewIndex;
    };
    const Case cases[] = {
        {"HandlingEmotions/Checkout", true, -1, 0},
        {"HandlingEmotions/Checkout@Intro:4", true, -1, 3},
        {"HandlingEmotions/Checkout@middle:2", true, 1, 1},
        {"HandlingEmotions/Checkout@Right", true, 2, 0},
        {"HandlingEmotions/Checkout@Left:0", false, 0, 0},
        {"HandlingEmotions/Checkout@Sideways:1", false, 0, 0},
        {"HandlingEmotions/Checkout@Left:x", false, 0, 0},
        {"HandlingEmotions/Checkout@Left:", false, 0, 0},
        {"HandlingEmotions", false, 0, 0},
        {"HandlingEmotions/../x", false, 0, 0},
        {"/Checkout", false, 0, 0},
    };
    for (const Case& c : cases) {
        ParseResult r = ParseCommandLine({"--scene", c.text});
        ASSERT_EQ(r.options.has_value(), c.valid) << c.text;
        if (c.valid) {
            ASSERT_TRUE(r.options->scene) << c.text;
            EXPECT_EQ(r.options->scene->levelPath, "HandlingEmotions/Checkout") << c.text;
            EXPECT_EQ(r.options->scene->phaseId, c.phaseId) << c.text;
            EXPECT_EQ(r.options->scene->viewIndex, c.viewIndex) << c.text;
        }
    }
}

}  // namespace
}  // namespace app
