// The preferences store while the disk refuses it, made from outside the game: another process
// holding the store's write lock, a data folder on a small tmpfs that fills up, a data folder
// mounted read-only. The game's progress registry saves over the real store each time: a success
// is never reported as saved ("Save data: ") before it is on disk, is never lost for the run, and
// the first save the disk takes again writes everything kept meanwhile.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScratchMount.h"
#include "StartUpWorld.h"
#include "StoreFiles.h"
#include "engine/platform/Files.h"
#include "engine/platform/SqlitePrefs.h"
#include "fixtures/ScratchFolder.h"

namespace kq_reliability {
namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefs;

constexpr int kPolish = 27;

// Another program (Python's sqlite3, a process of its own) that takes the store's write lock
// (BEGIN IMMEDIATE) and keeps it for `holdSeconds`, or until Release() when that is negative.
class LockHolder {
public:
    LockHolder(const std::string& storeFile, double holdSeconds) {
        int ready[2];
        int release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0) {
            return;
        }
        // Above the standard descriptors, which a test runner may have closed: a pipe end that
        // landed on 0 or 1 would be overwritten by the child's own redirection.
        for (int* fd : {&ready[0], &ready[1], &release[0], &release[1]}) {
            const int moved = ::fcntl(*fd, F_DUPFD_CLOEXEC, 3);
            ::close(*fd);
            *fd = moved;
        }
        const std::string program =
            "import os, sqlite3, sys, time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "c.execute('BEGIN IMMEDIATE')\n"
            "os.write(1, b'L')\n"
            "hold = float(sys.argv[2])\n"
            "time.sleep(hold) if hold >= 0 else sys.stdin.read()\n"
            "c.execute('ROLLBACK')\n";
        const std::string hold = std::to_string(holdSeconds);
        m_child = ::fork();
        if (m_child == 0) {
            // The pipes close on exec; the two duplicates the program reads and writes stay.
            ::dup2(release[0], STDIN_FILENO);
            ::dup2(ready[1], STDOUT_FILENO);
            ::execlp("python3", "python3", "-c", program.c_str(), storeFile.c_str(), hold.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        // The answer is one byte in one write, and its pipe stays open until the holder has
        // ended: a write to a pipe closed behind it would end the program (and its lock) early.
        m_ready = ready[0];
        char answer = 0;
        m_locked = m_child > 0 && ::read(m_ready, &answer, 1) == 1 && answer == 'L' &&
                   WriteLockIsTaken(storeFile);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Locked() const { return m_locked; }
    // Ends the hold and waits until the lock is gone.
    void Release() {
        if (m_release >= 0) {
            ::close(m_release);
            m_release = -1;
        }
        if (m_child > 0) {
            int status = 0;
            ::waitpid(m_child, &status, 0);
            m_child = -1;
        }
        if (m_ready >= 0) {
            ::close(m_ready);
            m_ready = -1;
        }
    }

private:
    // Seen from here: a write transaction cannot begin without waiting.
    static bool WriteLockIsTaken(const std::string& storeFile) {
        sqlite3* database = nullptr;
        const bool taken =
            sqlite3_open(storeFile.c_str(), &database) == SQLITE_OK &&
            sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
        return taken;
    }

    pid_t m_child = -1;
    int m_release = -1;
    int m_ready = -1;
    bool m_locked = false;
};

class StoreOutagesTest : public ::testing::Test {
protected:
    StoreOutagesTest() {
        EXPECT_TRUE(engine::Files::EnsureFolder(Assets()));
        EXPECT_TRUE(engine::Files::WriteTextAtomic(Assets() + "/offlineData.json", FixtureTable()));
        EXPECT_TRUE(engine::Files::EnsureFolder(Data()));
    }

    std::string Assets() const { return m_folder / "assets"; }
    std::string Data() const { return m_folder / "data"; }
    std::string StoreFile() const { return Data() + "/" + SqlitePrefs::kFileName; }

    StartUpServices Services(std::shared_ptr<engine::Prefs> prefs) const {
        StartUpServices services;
        services.prefs = std::move(prefs);
        services.assetsFolder = Assets();
        services.dataFolder = Data();
        return services;
    }

    // The saved record's levels as StartUpWorld::Flags writes them, read by a new connection.
    std::string FlagsOnDisk() {
        const std::string text = SqlitePrefs(Data()).GetString("KQData", "{}");
        const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
        std::string flags;
        for (int c = 0; c < StartUpWorld::kCategories; ++c) {
            flags += c == 0 ? "" : "|";
            for (int l = 0; l < StartUpWorld::kLevels; ++l) {
                const auto path = "/Categories"_json_pointer / c / "Levels" / l;
                const bool found = record.is_object() && record.contains(path);
                const nlohmann::json level = found ? record.at(path) : nlohmann::json::object();
                flags += level.value("Success", false) ? "S" : "-";
                flags += level.value("IsFavorite", false) ? "F" : "-";
            }
        }
        return flags;
    }

    static int SaveLines(StartUpWorld& game) {
        int count = 0;
        for (const std::string& line : game.Log().Lines()) {
            count += line.starts_with("Save data: ") ? 1 : 0;
        }
        return count;
    }

    engine::ScratchFolder m_folder;
};

TEST_F(StoreOutagesTest, ALockHeldForAMomentIsWaitedOut) {
    SqlitePrefs(Data()).SetInt("CurrentLanguage", kPolish);
    auto prefs = std::make_shared<SqlitePrefs>(Data());
    StartUpWorld game(Services(prefs));
    game.RunFrames(4);
    {
        LockHolder holder(StoreFile(), 1.5);
        ASSERT_TRUE(holder.Locked());
        game.Level(0, 1).SetLevelStatus(true, false);
    }
    EXPECT_TRUE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 1);
    EXPECT_FALSE(game.LoggedError("[Prefs]"));
    EXPECT_EQ(FlagsOnDisk(), "--S-|----|----|----");
}

TEST_F(StoreOutagesTest, ALockHeldLongerKeepsTheSuccessUntilTheNextSaveStoresEverything) {
    SqlitePrefs(Data()).SetInt("CurrentLanguage", kPolish);
    auto prefs = std::make_shared<SqlitePrefs>(Data());
    StartUpWorld game(Services(prefs));
    game.RunFrames(4);

    LockHolder holder(StoreFile(), -1);
    ASSERT_TRUE(holder.Locked());
    game.Level(0, 1).SetLevelStatus(true, false);
    EXPECT_FALSE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 0) << "reported as saved while another process held the lock";
    EXPECT_TRUE(game.LoggedError("[Save] The progress is not saved to disk"));
    EXPECT_EQ(game.Flags(), "--S-|----|----|----") << "the run keeps it";
    holder.Release();
    EXPECT_EQ(FlagsOnDisk(), "----|----|----|----") << "not on disk yet";

