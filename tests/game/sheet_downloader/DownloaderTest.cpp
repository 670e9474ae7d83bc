// The download as the translation store sees it: one Downloaded per download on a later frame,
// whatever the source did; one download at a time; the request sent to the sheet service; the
// packaged copy written and read back.
#include "engine/events/Connection.h"
#include "game/plugins/sheet_downloader/Downloader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "SheetDocuments.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeHttp.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "fixtures/ScratchFolder.h"
#include "game/plugins/sheet_downloader/OfflineDownloader.h"

namespace Vendra::Plugins::SheetDownloader {
namespace {

using testing::DownloadRecorder;
using testing::kApiKey;
using testing::kSpreadsheetId;
using testing::SheetDocument;
using DataSource = Downloader::DataSource;

constexpr const char* kBaseUrl = "https://sheets.example/v4/spreadsheets/";

const std::string kGoodDocument =
    SheetDocument(R"([["Play","Play","Graj","Jugar"],["Back","Back","Wstecz","Volver"]])");
const Downloader::Table kGoodTable = {{"Play", {"Play", "Graj", "Jugar"}},
                                      {"Back", {"Back", "Wstecz", "Volver"}}};

std::string RequestUrl(char lastColumn) {
    return std::string(kBaseUrl) + kSpreadsheetId + "/values/Translations!A:" + lastColumn +
           "?key=" + kApiKey;
}

engine::HttpResult Answer(long status, std::string body) {
    engine::HttpResult result;
    result.status = status;
    result.body = std::move(body);
    return result;
}

engine::HttpResult NetworkError(std::string error) {
    engine::HttpResult result;
    result.networkError = true;
    result.error = std::move(error);
    return result;
}

class DownloaderTest : public ::testing::Test {
public:  // the case tables below set the fixture up through a reference to it
    DownloaderTest()
        : m_world(engine::Services{MakePlatform()}),
          m_driver(m_world),
          m_node(m_world.AddRoot(std::make_unique<engine::Node>("Game"))),
          m_downloader(m_node.AddComponent<Downloader>()),
          m_recorder(m_downloader) {}

    engine::Platform MakePlatform() {
        EXPECT_TRUE(engine::Files::EnsureFolder(m_folder / "assets"));
        engine::Platform platform;
        platform.files = std::make_shared<engine::Files>(m_folder / "assets", m_folder / "data");
        platform.http = m_http;
        platform.settings = testing::SheetSettings(m_folder, kBaseUrl);
        return platform;
    }

    void WritePackagedFile(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteTextAtomic(m_folder / "assets/offlineData.json", text));
    }

    // One frame as the app runs it: the HTTP client is polled, then the world steps.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_http->Update();
            m_driver.RunFrames(1);
        }
    }

    engine::ScopedLogCapture m_log;
    engine::ScratchFolder m_folder;
    std::shared_ptr<engine::FakeHttp> m_http = std::make_shared<engine::FakeHttp>();
    engine::World m_world;
    engine::FixedStepDriver m_driver;
    engine::Node& m_node;
    Downloader& m_downloader;
    DownloadRecorder m_recorder;
};

