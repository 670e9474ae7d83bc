// What the "Your data" page reads from the two local analytics files: counts and the latest
// events from the custom-event file (a broken line skipped, not fatal), the export of both files
// with each line tagged by its service, and deleting all of it.
#include "game/analytics/RecordedEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace Vendra::AnalyticsStuff {
namespace {

// Builds one line as the analytics files hold it. The seconds are split into minutes and seconds
// after 19:00, so 11 gives 19:00:11 and 60 gives 19:01:00. The params text must already be JSON
// and goes in as it stands; when it is empty the key is left out.
std::string Line(int second, const std::string& event, const std::string& params = {}) {
    char time[40];
    std::snprintf(time, sizeof time, "2026-12-22T19:%02d:%02d+01:00", second / 60, second % 60);
    return std::string(R"({"time":")") + time + R"(","event":")" + event + "\"" +
           (params.empty() ? "" : R"(,"params":)" + params) + "}\n";
}

class RecordedEventsTest : public ::testing::Test {
protected:
    RecordedEventsTest() : m_files(RecordedEvents::InDataFolder(m_folder.Path())) {
        // An output stream does not create missing folders, so without this the writes below would
        // fail silently.
        engine::Files::EnsureFolder(m_folder / "analytics");
    }
    void Write(const std::string& path, const std::string& text) {
        // Binary mode keeps each newline a single byte on every platform. The temporary stream
        // closes at the end of the statement, so the text is on disk before the test reads it, and
        // a second write to the same path replaces the first.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Declared before m_files, whose paths are built from this folder's path.
    engine::ScratchFolder m_folder;
    RecordedEvents::Files m_files;
};

TEST_F(RecordedEventsTest, CountsInFirstSeenOrderAndKeepsTheLatestFiftyOldestFirst) {
    std::string custom = Line(0, "StartApp");
    // Each round adds two events at odd and even seconds, making 1 + 60 = 61 in all. Keeping the
    // latest fifty drops the first eleven, seconds 0 to 10. The oldest one kept is second 11, and
    // 2 * 6 - 1 = 11 makes it StartScene of scene 6; the last is second 60, FinishScene of scene
    // 30.
    for (int i = 1; i <= 30; ++i) {
        custom += Line(2 * i - 1, "StartScene", R"({"SceneId":)" + std::to_string(i) + "}");
        custom += Line(2 * i, "FinishScene",
                       R"({"SceneId":)" + std::to_string(i) + R"(,"Success":true})");
    }
    custom += "{\"time\":\"2026-12-22T20:00:00+01:00\",\"ev";  // cut short by a crash
    Write(m_files.custom, custom);
    // This event is only in the SDK's file and must not show up in the counts, which come from the
    // custom file alone.
    Write(m_files.sdk, Line(0, "Close App"));

    const RecordedEvents events = RecordedEvents::Read(m_files);
    EXPECT_EQ(events.Counts(), (std::vector<std::pair<std::string, int>>{
                                   {"StartApp", 1}, {"StartScene", 30}, {"FinishScene", 30}}));
    EXPECT_EQ(events.Total(), 61u);
    EXPECT_EQ(events.Unreadable(), 1u);
    ASSERT_EQ(events.Latest().size(), RecordedEvents::kLatestCount);
    EXPECT_EQ(RecordedEvents::Describe(events.Latest().front()),
              "12-22 19:00:11  StartScene  SceneId 6");
    EXPECT_EQ(RecordedEvents::Describe(events.Latest().back()),
              "12-22 19:01:00  FinishScene  SceneId 30, Success true");
}

TEST_F(RecordedEventsTest, NoFilesReadAsNothingRecorded) {
    // The folder exists but neither file does, as before the first event is written.
    const RecordedEvents events = RecordedEvents::Read(m_files);
    EXPECT_TRUE(events.Counts().empty());
    EXPECT_TRUE(events.Latest().empty());
}

TEST_F(RecordedEventsTest, ExportTagsEveryLineOfBothFilesAndDeleteRemovesThemAll) {
    // Three lines go in here and two below, yet four come out: the line that is not JSON is left
    // out of the export.
    Write(m_files.custom,
          Line(0, "StartApp") + "not json\n" + Line(1, "TryAgain", R"({"SceneName":7})"));
    Write(m_files.sdk, Line(0, "StartApp") + Line(1, "TryAgain", R"({"SceneId":7})"));
    const std::string exported = RecordedEvents::ExportPath(m_folder.Path());
    ASSERT_TRUE(RecordedEvents::Export(m_files, exported));

    // The ordered type keeps keys as they stand in the file. The plain json type sorts them, which
    // would put "event" first and hide where "service" was written.
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(exported);
    for (std::string line; std::getline(in, line);) {
        // Parsing throws on malformed text, so a broken line in the export fails the test by
        // itself.
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].begin().key(), "service") << "the service comes first";
    EXPECT_EQ(lines[0]["service"], "custom");
    EXPECT_EQ(lines[1]["params"]["SceneName"], 7);
    EXPECT_EQ(lines[3]["service"], "sdk");
    EXPECT_EQ(lines[3]["time"], "2026-12-22T19:00:01+01:00");
    EXPECT_EQ(lines[3]["params"]["SceneId"], 7);

    EXPECT_TRUE(RecordedEvents::Delete(m_files, exported));
    for (const std::string& path : {m_files.custom, m_files.sdk, exported}) {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

}  // namespace
}  // namespace Vendra::AnalyticsStuff
