// The shortcut list file is written durably only when the list changes: every start-up publishes
// the list again, and a durable write waits for the disk on the frame that makes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "engine/platform/DesktopAppShortcuts.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(ShortcutsRewriteTest, TheSameListIsNotWrittenAgainAndAChangedOneIs) {
    ScratchFolder folder;
    DesktopAppShortcuts shortcuts(
        {folder / "data", folder / "applications", "com.vendra.kinquest"});
    const std::string file = folder / "data/shortcuts.json";
    const std::vector<AppShortcut> first = {{"Continue", "Continue", "Back to it", ""}};
    const std::vector<AppShortcut> second = {{"Continue", "Continue", "Back to it", ""},
                                             {"ProTip", "Pro tips", "", ""}};

    shortcuts.Publish(first);
    const std::string written = Files::ReadText(file).value_or("");
    const ino_t inode = InodeOf(file);
    ASSERT_NE(inode, 0u);

    // An atomic write replaces the file, so an unchanged inode means nothing was written.
    shortcuts.Publish(first);
    EXPECT_EQ(InodeOf(file), inode);
    EXPECT_EQ(Files::ReadText(file).value_or(""), written);

    shortcuts.Publish(second);
    EXPECT_NE(Files::ReadText(file).value_or(""), written);
    EXPECT_NE(Files::ReadText(file).value_or("").find("ProTip"), std::string::npos);
}

}  // namespace
}  // namespace engine
