#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/SqlitePrefs.h"
#include "fixtures/ScopedFileSizeLimit.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string DbPath(const ScratchFolder& folder) {
    return folder.File(SqlitePrefs::kFileName);
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadRaw(const std::string& path) {
    return Files::ReadText(path).value_or("<missing>");
}

// Runs SQL on the store's file from outside, as another tool would.
void ExecuteSql(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
}

std::vector<std::string> QueryRows(const std::string& path, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return rows;
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, &sqlite3_close);
    sqlite3_exec(
        raw, sql.c_str(),
        [](void* out, int columns, char** values, char**) {
            std::string row;
            for (int i = 0; i < columns; ++i) {
                row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, nullptr);
    return rows;
}

// ---- The typed semantics, the same for both stores ------------------------------------------

struct MemoryStore {
    static std::unique_ptr<Prefs> Open(const std::string&) {
        return std::make_unique<MemoryPrefs>();
    }
    static constexpr bool kPersistent = false;
};
struct SqliteStore {
    static std::unique_ptr<Prefs> Open(const std::string& folder) {
        return std::make_unique<SqlitePrefs>(folder);
    }
    static constexpr bool kPersistent = true;
};

template <class StoreType>
class PrefsContractTest : public ::testing::Test {
protected:
    void SetUp() override { OpenAt(m_folder.Path()); }
    void OpenAt(const std::string& folder) {
        m_prefs.reset();
        m_openedAt = folder;
        m_prefs = StoreType::Open(folder);
    }
    // Persistent stores are closed and opened again; the memory store stays as it is.
    void Reopen() {
        if (StoreType::kPersistent) {
            OpenAt(m_openedAt);
        }
    }
    Prefs& Store() { return *m_prefs; }

    ScratchFolder m_folder;
    std::string m_openedAt;
    std::unique_ptr<Prefs> m_prefs;
};

using StoreTypes = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsContractTest, StoreTypes);

struct Step {
    enum Kind { SetInt, SetString, Delete } kind;
    std::string key;
    int intValue = 0;
    std::string stringValue;
};
Step SetI(std::string key, int value) {
    return {Step::SetInt, std::move(key), value, {}};
}
Step SetS(std::string key, std::string value) {
    return {Step::SetString, std::move(key), 0, std::move(value)};
}
Step Del(std::string key) {
    return {Step::Delete, std::move(key), 0, {}};
}

// After the steps, `key` is read with the defaults 7 and "dflt".
struct ContractCase {
    const char* name;
    std::vector<Step> steps;
    std::string key;
    bool has;
    int intValue;
    std::string stringValue;
};

using namespace std::string_literals;
const std::string kAwkward = "a\0b 'quoted' \"too\"; DROP TABLE prefs; -- zażółć"s;
const std::string kLong(200 * 1024, 'x');

const std::vector<ContractCase> kContractCases = {
    {"missing key gives the defaults", {}, "k", false, 7, "dflt"},
    {"int", {SetI("k", 5)}, "k", true, 5, "dflt"},
    {"string", {SetS("k", "hi")}, "k", true, 7, "hi"},
    {"int extremes: min", {SetI("k", INT_MIN)}, "k", true, INT_MIN, "dflt"},
    {"int extremes: max", {SetI("k", INT_MAX)}, "k", true, INT_MAX, "dflt"},
    {"zero is a value, not missing", {SetI("k", 0)}, "k", true, 0, "dflt"},
    {"empty string is a value, not missing", {SetS("k", "")}, "k", true, 7, ""},
    {"string that looks like a number stays a string", {SetS("k", "12")}, "k", true, 7, "12"},
    {"int replaced by a string", {SetI("k", 1), SetS("k", "s")}, "k", true, 7, "s"},
    {"string replaced by an int", {SetS("k", "s"), SetI("k", 3)}, "k", true, 3, "dflt"},
    {"last set wins", {SetI("k", 1), SetI("k", 2), SetI("k", 3)}, "k", true, 3, "dflt"},
    {"delete", {SetI("k", 1), Del("k")}, "k", false, 7, "dflt"},
    {"delete of a missing key", {Del("k")}, "k", false, 7, "dflt"},
    {"set again after delete", {SetS("k", "a"), Del("k"), SetS("k", "b")}, "k", true, 7, "b"},
    {"delete leaves other keys", {SetI("a", 1), SetI("k", 2), Del("a")}, "k", true, 2, "dflt"},
    {"keys are case sensitive", {SetI("K", 1)}, "k", false, 7, "dflt"},
    {"empty key", {SetI("", 4)}, "", true, 4, "dflt"},
    {"bytes and quotes kept exactly", {SetS("k", kAwkward)}, "k", true, 7, kAwkward},
    {"awkward key", {SetI(kAwkward, 9)}, kAwkward, true, 9, "dflt"},
    {"long string", {SetS("k", kLong)}, "k", true, 7, kLong},
};

