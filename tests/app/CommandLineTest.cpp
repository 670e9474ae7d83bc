#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r = ParseCommandLine({"--headless", "--screen", "1280x720",   "--window=800x600",
                                      "--data-dir", "/tmp/d",   "--assets",   "/a",
                                      "--lang",     "pl",       "--script",   "-",
                                      "--seconds",  "3",        "--shortcut", "com.x.continue",
                                      "--log-file", "/tmp/l",   "--renderer", "software"});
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
        {"--nope\x01"},
        {"--screen=\n"},
    };
    for (const auto& args : bad) {
        ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_EQ(r.error.rfind("kinquest: ", 0), 0u) << r.error;
    }
}

}  // namespace
}  // namespace app
