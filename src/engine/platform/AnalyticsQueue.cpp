#include "engine/platform/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMilliseconds = 1000;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool IsText(sqlite3_stmt* statement, int column) {
    return sqlite3_column_type(statement, column) == SQLITE_TEXT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

}  // namespace

void AnalyticsQueue::CloseDatabase::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

std::string AnalyticsQueue::RandomHexId() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = source();
        for (int digit = 0; digit < 8; ++digit) {
            id.push_back(kDigits[bits & 0xf]);
            bits >>= 4;
        }
    }
    return id;
}

AnalyticsQueue::AnalyticsQueue(const std::string& dataFolder, size_t maxBytes)
    : m_folder(dataFolder), m_path(Files::JoinPath(dataFolder, kFileName)), m_maxBytes(maxBytes) {
    std::lock_guard lock(m_mutex);
    if (!Files::EnsureFolder(dataFolder) || !Open()) {
        m_database.reset();
        Log::Error("[Analytics] cannot keep an upload queue in " + m_path +
                   "; events for upload are dropped this run");
    }
}

AnalyticsQueue::~AnalyticsQueue() = default;

bool AnalyticsQueue::Ok() const {
    return m_database != nullptr;
}

bool AnalyticsQueue::Open() {
    OpenResult result = OpenAndCheck();
    if (result == OpenResult::Damaged) {
        m_database.reset();
        MoveAside();
        result = OpenAndCheck();
    }
    return result == OpenResult::Opened;
}

// A file another connection holds locked, or a disk that fails, says nothing about the file
// itself: only what SQLite reports as damage, or tables it cannot use, moves a file aside.
AnalyticsQueue::OpenResult AnalyticsQueue::Classify(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
            return OpenResult::Unusable;
        default:
            return OpenResult::Damaged;
    }
}

AnalyticsQueue::OpenResult AnalyticsQueue::OpenAndCheck() {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_database.reset(raw);
    if (opened != SQLITE_OK) {
        return Classify(opened);
    }
    sqlite3_busy_timeout(m_database.get(), kBusyTimeoutMilliseconds);
    {
        Statement check = Prepare(m_database.get(), "PRAGMA quick_check");
        if (!check) {
            return Classify(sqlite3_errcode(m_database.get()));
        }
        const int stepped = sqlite3_step(check.get());
        if (stepped != SQLITE_ROW) {
            return Classify(stepped);
        }
        if (!IsText(check.get(), 0) || ColumnText(check.get(), 0) != "ok") {
            return OpenResult::Damaged;
        }
    }
    // A table of another shape fails the last two statements, which name every column.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
          "CREATE TABLE IF NOT EXISTS entries("
          "seq INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value)"}) {
        if (!Exec(sql)) {
            return Classify(sqlite3_errcode(m_database.get()));
        }
    }
    for (const char* sql : {"SELECT seq, record FROM entries ORDER BY seq LIMIT 1",
                            "SELECT key, value FROM meta LIMIT 1"}) {
        if (!Prepare(m_database.get(), sql)) {
            return Classify(sqlite3_errcode(m_database.get()));
        }
    }
    CountTotalsLocked();
    return OpenResult::Opened;
}

void AnalyticsQueue::MoveAside() {
    const std::string aside = m_path + ".corrupt";
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::remove(aside + suffix, ignored);
        std::filesystem::rename(m_path + suffix, aside + suffix, ignored);
    }
    std::error_code error;
    std::filesystem::rename(m_path, aside, error);
    if (error) {
        std::filesystem::remove(m_path, ignored);
    }
    Log::Error("[Analytics] " + m_path + " is not a usable upload queue; moved it to " + aside +
               " and started an empty one");
}