TYPED_TEST(PrefsContractTest, TypedGetSetDeleteAndHasSurviveReopen) {
    for (const ContractCase& c : kContractCases) {
        SCOPED_TRACE(c.name);
        this->OpenAt(this->m_folder.File(std::string("case-") + c.name));
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::SetInt:
                    this->Store().SetInt(step.key, step.intValue);
                    break;
                case Step::SetString:
                    this->Store().SetString(step.key, step.stringValue);
                    break;
                case Step::Delete:
                    this->Store().DeleteKey(step.key);
                    break;
            }
        }
        for (const char* when : {"in the session", "after reopening"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(this->Store().HasKey(c.key), c.has);
            EXPECT_EQ(this->Store().GetInt(c.key, 7), c.intValue);
            EXPECT_EQ(this->Store().GetString(c.key, "dflt"), c.stringValue);
            EXPECT_TRUE(this->Store().Ok()) << this->Store().LastError();
            this->Reopen();
        }
    }
}

TYPED_TEST(PrefsContractTest, DefaultsOfTheGettersAreZeroAndEmpty) {
    EXPECT_EQ(this->Store().GetInt("none"), 0);
    EXPECT_EQ(this->Store().GetString("none"), "");
}

// A default-constructed view has no characters at all (a null data pointer); it is still the
// empty string, not "no value".
TYPED_TEST(PrefsContractTest, EmptyViewsAreEmptyStrings) {
    this->Store().SetString(std::string_view{}, std::string_view{});
    this->Reopen();
    EXPECT_TRUE(this->Store().HasKey(""));
    EXPECT_EQ(this->Store().GetString("", "dflt"), "");
}

TYPED_TEST(PrefsContractTest, ManyKeysKeepTheirOwnValues) {
    for (int i = 0; i < 50; ++i) {
        this->Store().SetInt("int" + std::to_string(i), i * 11);
        this->Store().SetString("str" + std::to_string(i), "v" + std::to_string(i));
    }
    this->Reopen();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(this->Store().GetInt("int" + std::to_string(i), -1), i * 11);
        EXPECT_EQ(this->Store().GetString("str" + std::to_string(i)), "v" + std::to_string(i));
    }
}

// ---- MemoryPrefs as a test double ------------------------------------------------------------

TEST(MemoryPrefsTest, RecordsWritesInOrder) {
    MemoryPrefs prefs;
    prefs.SetInt("LastCategory", 2);
    prefs.SetString("soundMutedKey", "true");
    prefs.DeleteKey("LastCategory");
    prefs.GetInt("LastCategory");
    EXPECT_EQ(prefs.Writes(),
              (std::vector<std::string>{"SetInt LastCategory 2", "SetString soundMutedKey true",
                                        "DeleteKey LastCategory"}));
    prefs.ClearWrites();
    EXPECT_TRUE(prefs.Writes().empty());
    EXPECT_EQ(prefs.GetString("soundMutedKey"), "true");
}

// ---- SqlitePrefs: the file ----------------------------------------------------------------------

