#pragma once
// RecordedEvents: what the game has recorded about the player, read back from the local
// JSON-lines files of the two analytics services, for the settings' "Your data" page: how many
// times each event was recorded, the latest events, an export of everything, and deleting it all.
//
// Both services record every event, so counts and the latest events come from the custom-event
// file alone; the export and the delete take both files. A line that does not read as an event
// (cut short by a crash, an edit) is skipped and counted in Unreadable. Main thread only: the page
// reads the files when it opens.
//
// Export: one JSON-lines file, every line of both files as it was, with a "service" key first
// ("custom" or "sdk"), written whole or not at all:
//   {"service":"custom","time":"2026-12-22T19:13:59+01:00","event":"FinishScene","params":{...}}
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Vendra::AnalyticsStuff {

class RecordedEvents {
public:
    static constexpr size_t kLatestCount = 50;

    struct Files {
        std::string custom;  // the custom-event service's file
        std::string sdk;     // the SDK-like service's file
    };

    struct Event {
        std::string time;  // as written, local time with its offset
        std::string name;
        std::string params;  // "SceneId 7, Success true"; empty without parameters
    };

    // The two files in `dataFolder`, where the app's analytics services write them.
    static Files InDataFolder(const std::string& dataFolder);
    // "analytics_export.jsonl" in the data folder, beside the screenshot.
    static std::string ExportPath(const std::string& dataFolder);

    static RecordedEvents Read(const Files& files);

    // Event names with their counts, in the order each was first recorded.
    const std::vector<std::pair<std::string, int>>& Counts() const { return m_counts; }
    // The latest kLatestCount events, oldest first.
    const std::vector<Event>& Latest() const { return m_latest; }
    size_t Total() const { return m_total; }
    size_t Unreadable() const { return m_unreadable; }

    // False when the export file could not be written (nothing is left half written).
    static bool Export(const Files& files, const std::string& path);
    // Removes both files and the export; true when none of them is left.
    static bool Delete(const Files& files, const std::string& exportPath);

    // "12-22 19:13:59  FinishScene  SceneId 7, Success true".
    static std::string Describe(const Event& event);

private:
    std::vector<std::pair<std::string, int>> m_counts;
    std::vector<Event> m_latest;
    size_t m_total = 0;
    size_t m_unreadable = 0;
};

}  // namespace Vendra::AnalyticsStuff
