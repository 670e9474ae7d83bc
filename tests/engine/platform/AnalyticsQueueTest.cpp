#include "engine/platform/AnalyticsQueue.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

std::vector<std::string> Records(AnalyticsQueue& queue, size_t count = 1000) {
    std::vector<std::string> records;
    for (const AnalyticsQueue::Entry& entry : queue.Front(count)) {
        records.push_back(entry.record);
    }
    return records;
}

TEST(AnalyticsQueueTest, EntriesLeaveInOrderOnlyWhenRemovedAndOrderHoldsAcrossRuns) {
    ScratchFolder folder;
    {
        AnalyticsQueue queue(folder.Path());
        ASSERT_TRUE(queue.Ok());
        for (const char* record : {"a", "b", "c"}) {
            queue.Push(record);
        }
        const std::vector<AnalyticsQueue::Entry> front = queue.Front(2);
        ASSERT_EQ(front.size(), 2u);
        EXPECT_EQ(Records(queue), (std::vector<std::string>{"a", "b", "c"}))
            << "reading takes nothing away";
        queue.RemoveThrough(front.back().seq);
        EXPECT_EQ(Records(queue), std::vector<std::string>{"c"});
    }
    AnalyticsQueue reopened(folder.Path());
    reopened.Push("d");
    EXPECT_EQ(Records(reopened), (std::vector<std::string>{"c", "d"}));
    reopened.Clear();
    reopened.Push("e");
    const std::vector<AnalyticsQueue::Entry> after = reopened.Front(1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GT(after[0].seq, 4) << "numbers keep rising after the queue was emptied";
}

TEST(AnalyticsQueueTest, TheBoundDropsTheOldestAndCountsThem) {
    ScratchFolder folder;
    AnalyticsQueue queue(folder.Path(), 10);
    for (const char* record : {"1111", "2222", "3333"}) {
        queue.Push(record);
    }
    EXPECT_EQ(Records(queue), (std::vector<std::string>{"2222", "3333"}));
    EXPECT_EQ(queue.Bytes(), 8u);
    EXPECT_EQ(queue.Dropped(), 1);
    queue.Push("55555555");  // needs both places
    EXPECT_EQ(Records(queue), std::vector<std::string>{"55555555"});
    EXPECT_EQ(queue.Dropped(), 3);
    queue.Push("this one is larger than the bound");
    EXPECT_EQ(Records(queue), std::vector<std::string>{"55555555"});
    EXPECT_EQ(queue.Dropped(), 4);
    queue.DropThrough(queue.Front(1)[0].seq);
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(queue.Dropped(), 5);
    EXPECT_EQ(AnalyticsQueue(folder.Path(), 10).Dropped(), 5) << "the count is kept in the file";
}

// The game killed at once after its pushes: every pushed entry is there for the next start.
TEST(AnalyticsQueueTest, PushesSurviveAKill) {
    ScratchFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsQueue queue(folder.Path());
        for (int i = 0; i < 50; ++i) {
            queue.Push("event " + std::to_string(i));
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    AnalyticsQueue queue(folder.Path());
    const std::vector<std::string> records = Records(queue);
    ASSERT_EQ(records.size(), 50u);
    EXPECT_EQ(records.front(), "event 0");
    EXPECT_EQ(records.back(), "event 49");
}

TEST(AnalyticsQueueTest, AFileThatIsNoQueueIsMovedAsideAndAFreshOneStarts) {
    ScratchFolder folder;
    const std::string path = folder / AnalyticsQueue::kFileName;
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"not SQLite", [&] { std::ofstream(path) << "just some text, not a database at all"; }},
        {"tables of another shape",
         [&] {
             sqlite3* database = nullptr;
             sqlite3_open(path.c_str(), &database);
             sqlite3_exec(database, "CREATE TABLE entries(seq INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(database);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        c.write();
        AnalyticsQueue queue(folder.Path());
        EXPECT_TRUE(queue.Ok());
        EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
        queue.Push("new");
        EXPECT_EQ(Records(queue), std::vector<std::string>{"new"});
    }
}

// Another program holding the file locked is no damage: the file and its entries stay where they
// are for the next start.
TEST(AnalyticsQueueTest, AFileLockedByAnotherProgramIsLeftAlone) {
    ScratchFolder folder;
    const std::string path = folder / AnalyticsQueue::kFileName;
    { AnalyticsQueue(folder.Path()).Push("kept"); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    {
        AnalyticsQueue queue(folder.Path());
        EXPECT_FALSE(queue.Ok());
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    AnalyticsQueue queue(folder.Path());
    EXPECT_EQ(Records(queue), std::vector<std::string>{"kept"});
}

TEST(AnalyticsQueueTest, TheInstallationIdIsKeptUntilANewOneIsAsked) {
    ScratchFolder folder;
    std::string id;
    {
        AnalyticsQueue queue(folder.Path());
        id = queue.InstallationId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    AnalyticsQueue queue(folder.Path());
    EXPECT_EQ(queue.InstallationId(), id);
    queue.Clear();
    EXPECT_EQ(queue.InstallationId(), id);
    queue.NewInstallationId();
    EXPECT_NE(queue.InstallationId(), id);
}

TEST(AnalyticsQueueTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysSo) {
    ScratchFolder folder;
    std::ofstream(folder / "file") << "a file where the folder should be";
    AnalyticsQueue queue(folder / "file/data");
    EXPECT_FALSE(queue.Ok());
    queue.Push("lost");
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(queue.Dropped(), 1);
    EXPECT_TRUE(queue.Front(10).empty());
}

}  // namespace
}  // namespace engine