TEST(SqlitePrefsTest, StoresIntsAsIntegerAndStringsAsTextInAWalFile) {
    ScratchFolder folder;
    {
        SqlitePrefs prefs(folder.Path());
        EXPECT_EQ(prefs.Path(), DbPath(folder));
        prefs.SetInt("CurrentLanguage", 27);
        prefs.SetString("KQData", "{\"a\":1}");
        prefs.SetString("soundMutedKey", "12");
    }
    EXPECT_EQ(QueryRows(DbPath(folder), "SELECT key, typeof(value), value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"CurrentLanguage|integer|27", "KQData|text|{\"a\":1}",
                                        "soundMutedKey|text|12"}));
    EXPECT_EQ(QueryRows(DbPath(folder), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(SqlitePrefsTest, ValuesOfOtherTypesWrittenFromOutsideReadAsDefaults) {
    ScratchFolder folder;
    { SqlitePrefs create(folder.Path()); }
    ExecuteSql(DbPath(folder),
               "INSERT INTO prefs VALUES('real', 1.5), ('blob', x'6869'), ('null', NULL), "
               "('huge', 10000000000), ('tiny', -10000000000)");
    SqlitePrefs prefs(folder.Path());
    for (const char* key : {"real", "blob", "null", "huge", "tiny"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs.HasKey(key));
        EXPECT_EQ(prefs.GetInt(key, 7), 7);
        EXPECT_EQ(prefs.GetString(key, "dflt"), "dflt");
    }
}

TEST(SqlitePrefsTest, CreatesAMissingDataFolder) {
    ScratchFolder folder;
    const std::string nested = folder.File("a/b/kinquest");
    {
        SqlitePrefs prefs(nested);
        prefs.SetInt("k", 1);
        EXPECT_TRUE(prefs.Ok());
    }
    EXPECT_EQ(SqlitePrefs(nested).GetInt("k"), 1);
}

// A child process sets a value, says so through a pipe the moment the set returns, and is killed
// at once with no chance to flush or close anything. The value must be in the file.
TEST(SqlitePrefsTest, ValueSurvivesTheProcessBeingKilledRightAfterTheSet) {
    ScratchFolder folder;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string value =
            "progress-" + std::to_string(round) + std::string(round * 500, '#');
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SqlitePrefs prefs(folder.Path());
            prefs.SetInt("round", round);
            prefs.SetString("KQData", value);
            if (::write(pipeEnds[1], "ok", 2) != 2) {
                ::_exit(1);
            }
            while (true) {
                ::pause();
            }
        }
        ::close(pipeEnds[1]);
        char reply[2] = {};
        const ssize_t got = ::read(pipeEnds[0], reply, sizeof reply);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        ASSERT_EQ(std::string(reply, got > 0 ? static_cast<size_t>(got) : 0), "ok");
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SqlitePrefs reopened(folder.Path());
        EXPECT_TRUE(reopened.Ok()) << reopened.LastError();
        EXPECT_EQ(reopened.GetInt("round", -1), round);
        EXPECT_EQ(reopened.GetString("KQData"), value);
    }
}

// ---- SqlitePrefs: damaged files ---------------------------------------------------------------

std::string RandomBytes(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A real store with enough rows to span several pages, cut to `keep` of its bytes.
void WriteTruncatedStore(const ScratchFolder& folder, double keep) {
    {
        SqlitePrefs prefs(folder.Path());
        for (int i = 0; i < 200; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    const std::string bytes = ReadRaw(DbPath(folder));
    WriteRaw(DbPath(folder), bytes.substr(0, static_cast<size_t>(bytes.size() * keep)));
}

struct DamageCase {
    const char* name;
    void (*make)(const ScratchFolder&);
};

const DamageCase kDamageCases[] = {
    {"random bytes", [](const ScratchFolder& f) { WriteRaw(DbPath(f), RandomBytes(8192)); }},
    {"a few bytes of text", [](const ScratchFolder& f) { WriteRaw(DbPath(f), "hello"); }},
    {"random bytes with a journal beside them",
     [](const ScratchFolder& f) {
         WriteRaw(DbPath(f), RandomBytes(4096));
         WriteRaw(DbPath(f) + "-wal", RandomBytes(1000));
         WriteRaw(DbPath(f) + "-shm", RandomBytes(1000));
     }},
    {"store cut in half", [](const ScratchFolder& f) { WriteTruncatedStore(f, 0.5); }},
    {"store cut to its header", [](const ScratchFolder& f) { WriteTruncatedStore(f, 0.02); }},
    {"prefs table without the key column",
     [](const ScratchFolder& f) { ExecuteSql(DbPath(f), "CREATE TABLE prefs(name, data)"); }},
    {"prefs table without a unique key",
     [](const ScratchFolder& f) { ExecuteSql(DbPath(f), "CREATE TABLE prefs(key, value)"); }},
    {"prefs is a view",
     [](const ScratchFolder& f) {
         ExecuteSql(DbPath(f), "CREATE VIEW prefs AS SELECT 1 AS key, 2 AS value");
     }},
};

TEST(SqlitePrefsTest, DamagedFileIsMovedAsideLoggedAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        c.make(folder);
        const std::string damaged = ReadRaw(DbPath(folder));
        const bool hadJournal = Files::Exists(DbPath(folder) + "-wal");

        ScopedLogCapture log;
        SqlitePrefs prefs(folder.Path());
        EXPECT_TRUE(prefs.Ok()) << prefs.LastError();
        EXPECT_FALSE(prefs.LastError().empty());
        // A cut store still yields some of its rows; whatever comes back is what was written.
        if (prefs.HasKey("key0")) {
            EXPECT_EQ(prefs.GetString("key0"), std::string(100, 'v'));
        }

        std::vector<std::string> aside;
        for (const std::string& name : folder.Names()) {
            if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0) {
                aside.push_back(name);
            }
        }
        ASSERT_FALSE(aside.empty());
        const std::string asidePath = folder.File(aside.front());
        EXPECT_TRUE(ReadRaw(asidePath) == damaged) << "the file moved aside is not the one found";
        if (hadJournal) {
            EXPECT_TRUE(Files::Exists(asidePath + "-wal"));
            EXPECT_TRUE(Files::Exists(asidePath + "-shm"));
        }
        ASSERT_EQ(log.Sink().Entries().size(), 1u);
        EXPECT_EQ(log.Sink().Entries()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(DbPath(folder))) << log.Lines()[0];
        EXPECT_TRUE(log.Contains("moved it to " + asidePath)) << log.Lines()[0];

        prefs.SetString("fresh", "yes");
        EXPECT_EQ(prefs.GetString("fresh"), "yes");
        EXPECT_EQ(SqlitePrefs(folder.Path()).GetString("fresh"), "yes");
    }
}

TEST(SqlitePrefsTest, ValuesStillReadableInADamagedFileAreCarriedIntoTheFreshStore) {
    // The key index of prefs is swapped with that of another table (pages 3 and 5 of a fresh
    // file), so lookups by key miss rows that a table scan still reads: a value set and read back
    // through such a file would be gone in the next session.
    ScratchFolder folder;
    ExecuteSql(DbPath(folder),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
               "CREATE TABLE other(key TEXT PRIMARY KEY NOT NULL, value);"
               "INSERT INTO prefs VALUES('CurrentLanguage', 2), ('KQData', '{\"Categories\":[]}');"
               "INSERT INTO other VALUES('stale', 1);"
               "PRAGMA writable_schema=ON;"
               "UPDATE sqlite_master SET rootpage = 8 - rootpage "
               "WHERE name IN ('sqlite_autoindex_prefs_1', 'sqlite_autoindex_other_1');");
    ASSERT_NE(QueryRows(DbPath(folder), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    ScopedLogCapture log;
    {
        SqlitePrefs prefs(folder.Path());
        EXPECT_TRUE(prefs.Ok()) << prefs.LastError();
        EXPECT_TRUE(log.Contains("with the 2 values still readable in it"))
            << ::testing::PrintToString(log.Lines());
        EXPECT_EQ(prefs.GetInt("CurrentLanguage"), 2);
        EXPECT_EQ(prefs.GetString("KQData"), "{\"Categories\":[]}");
        prefs.SetInt("CurrentLanguage", 27);
    }
    SqlitePrefs reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("CurrentLanguage"), 27);
    EXPECT_EQ(reopened.GetString("KQData"), "{\"Categories\":[]}");
    EXPECT_EQ(QueryRows(DbPath(folder), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST(SqlitePrefsTest, SecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    ScratchFolder folder;
    ScopedLogCapture log;
    WriteRaw(DbPath(folder), "first");
    { SqlitePrefs prefs(folder.Path()); }
    // Damage the fresh file again at once; its aside name must not land on the first one.
    std::error_code ignored;
    fs::remove(DbPath(folder) + "-wal", ignored);
    fs::remove(DbPath(folder) + "-shm", ignored);
    WriteRaw(DbPath(folder), "second");
    { SqlitePrefs prefs(folder.Path()); }
    std::vector<std::string> contents;
    for (const std::string& name : folder.Names()) {
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            contents.push_back(ReadRaw(folder.File(name)));
        }
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST(SqlitePrefsTest, UsableFilesAreKeptInPlace) {
    struct Case {
        const char* name;
        void (*make)(const ScratchFolder&);
        void (*check)(const ScratchFolder&, SqlitePrefs&);
    };
    const Case cases[] = {
        {"empty file", [](const ScratchFolder& f) { WriteRaw(DbPath(f), ""); },
         [](const ScratchFolder&, SqlitePrefs&) {}},
        {"database without the prefs table",
         [](const ScratchFolder& f) {
             ExecuteSql(DbPath(f), "CREATE TABLE other(x); INSERT INTO other VALUES(42)");
         },
         [](const ScratchFolder& f, SqlitePrefs&) {
             EXPECT_EQ(QueryRows(DbPath(f), "SELECT x FROM other"), std::vector<std::string>{"42"});
         }},
        {"prefs table with an extra column",
         [](const ScratchFolder& f) {
             ExecuteSql(DbPath(f),
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, note);"
                        "INSERT INTO prefs VALUES('kept', 5, 'x')");
         },
         [](const ScratchFolder&, SqlitePrefs& prefs) { EXPECT_EQ(prefs.GetInt("kept"), 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        c.make(folder);
        ScopedLogCapture log;
        SqlitePrefs prefs(folder.Path());
        EXPECT_TRUE(prefs.Ok());
        EXPECT_EQ(prefs.LastError(), "");
        prefs.SetInt("k", 1);
        EXPECT_EQ(prefs.GetInt("k"), 1);
        c.check(folder, prefs);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        for (const std::string& name : folder.Names()) {
            EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
        }
    }
}

// ---- SqlitePrefs: folders that cannot be written -------------------------------------------

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

TEST(SqlitePrefsTest, UnwritableFolderFallsBackToMemoryForTheSession) {
    struct Case {
        const char* name;
        bool needsPermissions;  // root writes through permission bits
        std::string (*make)(const ScratchFolder&);
    };
    const Case cases[] = {
        {"folder path runs through a regular file", false,
         [](const ScratchFolder& f) {
             WriteRaw(f.File("file"), "x");
             return f.File("file/kinquest");
         }},
        {"folder without write permission", true,
         [](const ScratchFolder& f) {
             const std::string path = f.File("readonly");
             fs::create_directory(path);
             fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
             return path;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && RunningAsRoot()) {
            continue;  // permission bits do not stop root; the first case still runs
        }
        ScratchFolder folder;
        const std::string dataFolder = c.make(folder);
        ScopedLogCapture log;
        SqlitePrefs prefs(dataFolder);
        EXPECT_FALSE(prefs.Ok());
        EXPECT_TRUE(prefs.IsInMemory());
        EXPECT_FALSE(prefs.LastError().empty());
        EXPECT_TRUE(log.Contains("keeping them in memory for this run only"));
        EXPECT_TRUE(log.Contains(prefs.Path()));

        prefs.SetInt("LastCategory", 3);
        prefs.SetString("KQData", "{}");
        prefs.DeleteKey("gone");
        EXPECT_EQ(prefs.GetInt("LastCategory"), 3);
        EXPECT_EQ(prefs.GetString("KQData"), "{}");
        EXPECT_EQ(prefs.GetString("LastCategory", "typed"), "typed");
        EXPECT_FALSE(Files::Exists(prefs.Path()));
    }
}

// The disk fills up in the middle of a session: the refused set and the values saved before it
// are read back, the store says it is not saving, and the first set the disk takes again saves
// everything, so the next run has it all.
TEST(SqlitePrefsTest, AWriteTheDiskRefusesIsKeptAndSavedWithTheFirstWriteThatLands) {
    ScratchFolder folder;
    const std::string big(4 * 1024 * 1024, 'z');
    {
        SqlitePrefs prefs(folder.Path());
        prefs.SetInt("before", 1);
        prefs.SetString("text", "kept");
        ScopedLogCapture log;
        {
            ScopedFileSizeLimit limit(256 * 1024);
            prefs.SetString("big", big);
            prefs.DeleteKey("text");
            EXPECT_EQ(prefs.GetString("big"), big);
            EXPECT_FALSE(prefs.HasKey("text"));
            EXPECT_FALSE(prefs.Ok());
        }
        EXPECT_TRUE(log.Contains("keeping them in memory and saving them with the next change"));
        EXPECT_NE(prefs.LastError().find("deleting \"text\""), std::string::npos)
            << prefs.LastError();
        EXPECT_EQ(prefs.GetInt("before"), 1);
        EXPECT_EQ(SqlitePrefs(folder.Path()).GetString("text"), "kept") << "not yet on disk";

        prefs.SetInt("after", 2);
        EXPECT_TRUE(prefs.Ok());
        EXPECT_TRUE(log.Contains("works again"));
    }
    SqlitePrefs next(folder.Path());
    EXPECT_EQ(next.GetString("big"), big);
    EXPECT_FALSE(next.HasKey("text"));
    EXPECT_EQ(next.GetInt("before"), 1);
    EXPECT_EQ(next.GetInt("after"), 2);
}

}  // namespace
}  // namespace engine