TEST_F(DownloaderTest, EveryDownloadEndsWithOneDownloadedOnALaterFrame) {
    struct Case {
        const char* name;
        DataSource source;
        std::function<void(DownloaderTest&)> setUp;
        bool success;
        Downloader::Table table;
        std::string error;  // a prefix of the expected error text
    };
    const Case cases[] = {
        {"packaged file", DataSource::Offline,
         [](DownloaderTest& t) { t.WritePackagedFile(kGoodDocument); }, true, kGoodTable, ""},
        {"packaged file missing",
         DataSource::Offline,
         [](DownloaderTest&) {},
         false,
         {},
         "Data file does not exist: "},
        {"packaged file without values",
         DataSource::Offline,
         [](DownloaderTest& t) { t.WritePackagedFile(R"({"range":"Translations!A1:D1000"})"); },
         false,
         {},
         "the document has no \"values\" list"},
        {"packaged file empty",
         DataSource::Offline,
         [](DownloaderTest& t) { t.WritePackagedFile(""); },
         false,
         {},
         "the document is empty"},
        {"packaged file not JSON",
         DataSource::Offline,
         [](DownloaderTest& t) { t.WritePackagedFile(R"({"values":[["Play")"); },
         false,
         {},
         "JSON parse error at byte "},
        {"sheet service", DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) { t.m_http->Answer(kBaseUrl, Answer(200, kGoodDocument)); }, true,
         kGoodTable, ""},
        {"sheet service network error",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) {
             t.m_http->Answer(kBaseUrl, NetworkError("Could not resolve host"));
         },
         false,
         {},
         "Could not resolve host"},
        {"sheet service error status",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) {
             t.m_http->Answer(kBaseUrl, Answer(500, SheetDocument(R"([["Play","a","b","c"]])")));
         },
         false,
         {},
         "HTTP 500"},
        {"sheet service refuses the key",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) {
             t.m_http->Answer(kBaseUrl, Answer(403, R"({"error":{"code":403}})"));
         },
         false,
         {},
         "HTTP 403"},
        {"sheet service answers with no values",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) { t.m_http->Answer(kBaseUrl, Answer(200, "{}")); },
         false,
         {},
         "the document has no \"values\" list"},
        {"sheet service answers with an empty list",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) { t.m_http->Answer(kBaseUrl, Answer(200, R"({"values":[]})")); },
         false,
         {},
         "the table has no rows"},
        {"sheet service answers with the heading row alone",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) {
             t.m_http->Answer(kBaseUrl, Answer(200, SheetDocument(R"([["key","en","pl","es"]])")));
         },
         false,
         {},
         "the table holds only its heading row"},
        {"sheet service answers with rows that give no entry",
         DataSource::PrivateGoogleSheet,
         [](DownloaderTest& t) {
             t.m_http->Answer(kBaseUrl, Answer(200, SheetDocument(R"([[],["Only"]])")));
         },
         false,
         {},
         "no row of the table holds a translation"},
        {"a source outside the enumeration",
         static_cast<DataSource>(7),
         [](DownloaderTest&) {},
         false,
         {},
         "Unknown data source 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove((m_folder / "assets/offlineData.json").c_str());
        c.setUp(*this);
        const size_t before = m_recorder.All().size();

        m_downloader.Download(c.source);
        EXPECT_EQ(m_recorder.All().size(), before) << "reported inside Download";
        RunFrames(3);

        ASSERT_EQ(m_recorder.All().size(), before + 1);
        const testing::Received& received = m_recorder.All().back();
        EXPECT_EQ(received.success, c.success);
        EXPECT_EQ(received.table, c.table);
        EXPECT_TRUE(received.error.starts_with(c.error)) << received.error;
        EXPECT_EQ(received.error.empty(), c.error.empty()) << received.error;
        EXPECT_FALSE(m_downloader.IsDownloading());
    }
}

// A server may echo the request into its answer; the log gets the answer's size and counts only.
TEST_F(DownloaderTest, ADownloadLogsTheSizeAndRowsOfTheAnswerNeverItsBody) {
    const std::string echo =
        SheetDocument(R"([["Play","Play","Graj","Jugar"],["Back","Back","Wstecz","Volver"],)"
                      R"(["Echo","https://sheets.example/?key=)" +
                      std::string(kApiKey) + R"(","x","y"]])");
    m_http->Answer(kBaseUrl, Answer(200, echo));
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    RunFrames(3);
    EXPECT_TRUE(m_log.Contains("[Downloaded] Translations: " + std::to_string(echo.size()) +
                               " bytes, 3 rows, 3 entries"));
    for (const std::string& line : m_log.Lines()) {
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
        EXPECT_EQ(line.find("Wstecz"), std::string::npos) << line;
    }
}

TEST_F(DownloaderTest, ASecondRequestDuringADownloadIsDroppedWithOneErrorLine) {
    m_http->Answer(kBaseUrl, Answer(200, kGoodDocument));
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    m_downloader.Download(DataSource::Offline);
    RunFrames(5);

    EXPECT_EQ(m_http->Requests().size(), 1u);
    ASSERT_EQ(m_recorder.All().size(), 1u);
    EXPECT_EQ(m_recorder.All()[0].table, kGoodTable);
    int refusals = 0;
    for (const std::string& line : m_log.Lines()) {
        refusals += line == "Downloading in progress!" ? 1 : 0;
    }
    EXPECT_EQ(refusals, 2);
}

TEST_F(DownloaderTest, AListenerMayStartTheNextDownloadFromItsHandler) {
    WritePackagedFile(kGoodDocument);
    int calls = 0;
    engine::Connection downloaded =
        m_downloader.Downloaded().Subscribe([&](const Downloader::DownloadResult&) {
            if (++calls == 1) {
                m_downloader.Download(DataSource::Offline);
            }
        });
    m_downloader.Download(DataSource::Offline);
    RunFrames(6);
    downloaded.Disconnect();

    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m_recorder.All().size(), 2u);
    EXPECT_FALSE(m_log.Contains("Downloading in progress!"));
}

