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
//   - a folder that cannot be created or written: an error line, then the store works from memory
//     for the rest of the run (Ok() false), starting from whatever the old file still holds.
// A write that fails later (disk full) logs an error and moves the store to memory the same way,
// so the session keeps reading back what it set.
//
// Owns its connection and prepared statements; not copyable. Main thread only.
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

    bool Ok() const override { return !m_inMemory; }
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
    // Every row whose key is text and whose value is an INTEGER or TEXT, by a table scan.
    std::vector<StoredRow> ReadRows(sqlite3* database);
    void StoreRowsInMemory(const std::vector<StoredRow>& rows);
    // Into the open store in one transaction; on failure the store moves to memory with them.
    void WriteRows(const std::vector<StoredRow>& rows);
    std::optional<StoredValue> Read(std::string_view key);
    // Runs a bound write statement; returns SQLITE_DONE once it is committed, else the error.
    int Commit(sqlite3_stmt* statement);
    void OnWriteFailed(std::string_view operation, std::string_view key, int resultCode);
    std::string DatabaseError(int resultCode) const;

    std::string m_path;
    std::string m_lastError;
    bool m_inMemory = false;
    MemoryPrefs m_memory;
    // Declared after the connection so that they are finalized before it closes.
    Database m_database;
    Statement m_select;
    Statement m_upsert;
    Statement m_delete;
};

}  // namespace engine