    game.Level(2, 0).SetLevelStatus(true, true);
    EXPECT_TRUE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 1);
    EXPECT_EQ(FlagsOnDisk(), "--S-|----|SF--|----");
}

TEST_F(StoreOutagesTest, AFullDiskKeepsTheSuccessUntilThereIsRoomAgain) {
    ScratchMount disk = ScratchMount::Tmpfs(Data(), 512 << 10);
    if (!disk.Ok()) {
        GTEST_SKIP() << disk.Why();
    }
    SqlitePrefs(Data()).SetInt("CurrentLanguage", kPolish);
    auto prefs = std::make_shared<SqlitePrefs>(Data());
    StartUpWorld game(Services(prefs));
    game.RunFrames(4);

    // Every block taken: the store's next page has nowhere to go.
    const std::string filler = Data() + "/filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size()) && out.flush()) {
        }
    }
    game.Level(1, 0).SetLevelStatus(true, false);
    EXPECT_FALSE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 0) << "reported as saved on a full disk";
    EXPECT_TRUE(game.LoggedError("full")) << prefs->LastError();
    EXPECT_EQ(game.Flags(), "----|S---|----|----");

    fs::remove(filler);
    game.Level(3, 1).SetLevelStatus(true, false);
    EXPECT_TRUE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 1);
    EXPECT_EQ(FlagsOnDisk(), "----|S---|----|--S-");
}

TEST_F(StoreOutagesTest, AReadOnlyDataFolderStillShowsTheProgressAndPlaysOnInMemory) {
    {
        SqlitePrefs previous(Data());
        previous.SetString("KQData", R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,)"
                                     R"("IsFavorite":true}]}]})");
        previous.SetInt("CurrentLanguage", kPolish);
    }
    const std::string before = ReadRaw(StoreFile());
    ScratchMount readOnly = ScratchMount::ReadOnly(Data());
    if (!readOnly.Ok()) {
        GTEST_SKIP() << readOnly.Why();
    }
    auto prefs = std::make_shared<SqlitePrefs>(Data());
    StartUpWorld game(Services(prefs));
    game.RunFrames(4);
    EXPECT_FALSE(game.Log().Contains("No saved games"));
    EXPECT_EQ(game.Flags(), "SF--|----|----|----");
    EXPECT_EQ(game.Store().CurrentLanguage(), kPolish);

    game.Level(0, 1).SetLevelStatus(true, false);
    EXPECT_EQ(game.Flags(), "SFS-|----|----|----");
    EXPECT_FALSE(prefs->Ok());
    EXPECT_EQ(SaveLines(game), 0);
    EXPECT_NE(prefs->GetString("KQData").find(R"({"Id":1,"Success":true)"), std::string::npos)
        << "the session reads back what it saved";
    EXPECT_TRUE(ReadRaw(StoreFile()) == before);
}

}  // namespace
}  // namespace kq_reliability
