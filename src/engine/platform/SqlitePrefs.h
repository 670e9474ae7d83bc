#pragma once
// SqlitePrefs: the desktop preferences store, the file "prefs.sqlite3" in the data folder. The app
// creates one at start-up and hands it to the game as its Prefs.
//
// On disk: one table, prefs(key TEXT PRIMARY KEY NOT NULL, value), ints stored as INTEGER and
// strings as TEXT. A value of any other type (an edit from outside) reads as missing.
//
// Durability: WAL journal with synchronous=FULL and no open transaction between calls, so each
// set is committed to the disk before it returns and survives the process being killed right
// after, or the power going.
//
// Recovery, decided once when the store is opened:
//   - a file that is not a usable database (not SQLite, damaged, a prefs table of another shape)
//     is renamed aside to "prefs.sqlite3.corrupt-<unix time>" with its -wal and -shm files, an
//     error line says so and where it went, and a fresh store is started with every value that
//     can still be read from the damaged file (a second one in the same second is named
//     "...corrupt-<unix time>.2"); a database merely missing the prefs table gets it added, and
//     other tables in it are left alone. The check at open is SQLite's full integrity check, so a
//     key index that no longer matches its rows counts as damage too;
//   - a folder that cannot be created or written (a read-only file system): an error line, then
//     the store works from memory for the rest of the run (Ok() false), starting from whatever the
//     old file still holds - read read-only, or as immutable where even the -shm file beside it
//     cannot be made.
//
// A write that fails (another program holding the write lock, a full disk) is never reported as
// saved and never lost for the run:
//   attempt                                         | on failure
//   ------------------------------------------------+------------------------------------------
//   the write, waiting up to 1 s for a lock         | the retry below
//   once more on a fresh connection, waiting 2.5 s  | the value is kept in memory (read back from
//                                                   | there), Ok() is false, one error line
//   every later set or delete                       | writes everything kept, with the new value,
//                                                   | in one transaction; Ok() true again and an
//                                                   | info line once it lands. Backing off: for 2 s
//                                                   | after a refusal (doubling to 60 s while
//                                                   | they go on) such a write does not wait for
//                                                   | a lock, it tries once and keeps the value
//   the destructor                                  | one last try; what still fails is named
//                                                   | as lost in an error line
//
// Owns its connection and prepared statements; not copyable. Main thread only.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs : public Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Creates the folder when missing. Never fails: see the recovery rules above.
    explicit SqlitePrefs(const std::string& dataFolder);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // False for a store in memory for the run, and while a write is waiting for the disk.
    bool Ok() const override { return !m_inMemory && m_pending.empty(); }
    const std::string& LastError() const override { return m_lastError; }

    const std::string& Path() const { return m_path; }
    bool IsInMemory() const { return m_inMemory; }

protected:
    bool DoHasKey(std::string_view key) override;
    int DoGetInt(std::string_view key, int defaultValue) override;
    std::string DoGetString(std::string_view key, std::string_view defaultValue) override;
    void DoSetInt(std::string_view key, int value) override;
    void DoSetString(std::string_view key, std::string_view value) override;
    void DoDeleteKey(std::string_view key) override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    enum class OpenResult { Opened, Corrupt, Unusable };
    // A stored value as read back: the column type decides which member is set.
    struct StoredValue {
        std::optional<int> intValue;
        std::optional<std::string> stringValue;
    };
    struct StoredRow {
        std::string key;
        StoredValue value;
    };

    OpenResult TryOpen();
    OpenResult Configure();
    // Runs one statement to its end; `firstText`, when given, receives the first row's first
    // column. Returns the SQLite result code (SQLITE_OK when it finished).
    int Run(const char* sql, std::string* firstText = nullptr);
    OpenResult PrepareStatements();
    OpenResult Prepare(const char* sql, Statement& statement);
    OpenResult Classify(int resultCode, const std::string& what);
    bool MoveCorruptFileAside(size_t rescuedRows);
    void CloseConnection();
    void FallBackToMemory();
    // A value to write; none for a delete.
    using PendingValue = std::optional<StoredValue>;

    // Every row whose key is text and whose value is an INTEGER or TEXT, by a table scan;
    // `complete`, when given, says whether the scan reached the end.
    std::vector<StoredRow> ReadRows(sqlite3* database, bool* complete = nullptr);
    // The rows of the file opened on its own, read-only (see the recovery rules).
    std::vector<StoredRow> ReadRowsReadOnly();
    void StoreRowsInMemory(const std::vector<StoredRow>& rows);
    // Into the open store in one transaction, kept like any refused write when it fails.
    void WriteRows(const std::vector<StoredRow>& rows);
    std::optional<StoredValue> Read(std::string_view key);
    // Runs a bound write statement; returns SQLITE_DONE once it is committed, else the error.
    int Commit(sqlite3_stmt* statement);
    // The write path of the table above; `operation` and `key` name a failure in the log.
    void Save(std::string_view operation, std::string_view key, PendingValue value);
    void SavePending(std::string_view operation, std::string_view key);
    // Writes every kept value in one transaction and forgets them; SQLITE_OK or the error.
    int WritePending();
    // A fresh connection to the existing file; false (and no connection) when it cannot be made.
    bool Reconnect(int busyTimeoutMilliseconds);
    std::string DatabaseError(int resultCode) const;

    std::string m_path;
    std::string m_lastError;
    bool m_inMemory = false;
    MemoryPrefs m_memory;
    // Values the disk refused, by key, until a write lands them; read before the file.
    std::map<std::string, PendingValue, std::less<>> m_pending;
    bool m_writeRefused = false;
    // Until then a write tries without waiting for a lock (see SavePending).
    std::chrono::steady_clock::time_point m_nextWaitingTry;
    std::chrono::steady_clock::duration m_backOff{};
    // Declared after the connection so that they are finalized before it closes.
    Database m_database;
    Statement m_select;
    Statement m_upsert;
    Statement m_delete;
};

}  // namespace engine
