#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

using Result = DataFolderLock::Result;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheLockEndsWithItsHolder) {
    ScratchFolder folder;
    {
        DataFolderLock first(folder.Path());
        ASSERT_EQ(first.Acquire(), Result::Held);
        // A lock is held per open file, so a second one in this process stands for a second game.
        DataFolderLock second(folder.Path());
        EXPECT_EQ(second.Acquire(), Result::HeldElsewhere);
    }
    DataFolderLock afterwards(folder.Path());
    EXPECT_EQ(afterwards.Acquire(), Result::Held);
}

TEST(DataFolderLockTest, AFolderWhereTheFileCannotBeMadeIsUnavailableWithItsReason) {
    ScratchFolder folder;
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "file", "not a folder"));
    DataFolderLock lock(folder / "file");
    EXPECT_EQ(lock.Acquire(), Result::Unavailable);
    EXPECT_NE(lock.Problem().find("kinquest.lock"), std::string::npos) << lock.Problem();
}

TEST(DataFolderLockTest, AForwardedShortcutIsTakenOnceAndAPlantedOneIsDropped) {
    ScratchFolder folder;
    DataFolderLock running(folder.Path());
    ASSERT_EQ(running.Acquire(), Result::Held);
    EXPECT_FALSE(running.TakeForwardedShortcut());

    DataFolderLock second(folder.Path());
    ASSERT_TRUE(second.ForwardShortcut("com.vendra.kinquest.continue"));
    EXPECT_EQ(running.TakeForwardedShortcut(), "com.vendra.kinquest.continue");
    EXPECT_FALSE(running.TakeForwardedShortcut()) << "taken once";

    ScopedLogCapture log;
    for (const std::string& planted :
         {std::string("two words"), std::string("a\nline"), std::string(300, 'x'), std::string()}) {
        SCOPED_TRACE(planted);
        ASSERT_TRUE(
            Files::WriteTextAtomic(Files::JoinPath(folder.Path(), "shortcut-request"), planted));
        EXPECT_FALSE(running.TakeForwardedShortcut());
        EXPECT_FALSE(Files::Exists(Files::JoinPath(folder.Path(), "shortcut-request")));
    }
    EXPECT_TRUE(log.Contains("Dropped a forwarded shortcut"));
}

}  // namespace
}  // namespace engine