TEST_F(DownloaderTest, NothingIsReportedWhileTheAnswerIsOnItsWay) {
    m_http->Answer(kBaseUrl, Answer(200, kGoodDocument));
    m_http->SetPaused(true);
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    RunFrames(30);
    EXPECT_TRUE(m_recorder.All().empty());
    EXPECT_TRUE(m_downloader.IsDownloading());

    m_http->SetPaused(false);
    RunFrames(3);
    ASSERT_EQ(m_recorder.All().size(), 1u);
    EXPECT_EQ(m_recorder.All()[0].table, kGoodTable);
}

TEST_F(DownloaderTest, TheRequestAsksForOneColumnPerLanguageAfterTheKeys) {
    struct Case {
        int languages;
        std::string url;
    };
    const Case cases[] = {{3, RequestUrl('D')}, {5, RequestUrl('F')}, {1, RequestUrl('B')}};
    m_http->SetPaused(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages);
        engine::Node& node = m_world.AddRoot(std::make_unique<engine::Node>("Other"));
        Downloader& downloader = node.AddComponent<Downloader>();
        downloader.SetSupportedLanguages(c.languages);
        downloader.Download(DataSource::PrivateGoogleSheet);
        ASSERT_FALSE(m_http->Requests().empty());
        EXPECT_EQ(m_http->Requests().back(), c.url);
    }
    for (const std::string& line : m_log.Lines()) {
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    }
}

TEST_F(DownloaderTest, ThePackagedFileFollowsTheSameLanguageCount) {
    WritePackagedFile(SheetDocument(R"([["Play","Play","Graj","Jugar"],["Back","Back"]])"));
    m_downloader.SetSupportedLanguages(2);
    m_downloader.Download(DataSource::Offline);
    RunFrames(3);
    ASSERT_EQ(m_recorder.All().size(), 1u);
    EXPECT_EQ(m_recorder.All()[0].table,
              (Downloader::Table{{"Play", {"Play", "Graj"}}, {"Back", {"Back", "Back"}}}));
}

TEST_F(DownloaderTest, ADownloadStoppedByDeactivationDoesNotBlockTheNextOne) {
    m_http->Answer(kBaseUrl, Answer(200, kGoodDocument));
    m_http->SetPaused(true);
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    m_node.SetActive(false);
    m_http->SetPaused(false);
    RunFrames(3);
    EXPECT_TRUE(m_recorder.All().empty());

    m_node.SetActive(true);
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    RunFrames(3);
    EXPECT_FALSE(m_log.Contains("Downloading in progress!"));
    ASSERT_EQ(m_recorder.All().size(), 1u);
    EXPECT_TRUE(m_recorder.All()[0].success);
}

TEST_F(DownloaderTest, SavedDataBecomesThePackagedTable) {
    // A packaged folder that does not exist yet is created first.
    const engine::ScratchFolder other;
    const auto files = std::make_shared<engine::Files>(other / "fresh/assets", other / "data");
    m_world.GetServices().platform.files = files;

    EXPECT_TRUE(
        OfflineDownloader::SaveData(files.get(), SheetDocument(R"([["Old","a","b","c"]])")));
    EXPECT_TRUE(OfflineDownloader::SaveData(files.get(), kGoodDocument));
    EXPECT_EQ(engine::Files::ReadText(other / "fresh/assets/offlineData.json"), kGoodDocument);

    m_downloader.Download(DataSource::Offline);
    RunFrames(3);
    ASSERT_EQ(m_recorder.All().size(), 1u);
    EXPECT_EQ(m_recorder.All()[0].table, kGoodTable);
}

TEST_F(DownloaderTest, MissingServicesFailTheDownloadInsteadOfCrashing) {
    m_world.GetServices().platform = engine::Platform{};
    m_downloader.Download(DataSource::Offline);
    RunFrames(3);
    m_downloader.Download(DataSource::PrivateGoogleSheet);
    RunFrames(3);
    ASSERT_EQ(m_recorder.All().size(), 2u);
    EXPECT_FALSE(m_recorder.All()[0].success);
    EXPECT_TRUE(m_recorder.All()[0].error.starts_with("Data file does not exist: "));
    EXPECT_FALSE(m_recorder.All()[1].success);
    EXPECT_FALSE(m_recorder.All()[1].error.empty());
}

}  // namespace
}  // namespace Vendra::Plugins::SheetDownloader
