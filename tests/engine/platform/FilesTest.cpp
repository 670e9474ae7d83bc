#include "engine/platform/Files.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fixtures/ScopedFileSizeLimit.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Restores an environment variable when the scope ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(FilesTest, JoinPathPutsExactlyOneSlashBetween) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* joined;
    };
    const Case cases[] = {
        {"assets", "offlineData.json", "assets/offlineData.json"},
        {"assets", "/offlineData.json", "assets/offlineData.json"},
        {"assets/", "/offlineData.json", "assets/offlineData.json"},
        {"/data/kinquest", "logs/today.log", "/data/kinquest/logs/today.log"},
        {"/", "x", "/x"},
        {"", "x", "x"},
        {"", "/x", "x"},
        {"assets", "", "assets/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::JoinPath(c.folder, c.relative), c.joined)
            << c.folder << " + " << c.relative;
    }
    const Files files("/game/assets", "/home/p/.local/share/kinquest");
    EXPECT_EQ(files.AssetPath("/offlineData.json"), "/game/assets/offlineData.json");
    EXPECT_EQ(files.DataPath("screenshot.png"), "/home/p/.local/share/kinquest/screenshot.png");
}

TEST(FilesTest, DefaultDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;  // nullptr: the account's home from the password database
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/kinquest"},
        {"/xdg/data/", "/home/p", "/xdg/data/kinquest"},
        {nullptr, "/home/p", "/home/p/.local/share/kinquest"},
        {"", "/home/p", "/home/p/.local/share/kinquest"},
        {"relative/data", "/home/p", "/home/p/.local/share/kinquest"},
        {nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + ", " +
                     (c.home ? c.home : "(unset)"));
        const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnv home("HOME", c.home);
        const std::string folder = Files::DefaultDataFolder();
        if (c.expected) {
            EXPECT_EQ(folder, c.expected);
        } else {
            EXPECT_FALSE(folder.empty());
            EXPECT_TRUE(folder.ends_with("/.local/share/kinquest")) << folder;
        }
    }
}

TEST(FilesTest, BytesRoundTripExactly) {
    ScratchFolder folder;
    std::vector<uint8_t> every;
    for (int i = 0; i < 256 * 4; ++i) {
        every.push_back(static_cast<uint8_t>(i * 7));
    }
    const std::vector<std::vector<uint8_t>> payloads = {
        {}, {0}, {0, 0, 0}, every, std::vector<uint8_t>(300 * 1024, 0xAB)};
    for (const auto& bytes : payloads) {
        SCOPED_TRACE(bytes.size());
        const std::string path = folder.File("blob.bin");
        ASSERT_TRUE(Files::WriteBytesAtomic(path, bytes));
        EXPECT_EQ(Files::ReadBytes(path), bytes);
    }
    const std::string text = "line one\nnul:\0:end\r\nzażółć"s;
    ASSERT_TRUE(Files::WriteTextAtomic(folder.File("t.txt"), text));
    EXPECT_EQ(Files::ReadText(folder.File("t.txt")), text);
    EXPECT_EQ(folder.Tree(), (std::vector<std::string>{"blob.bin", "t.txt"}));
}

TEST(FilesTest, WriteReplacesTheOldFileWithoutLeavingATemporaryFile) {
    ScratchFolder folder;
    const std::string path = folder.File("screenshot.png");
    ASSERT_TRUE(Files::WriteTextAtomic(path, "a much longer first version"));
    ASSERT_TRUE(Files::WriteTextAtomic(path, "short"));
    EXPECT_EQ(Files::ReadText(path), "short");
    EXPECT_EQ(folder.Tree(), std::vector<std::string>{"screenshot.png"});
}

TEST(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        // Prepares the folder and returns the path to write to.
        std::string (*make)(const ScratchFolder&);
        bool needsPermissions;  // root writes through permission bits
        bool limitFileSize;     // the disk fills up half way through the write
    };
    const Case cases[] = {
        {"folder missing", [](const ScratchFolder& f) { return f.File("missing/file.txt"); }, false,
         false},
        {"target is a folder",
         [](const ScratchFolder& f) {
             fs::create_directory(f.File("dir"));
             fs::create_directory(f.File("dir/keep"));
             return f.File("dir");
         },
         false, false},
        {"disk full during the write",
         [](const ScratchFolder& f) {
             EXPECT_TRUE(Files::WriteTextAtomic(f.File("file.txt"), "old contents"));
             return f.File("file.txt");
         },
         false, true},
        {"folder without write permission",
         [](const ScratchFolder& f) {
             fs::create_directory(f.File("ro"));
             EXPECT_TRUE(Files::WriteTextAtomic(f.File("ro/file.txt"), "old contents"));
             fs::permissions(f.File("ro"), fs::perms::owner_read | fs::perms::owner_exec);
             return f.File("ro/file.txt");
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0) {
            continue;
        }
        ScratchFolder folder;
        const std::string path = c.make(folder);
        const std::vector<std::string> treeBefore = folder.Tree();
        const std::optional<std::string> before = Files::ReadText(path);

        ScopedLogCapture log;
        bool written = true;
        {
            std::optional<ScopedFileSizeLimit> limit;
            if (c.limitFileSize) {
                limit.emplace(64 * 1024);
            }
            written = Files::WriteTextAtomic(path, std::string(1024 * 1024, 'n'));
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Files::ReadText(path), before);
        EXPECT_EQ(folder.Tree(), treeBefore);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Sink().Entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(path)) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("the old file is unchanged")) << log.Lines()[0];
    }
}

TEST(FilesTest, ReadsOfWhatIsNotAReadableFileGiveNothing) {
    ScratchFolder folder;
    fs::create_directory(folder.File("dir"));
    ScopedLogCapture log;
    for (const std::string& path : {folder.File("missing.json"), folder.File("dir"),
                                    std::string("/dev/zero"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Files::ReadText(path), std::nullopt);
        EXPECT_EQ(Files::ReadBytes(path), std::nullopt);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(FilesTest, EnsureFolderCreatesParentsAndReportsWhatItCannotCreate) {
    ScratchFolder folder;
    ScopedLogCapture log;
    EXPECT_TRUE(Files::EnsureFolder(folder.File("a/b/c")));
    EXPECT_TRUE(fs::is_directory(folder.File("a/b/c")));
    EXPECT_TRUE(Files::EnsureFolder(folder.File("a/b/c")));  // already there
    EXPECT_TRUE(Files::EnsureFolder(folder.File("a/b/c/")));
    EXPECT_TRUE(log.Lines().empty());

    ASSERT_TRUE(Files::WriteTextAtomic(folder.File("plain"), "x"));
    for (const std::string& path :
         {folder.File("plain"), folder.File("plain/sub"), std::string()}) {
        SCOPED_TRACE(path);
        log.Sink().Clear();
        EXPECT_FALSE(Files::EnsureFolder(path));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(path)) << log.Lines()[0];
    }
    EXPECT_EQ(Files::ReadText(folder.File("plain")), "x");
}

}  // namespace
}  // namespace engine
