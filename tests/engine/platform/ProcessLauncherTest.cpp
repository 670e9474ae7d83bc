#include "engine/platform/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

TEST(ProcessLauncherTest, ReportsTheChildsExitStatus) {
    struct Case {
        std::vector<std::string> argv;
        int exitStatus;
    };
    const Case cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 7"}, 7},
    };
    ProcessLauncher launcher;
    for (const Case& c : cases) {
        const std::optional<pid_t> child = launcher.Launch(c.argv);
        ASSERT_TRUE(child.has_value()) << c.argv[0];
        EXPECT_EQ(launcher.Wait(*child), c.exitStatus) << c.argv.back();
    }
    EXPECT_EQ(launcher.Wait(1), -1) << "not a child of this launcher";
}

TEST(ProcessLauncherTest, EveryArgumentArrivesWhole) {
    ScratchFolder folder;
    const std::vector<std::string> names = {folder / "a b", folder / "", folder / "$HOME",
                                            folder / "x;y"};
    ProcessLauncher launcher;
    std::vector<std::string> argv = {"touch"};
    argv.insert(argv.end(), names.begin(), names.end());
    ASSERT_TRUE(launcher.Launch(argv).has_value());
    launcher.WaitForAll();
    for (const char* name : {"a b", "$HOME", "x;y"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    }
}

TEST(ProcessLauncherTest, WhatCannotStartIsAnErrorLine) {
    struct Case {
        std::vector<std::string> argv;
        const char* line;
    };
    const Case cases[] = {
        {{}, "the program name is empty"},
        {{""}, "the program name is empty"},
        {{"kq-no-such-program", "x"}, "cannot start kq-no-such-program: No such file or directory"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        ProcessLauncher launcher;
        EXPECT_EQ(launcher.Launch(c.argv), std::nullopt);
        EXPECT_TRUE(capture.Contains(c.line)) << c.line;
    }
}

TEST(ProcessLauncherTest, TheChildInheritsNoOpenFileButTheStandardThree) {
    // A descriptor left open across exec on purpose, as a careless library might.
    constexpr int kLeaked = 50;
    ASSERT_EQ(::dup2(STDOUT_FILENO, kLeaked), kLeaked);
    ProcessLauncher launcher;
    const auto childHas = [&](int fd) {
        const std::optional<pid_t> child =
            launcher.Launch({"sh", "-c", "[ -e /proc/self/fd/" + std::to_string(fd) + " ]"});
        return child && launcher.Wait(*child) == 0;
    };
    EXPECT_TRUE(childHas(STDERR_FILENO));
    EXPECT_FALSE(childHas(kLeaked));
    ::close(kLeaked);
}

}  // namespace
}  // namespace engine