bool AnalyticsQueue::Exec(const char* sql) {
    return sqlite3_exec(m_database.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int64_t AnalyticsQueue::QueryInt(const char* sql, int64_t fallback) {
    Statement statement = Prepare(m_database.get(), sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW ||
        sqlite3_column_type(statement.get(), 0) != SQLITE_INTEGER) {
        return fallback;
    }
    return sqlite3_column_int64(statement.get(), 0);
}

void AnalyticsQueue::CountTotalsLocked() {
    m_count = static_cast<size_t>(QueryInt("SELECT count(*) FROM entries", 0));
    m_bytes = static_cast<size_t>(
        QueryInt("SELECT CAST(total(length(CAST(record AS BLOB))) AS INTEGER) FROM entries", 0));
    m_dropped = QueryInt("SELECT value FROM meta WHERE key = 'dropped'", 0);
}

void AnalyticsQueue::SetMetaInt(const char* key, int64_t value) {
    Statement statement = Prepare(m_database.get(),
                                  "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (statement) {
        sqlite3_bind_text(statement.get(), 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement.get(), 2, value);
        sqlite3_step(statement.get());
    }
}

void AnalyticsQueue::SetMetaText(const char* key, const std::string& value) {
    Statement statement = Prepare(m_database.get(),
                                  "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (statement) {
        sqlite3_bind_text(statement.get(), 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text64(statement.get(), 2, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        sqlite3_step(statement.get());
    }
}

void AnalyticsQueue::Push(const std::string& record) {
    std::lock_guard lock(m_mutex);
    if (!m_database || record.size() > m_maxBytes) {
        ++m_dropped;
        if (m_database) {
            SetMetaInt("dropped", m_dropped);
        }
        return;
    }
    Exec("BEGIN IMMEDIATE");
    DropOldestLocked(record.size());
    Statement insert = Prepare(m_database.get(), "INSERT INTO entries(record) VALUES(?1)");
    const bool inserted = insert &&
                          sqlite3_bind_text64(insert.get(), 1, record.data(), record.size(),
                                              SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK &&
                          sqlite3_step(insert.get()) == SQLITE_DONE;
    insert.reset();
    if (inserted && Exec("COMMIT")) {
        ++m_count;
        m_bytes += record.size();
        return;
    }
    Exec("ROLLBACK");
    CountTotalsLocked();
    ++m_dropped;
    Log::Warning("[Analytics] could not add an event to the upload queue: " +
                 std::string(sqlite3_errmsg(m_database.get())));
}

void AnalyticsQueue::DropOldestLocked(size_t incomingBytes) {
    if (m_bytes + incomingBytes <= m_maxBytes) {
        return;
    }
    Statement oldest = Prepare(
        m_database.get(), "SELECT seq, length(CAST(record AS BLOB)) FROM entries ORDER BY seq");
    if (!oldest) {
        return;
    }
    size_t bytes = m_bytes;
    int64_t lastSeq = -1;
    while (bytes + incomingBytes > m_maxBytes && sqlite3_step(oldest.get()) == SQLITE_ROW) {
        lastSeq = sqlite3_column_int64(oldest.get(), 0);
        bytes -= std::min(bytes, static_cast<size_t>(sqlite3_column_int64(oldest.get(), 1)));
    }
    oldest.reset();
    if (lastSeq >= 0) {
        RemoveThroughLocked(lastSeq, true);
    }
}

std::vector<AnalyticsQueue::Entry> AnalyticsQueue::Front(size_t count) {
    std::lock_guard lock(m_mutex);
    std::vector<Entry> entries;
    if (!m_database) {
        return entries;
    }
    Statement select =
        Prepare(m_database.get(), "SELECT seq, record FROM entries ORDER BY seq LIMIT ?1");
    if (!select) {
        return entries;
    }
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        // A record that is not text (an edit from outside) is handed on empty; the exporter
        // drops what it cannot read.
        entries.push_back({sqlite3_column_int64(select.get(), 0),
                           IsText(select.get(), 1) ? ColumnText(select.get(), 1) : std::string()});
    }
    return entries;
}

void AnalyticsQueue::RemoveThroughLocked(int64_t seq, bool countAsDropped) {
    // The totals are brought down by what leaves, read over the seq range alone: a full queue
    // drops its oldest entry on every push, which must not cost a scan of the whole file.
    Statement measure = Prepare(m_database.get(),
                                "SELECT count(*), CAST(total(length(CAST(record AS BLOB))) AS "
                                "INTEGER) FROM entries WHERE seq <= ?1");
    Statement remove = Prepare(m_database.get(), "DELETE FROM entries WHERE seq <= ?1");
    if (!measure || !remove) {
        return;
    }
    sqlite3_bind_int64(measure.get(), 1, seq);
    if (sqlite3_step(measure.get()) != SQLITE_ROW) {
        return;
    }
    const auto count = static_cast<size_t>(sqlite3_column_int64(measure.get(), 0));
    const auto bytes = static_cast<size_t>(sqlite3_column_int64(measure.get(), 1));
    measure.reset();
    sqlite3_bind_int64(remove.get(), 1, seq);
    if (sqlite3_step(remove.get()) != SQLITE_DONE) {
        CountTotalsLocked();
        return;
    }
    remove.reset();
    m_count -= std::min(m_count, count);
    m_bytes -= std::min(m_bytes, bytes);
    if (countAsDropped) {
        m_dropped += static_cast<int64_t>(count);
        SetMetaInt("dropped", m_dropped);
    }
}

void AnalyticsQueue::RemoveThrough(int64_t seq) {
    std::lock_guard lock(m_mutex);
    if (m_database) {
        RemoveThroughLocked(seq, false);
    }
}

void AnalyticsQueue::DropThrough(int64_t seq) {
    std::lock_guard lock(m_mutex);
    if (m_database) {
        RemoveThroughLocked(seq, true);
    }
}

void AnalyticsQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_dropped = 0;
    if (!m_database) {
        return;
    }
    Exec("DELETE FROM entries");
    SetMetaInt("dropped", 0);
    // The freed pages hold the deleted records' text: they are wiped, not left in the file.
    Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    Exec("VACUUM");
    CountTotalsLocked();
}

size_t AnalyticsQueue::Count() {
    std::lock_guard lock(m_mutex);
    return m_count;
}

size_t AnalyticsQueue::Bytes() {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

int64_t AnalyticsQueue::Dropped() {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

std::string AnalyticsQueue::InstallationId() {
    std::lock_guard lock(m_mutex);
    if (!m_database) {
        return {};
    }
    Statement select =
        Prepare(m_database.get(), "SELECT value FROM meta WHERE key = 'installation'");
    if (select && sqlite3_step(select.get()) == SQLITE_ROW && IsText(select.get(), 0)) {
        std::string id = ColumnText(select.get(), 0);
        if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) {
            return id;
        }
    }
    select.reset();
    const std::string id = RandomHexId();
    SetMetaText("installation", id);
    return id;
}

void AnalyticsQueue::NewInstallationId() {
    std::lock_guard lock(m_mutex);
    if (m_database) {
        SetMetaText("installation", RandomHexId());
    }
}

}  // namespace engine
