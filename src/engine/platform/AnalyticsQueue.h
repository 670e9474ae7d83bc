#pragma once
// AnalyticsQueue: the events waiting for upload, oldest first, in their own SQLite file
// ("analytics_queue.sqlite3" in the data folder). The exporter pushes on the main thread and its
// worker reads and removes; every call takes the queue's lock, so both may call at any time.
//
// On disk:
//   entries(seq INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)  one event each, its text
//                                                                         as the exporter wrote it
//   meta(key TEXT PRIMARY KEY NOT NULL, value)   "dropped" (int): entries dropped so far;
//                                                "installation" (text): the random installation id
// AUTOINCREMENT keeps seq rising across restarts, even once the queue has been emptied, so the
// order of sending is the order of pushing.
//
// Durability: WAL journal, synchronous=NORMAL: a push is in the file before it returns, so it
// survives the game being killed; a power cut may lose the last few. An entry leaves only through
// RemoveThrough (after the collector acknowledged it), Drop, or Clear, so a batch read and not yet
// acknowledged when the game dies is read again on the next start (at least once; the record ids
// let the collector drop the repeats).
//
// Bound: the records' bytes never exceed maxBytes; a push that would pass it drops the oldest
// entries first and adds them to the dropped count. A record larger than the bound alone is
// dropped itself.
//
// Recovery, at open: a file that is not a usable queue (not SQLite, damaged, tables of another
// shape) is moved aside to "analytics_queue.sqlite3.corrupt" (replacing an older one), an error
// line says so, and a fresh queue starts. A folder that cannot be written: an error line, and the
// queue keeps nothing (Ok() false; pushes only count as dropped). Never throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class AnalyticsQueue {
public:
    static constexpr const char* kFileName = "analytics_queue.sqlite3";
    static constexpr size_t kDefaultMaxBytes = 5 * 1024 * 1024;

    struct Entry {
        int64_t seq = 0;
        std::string record;
    };

    explicit AnalyticsQueue(const std::string& dataFolder, size_t maxBytes = kDefaultMaxBytes);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    bool Ok() const;
    const std::string& Path() const { return m_path; }

    void Push(const std::string& record);
    // Up to `count` entries from the front, oldest first.
    std::vector<Entry> Front(size_t count);
    // Removes every entry whose seq is `seq` or lower.
    void RemoveThrough(int64_t seq);
    // Like RemoveThrough, and counts them as dropped (a batch the collector refused for good).
    void DropThrough(int64_t seq);
    // Empties the queue and sets the dropped count back to 0; the installation id stays.
    void Clear();

    size_t Count();
    size_t Bytes();
    int64_t Dropped();

    // 32 hexadecimal digits, made on first use and kept in the file.
    std::string InstallationId();
    // A fresh random id in its place (the player deleted their data).
    void NewInstallationId();

    // 32 random hexadecimal digits, from the system's random source.
    static std::string RandomHexId();

private:
    struct CloseDatabase {
        void operator()(sqlite3* database) const;
    };

    enum class OpenResult { Opened, Damaged, Unusable };

    bool Open();
    OpenResult OpenAndCheck();
    static OpenResult Classify(int resultCode);
    void MoveAside();
    bool Exec(const char* sql);
    int64_t QueryInt(const char* sql, int64_t fallback);
    void SetMetaInt(const char* key, int64_t value);
    void SetMetaText(const char* key, const std::string& value);
    void RemoveThroughLocked(int64_t seq, bool countAsDropped);
    void DropOldestLocked(size_t incomingBytes);
    void CountTotalsLocked();

    std::mutex m_mutex;
    std::string m_folder;
    std::string m_path;
    size_t m_maxBytes;
    std::unique_ptr<sqlite3, CloseDatabase> m_database;
    size_t m_count = 0;
    size_t m_bytes = 0;
    int64_t m_dropped = 0;
};

}  // namespace engine
