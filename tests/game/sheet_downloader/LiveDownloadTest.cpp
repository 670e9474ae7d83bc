// The live download end to end: the real HTTP client against a loopback server that plays the
// sheet service, polled frame by frame the way the app does it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "SheetDocuments.h"
#include "engine/core/Log.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "fixtures/ScratchFolder.h"
#include "game/plugins/sheet_downloader/Downloader.h"

// The loopback server's source lives with the HTTP client's tests and is not in a library of its
// own; it is compiled into this test binary from there.
#include "engine/platform/LocalHttpServer.cpp"

namespace Vendra::Plugins::SheetDownloader {
namespace {

using testing::DownloadRecorder;
using testing::kApiKey;
using testing::kSpreadsheetId;
using testing::SheetDocument;

const std::string kSheetPath =
    std::string("/v4/spreadsheets/") + kSpreadsheetId + "/values/Translations!A:D";

struct LiveResult {
    testing::Received received;
    std::vector<std::string> logLines;
};

// Runs one sheet download against `baseUrl` to its end. The loop's bound is only a safety net:
// libcurl's own connect and total timeouts end every transfer.
LiveResult DownloadFrom(const std::string& baseUrl) {
    engine::ScopedLogCapture log;
    engine::ScratchFolder folder;
    auto http = std::make_shared<engine::CurlHttp>();
    engine::Platform platform;
    platform.http = http;
    platform.settings = testing::SheetSettings(folder, baseUrl);
    engine::World world(engine::Services{std::move(platform)});
    engine::FixedStepDriver driver(world);
    Downloader& downloader =
        world.AddRoot(std::make_unique<engine::Node>("Game")).AddComponent<Downloader>();
    DownloadRecorder recorder(downloader);

    downloader.Download(Downloader::DataSource::PrivateGoogleSheet);
    for (int i = 0; i < 100'000 && recorder.All().empty(); ++i) {
        http->Update();
        driver.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(recorder.All().size(), 1u);
    LiveResult result{
        recorder.All().empty() ? testing::Received{false, {}, "no result"} : recorder.All().front(),
        log.Lines()};
    return result;
}

void ExpectNoLineHoldsTheKey(const LiveResult& result) {
    for (const std::string& line : result.logLines) {
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    }
}

TEST(LiveDownloadTest, ASheetShapedAnswerBecomesTheTable) {
    engine::LocalHttpServer server;
    server.Respond(kSheetPath, 200,
                   SheetDocument(R"([["Key","English","Polish","Spanish"],)"
                                 R"(["Play","Play","Graj","Jugar"],)"
                                 R"(["Intro","Hello\\nthere","Cze\u015b\u0107","Hola"]])"));
    const LiveResult result = DownloadFrom(server.Url("/v4/spreadsheets/"));

    EXPECT_TRUE(result.received.success) << result.received.error;
    EXPECT_EQ(result.received.table,
              (Downloader::Table{{"Key", {"English", "Polish", "Spanish"}},
                                 {"Play", {"Play", "Graj", "Jugar"}},
                                 {"Intro", {"Hello\nthere", "Cze\xC5\x9B\xC4\x87", "Hola"}}}));
    ASSERT_EQ(server.Targets().size(), 1u);
    EXPECT_EQ(server.Targets()[0], kSheetPath + "?key=" + kApiKey);
    ExpectNoLineHoldsTheKey(result);
}

TEST(LiveDownloadTest, AnswersThatAreNoTableFailTheDownload) {
    engine::LocalHttpServer server;
    server.Respond(kSheetPath, 500, R"({"error":{"code":500,"message":"Internal error"}})");
    const LiveResult serverError = DownloadFrom(server.Url("/v4/spreadsheets/"));
    EXPECT_FALSE(serverError.received.success);
    EXPECT_EQ(serverError.received.error, "HTTP 500");
    EXPECT_TRUE(serverError.received.table.empty());
    ExpectNoLineHoldsTheKey(serverError);

    const std::string deadPort =
        "http://127.0.0.1:" + std::to_string(engine::LocalHttpServer::UnusedPort()) +
        "/v4/spreadsheets/";
    const LiveResult refused = DownloadFrom(deadPort);
    EXPECT_FALSE(refused.received.success);
    EXPECT_FALSE(refused.received.error.empty());
    EXPECT_EQ(refused.received.error.find("HTTP "), std::string::npos) << refused.received.error;
    EXPECT_TRUE(refused.received.table.empty());
    ExpectNoLineHoldsTheKey(refused);
}

}  // namespace
}  // namespace Vendra::Plugins::SheetDownloader
