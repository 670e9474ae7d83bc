#include "engine/platform/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// Long enough to ride out a second instance's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMilliseconds = 1000;
// The one retry of a refused write waits longer, on a fresh connection: a lock held for a second
// or two by another program is then waited out rather than reported.
constexpr int kRetryBusyTimeoutMilliseconds = 2500;
// After a refused write, the writes of the next stretch try once without waiting; the stretch
// doubles with every refusal that waited, up to a minute.
constexpr std::chrono::seconds kFirstBackOff{2};
constexpr std::chrono::seconds kLongestBackOff{60};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// NOT INDEXED: the rows themselves, even when the key index of a damaged file no longer matches
// them.
constexpr const char* kSelectAll = "SELECT key, value FROM prefs NOT INDEXED";

// Leaves a kept statement ready for its next use, and releases the read transaction a pending
// SELECT would otherwise hold open (which would keep WAL checkpoints from running).
class ResetWhenDone {
public:
    explicit ResetWhenDone(sqlite3_stmt* statement) : m_statement(statement) {}
    ~ResetWhenDone() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    ResetWhenDone(const ResetWhenDone&) = delete;
    ResetWhenDone& operator=(const ResetWhenDone&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::optional<int> ColumnInt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> ColumnText(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// A file: URI for a path: every byte that is not plainly safe in a URI is percent-encoded, so a
// '?' or '#' in a folder's name cannot add or cut parameters.
std::string FileUri(const std::string& path, const char* parameters) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    return uri + "?" + parameters;
}

bool IsDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

void SqlitePrefs::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqlitePrefs::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(const std::string& dataFolder)
    : m_path(Files::JoinPath(dataFolder, kFileName)) {
    OpenResult result = OpenResult::Unusable;
    if (Files::EnsureFolder(dataFolder)) {
        result = TryOpen();
    } else {
        m_lastError = "the data folder " + dataFolder + " cannot be created";
    }
    if (result == OpenResult::Corrupt) {
        // What can still be read of the damaged file is the player's progress: it is carried into
        // the fresh store rather than left behind in the file moved aside.
        const std::vector<StoredRow> rescued =
            m_database ? ReadRows(m_database.get()) : std::vector<StoredRow>{};
        // Moved while the connection is still open: closing it may delete a -wal file that
        // belongs with the damaged file.
        const bool moved = MoveCorruptFileAside(rescued.size());
        CloseConnection();
        result = moved ? TryOpen() : OpenResult::Unusable;
        if (result == OpenResult::Opened) {
            WriteRows(rescued);
        } else {
            StoreRowsInMemory(rescued);
        }
    }
    if (result != OpenResult::Opened) {
        CloseConnection();
        Log::Error("[Prefs] Cannot save preferences to " + m_path + " (" + m_lastError +
                   "); keeping them in memory for this run only");
        FallBackToMemory();
    }
}

SqlitePrefs::~SqlitePrefs() {
    if (!m_pending.empty() && !m_inMemory) {
        // The last chance for what the disk refused during the run.
        if (WritePending() != SQLITE_OK &&
            (!Reconnect(kRetryBusyTimeoutMilliseconds) || WritePending() != SQLITE_OK)) {
            Log::Error("[Prefs] " + std::to_string(m_pending.size()) +
                       " preferences could not be saved to " + m_path + " before the exit (" +
                       m_lastError + ") and are lost");
        }
    }
    CloseConnection();
}

SqlitePrefs::OpenResult SqlitePrefs::TryOpen() {
    sqlite3* raw = nullptr;
    const int result =
        sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands back a connection even when opening fails; it must be closed all the same.
    m_database.reset(raw);
    if (result != SQLITE_OK) {
        return Classify(result, "opening the file");
    }
    sqlite3_busy_timeout(m_database.get(), kBusyTimeoutMilliseconds);
    return Configure();
}

SqlitePrefs::OpenResult SqlitePrefs::Configure() {
    // The full check, not quick_check: it also compares the key index with the rows. A file whose
    // index has lost rows reads old values through it while writes add new rows, so a value set in
    // one session is gone in the next. The store is small; the check costs well under a
    // millisecond at start-up.
    std::string check;
    if (const int result = Run("PRAGMA integrity_check", &check); result != SQLITE_OK) {
        return Classify(result, "checking the file");
    }
    if (check != "ok") {
        m_lastError = "the integrity check failed: " + check;
        return OpenResult::Corrupt;
    }
    // The shape of an existing table is checked before anything is written, so that a file
    // moved aside is exactly the file that was found.
    std::string tableCount;
    if (const int result =
            Run("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", &tableCount);
        result != SQLITE_OK) {
        return Classify(result, "reading the schema");
    }
    const bool hasTable = tableCount != "0";
    if (hasTable) {
        if (const OpenResult result = PrepareStatements(); result != OpenResult::Opened) {
            return result;
        }
    }
    std::string journalMode;
    if (const int result = Run("PRAGMA journal_mode=WAL", &journalMode); result != SQLITE_OK) {
        return Classify(result, "switching to the WAL journal");
    }
    if (journalMode != "wal") {
        Log::Warning("[Prefs] " + m_path + " stays in journal mode '" + journalMode +
                     "'; each set is still committed before it returns");
    }
    if (const int result = Run("PRAGMA synchronous=FULL"); result != SQLITE_OK) {
        return Classify(result, "setting synchronous writes");
    }
    if (hasTable) {
        return OpenResult::Opened;
    }
    if (const int result = Run(kCreateTable); result != SQLITE_OK) {
        return Classify(result, "creating the prefs table");
    }
    return PrepareStatements();
}

// Preparing against the table is the schema check: a prefs table without a key and value column,
// or without a unique key, or a view, fails here and cannot be repaired in place.
SqlitePrefs::OpenResult SqlitePrefs::PrepareStatements() {
    for (auto [sql, statement] : {std::pair{kSelect, &m_select}, std::pair{kUpsert, &m_upsert},
                                  std::pair{kDelete, &m_delete}}) {
        if (const OpenResult result = Prepare(sql, *statement); result != OpenResult::Opened) {
            return result;
        }
    }
    return OpenResult::Opened;
}

int SqlitePrefs::Run(const char* sql, std::string* firstText) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(m_database.get(), sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (result != SQLITE_OK) {
        return result;
    }
    bool firstRow = true;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (firstRow && firstText) {
            // Any type, as text: pragmas answer in text, counts in integers.
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        firstRow = false;
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

SqlitePrefs::OpenResult SqlitePrefs::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int result =
        sqlite3_prepare_v3(m_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (result == SQLITE_OK) {
        return OpenResult::Opened;
    }
    if ((result & 0xff) == SQLITE_ERROR) {
        m_lastError = "the prefs table has another shape: " + DatabaseError(result);
        return OpenResult::Corrupt;
    }
    return Classify(result, "preparing statements");
}

SqlitePrefs::OpenResult SqlitePrefs::Classify(int resultCode, const std::string& what) {
    m_lastError = what + ": " + DatabaseError(resultCode);
    return IsDamage(resultCode) ? OpenResult::Corrupt : OpenResult::Unusable;
}

std::string SqlitePrefs::DatabaseError(int resultCode) const {
    // The connection's message is more specific ("no such column: key") when it has one.
    if (m_database && sqlite3_errcode(m_database.get()) == resultCode) {
        return sqlite3_errmsg(m_database.get());
    }
    return sqlite3_errstr(resultCode);
}

bool SqlitePrefs::MoveCorruptFileAside(size_t rescuedRows) {
    const std::string base = m_path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    for (int copy = 2; Files::Exists(aside); ++copy) {
        aside = base + "." + std::to_string(copy);
    }
    if (std::rename(m_path.c_str(), aside.c_str()) != 0) {
        m_lastError += "; it could not be moved aside";
        return false;
    }
    // A journal left beside a fresh file would be replayed into it, so it goes with its file.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = m_path + suffix;
        if (Files::Exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            std::remove(from.c_str());
        }
    }
    const std::string kept = rescuedRows == 0 ? std::string()
                                              : " with the " + std::to_string(rescuedRows) +
                                                    " values still readable in it";
    Log::Error("[Prefs] The preferences file " + m_path + " is not a usable database (" +
               m_lastError + "); moved it to " + aside + " and started a fresh store" + kept);
    return true;
}

void SqlitePrefs::CloseConnection() {
    m_select.reset();
    m_upsert.reset();
    m_delete.reset();
    m_database.reset();
}

void SqlitePrefs::FallBackToMemory() {
    bool complete = false;
    std::vector<StoredRow> rows;
    if (m_database) {
        rows = ReadRows(m_database.get(), &complete);
    }
    if (complete) {
        StoreRowsInMemory(rows);
    } else {
        // Whatever the old file still holds is better than starting the run from nothing.
        StoreRowsInMemory(ReadRowsReadOnly());
    }
    m_memory.ClearWrites();
    CloseConnection();
    m_inMemory = true;
}

std::vector<SqlitePrefs::StoredRow> SqlitePrefs::ReadRows(sqlite3* database, bool* complete) {
    std::vector<StoredRow> rows;
    if (complete) {
        *complete = false;
    }
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, kSelectAll, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return rows;
    }
    const Statement statement(raw);
    // A damaged file may end the scan early with an error: the rows read so far are kept.
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::optional<std::string> key = ColumnText(statement.get(), 0);
        StoredValue value{ColumnInt(statement.get(), 1), ColumnText(statement.get(), 1)};
        if (key && (value.intValue || value.stringValue)) {
            rows.push_back({std::move(*key), std::move(value)});
        }
    }
    if (complete) {
        *complete = result == SQLITE_DONE;
    }
    return rows;
}

std::vector<SqlitePrefs::StoredRow> SqlitePrefs::ReadRowsReadOnly() {
    // Read-only first, which still sees the last commits in a -wal file; where the -shm file that
    // needs cannot be made (a read-only folder), as immutable, which needs nothing beside the
    // file. After a clean exit everything is in the file itself.
    std::vector<StoredRow> rows;
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(FileUri(m_path, parameters).c_str(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Database readOnly(raw);
        bool complete = false;
        rows = ReadRows(readOnly.get(), &complete);
        if (complete) {
            break;
        }
    }
    return rows;
}

void SqlitePrefs::StoreRowsInMemory(const std::vector<StoredRow>& rows) {
    for (const StoredRow& row : rows) {
        if (row.value.intValue) {
            m_memory.SetInt(row.key, *row.value.intValue);
        } else if (row.value.stringValue) {
            m_memory.SetString(row.key, *row.value.stringValue);
        }
    }
}

void SqlitePrefs::WriteRows(const std::vector<StoredRow>& rows) {
    if (rows.empty()) {
        return;
    }
    for (const StoredRow& row : rows) {
        m_pending.insert_or_assign(row.key, row.value);
    }
    SavePending("carrying over", rows.front().key);
}

std::optional<SqlitePrefs::StoredValue> SqlitePrefs::Read(std::string_view key) {
    if (const auto pending = m_pending.find(key); pending != m_pending.end()) {
        return pending->second;
    }
    if (!m_select && !Reconnect(kBusyTimeoutMilliseconds)) {
        return std::nullopt;
    }
    const ResetWhenDone reset(m_select.get());
    BindText(m_select.get(), 1, key);
    const int result = sqlite3_step(m_select.get());
    if (result == SQLITE_ROW) {
        return StoredValue{ColumnInt(m_select.get(), 0), ColumnText(m_select.get(), 0)};
    }
    if (result != SQLITE_DONE) {
        m_lastError = "reading \"" + std::string(key) + "\": " + DatabaseError(result);
        Log::Error("[Prefs] Could not read " + m_lastError + "; using the default");
    }
    return std::nullopt;
}

int SqlitePrefs::Commit(sqlite3_stmt* statement) {
    const ResetWhenDone reset(statement);
    return sqlite3_step(statement);
}

void SqlitePrefs::Save(std::string_view operation, std::string_view key, PendingValue value) {
    if (m_inMemory) {
        if (!value) {
            m_memory.DeleteKey(key);
        } else if (value->intValue) {
            m_memory.SetInt(key, *value->intValue);
        } else {
            m_memory.SetString(key, *value->stringValue);
        }
        return;
    }
    m_pending.insert_or_assign(std::string(key), std::move(value));
    SavePending(operation, key);
}

void SqlitePrefs::SavePending(std::string_view operation, std::string_view key) {
    const auto now = std::chrono::steady_clock::now();
    int result = SQLITE_BUSY;
    if (m_writeRefused && now < m_nextWaitingTry) {
        // Backing off: one try that does not wait, so that every change during a long outage
        // does not freeze the game for seconds, and the first one after it still lands.
        if (m_database) {
            sqlite3_busy_timeout(m_database.get(), 0);
            result = WritePending();
            sqlite3_busy_timeout(m_database.get(), kBusyTimeoutMilliseconds);
        }
    } else {
        result = WritePending();
        if (result != SQLITE_OK && Reconnect(kRetryBusyTimeoutMilliseconds)) {
            result = WritePending();
            sqlite3_busy_timeout(m_database.get(), kBusyTimeoutMilliseconds);
        }
        if (result != SQLITE_OK) {
            using Duration = std::chrono::steady_clock::duration;
            m_backOff = m_writeRefused ? std::min<Duration>(m_backOff * 2, kLongestBackOff)
                                       : Duration(kFirstBackOff);
            m_nextWaitingTry = std::chrono::steady_clock::now() + m_backOff;
        }
    }
    if (result == SQLITE_OK) {
        if (m_writeRefused) {
            Log::Info("[Prefs] Saving to " + m_path +
                      " works again; everything kept meanwhile is saved");
            m_writeRefused = false;
        }
        return;
    }
    m_lastError =
        std::string(operation) + " \"" + std::string(key) + "\": " + DatabaseError(result);
    if (!m_writeRefused) {
        Log::Error("[Prefs] Could not save preferences to " + m_path + " (" + m_lastError +
                   "); keeping them in memory and saving them with the next change that the disk "
                   "takes");
        m_writeRefused = true;
    }
}

int SqlitePrefs::WritePending() {
    if (!m_upsert || !m_delete) {
        return SQLITE_CANTOPEN;
    }
    // One transaction: what the disk refused before lands with the new value, or nothing does.
    if (const int result = Run("BEGIN IMMEDIATE"); result != SQLITE_OK) {
        return result;
    }
    for (const auto& [key, value] : m_pending) {
        sqlite3_stmt* statement = value ? m_upsert.get() : m_delete.get();
        BindText(statement, 1, key);
        if (value && value->intValue) {
            sqlite3_bind_int64(statement, 2, *value->intValue);
        } else if (value) {
            BindText(statement, 2, *value->stringValue);
        }
        if (const int result = Commit(statement); result != SQLITE_DONE) {
            Run("ROLLBACK");
            return result;
        }
    }
    if (const int result = Run("COMMIT"); result != SQLITE_OK) {
        Run("ROLLBACK");
        return result;
    }
    m_pending.clear();
    return SQLITE_OK;
}

bool SqlitePrefs::Reconnect(int busyTimeoutMilliseconds) {
    CloseConnection();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    m_database.reset(raw);
    if (opened != SQLITE_OK) {
        m_lastError = "reopening the file: " + DatabaseError(opened);
        CloseConnection();
        return false;
    }
    sqlite3_busy_timeout(m_database.get(), busyTimeoutMilliseconds);
    if (Run("PRAGMA synchronous=FULL") != SQLITE_OK || PrepareStatements() != OpenResult::Opened) {
        CloseConnection();
        return false;
    }
    return true;
}

bool SqlitePrefs::DoHasKey(std::string_view key) {
    if (m_inMemory) {
        return m_memory.HasKey(key);
    }
    return Read(key).has_value();
}

int SqlitePrefs::DoGetInt(std::string_view key, int defaultValue) {
    if (m_inMemory) {
        return m_memory.GetInt(key, defaultValue);
    }
    const std::optional<StoredValue> stored = Read(key);
    return stored && stored->intValue ? *stored->intValue : defaultValue;
}

std::string SqlitePrefs::DoGetString(std::string_view key, std::string_view defaultValue) {
    if (m_inMemory) {
        return m_memory.GetString(key, defaultValue);
    }
    std::optional<StoredValue> stored = Read(key);
    return stored && stored->stringValue ? std::move(*stored->stringValue)
                                         : std::string(defaultValue);
}

void SqlitePrefs::DoSetInt(std::string_view key, int value) {
    Save("setting", key, StoredValue{value, std::nullopt});
}

void SqlitePrefs::DoSetString(std::string_view key, std::string_view value) {
    Save("setting", key, StoredValue{std::nullopt, std::string(value)});
}

void SqlitePrefs::DoDeleteKey(std::string_view key) {
    Save("deleting", key, std::nullopt);
}

}  // namespace engine
