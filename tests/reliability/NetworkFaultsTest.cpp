// The live table download (sheet reader -> downloader -> translation store) on the real HTTP client
// against a loopback server that misbehaves after a first good answer: refused, stalled, too
// large, redirecting for ever, answering an https request in plain text, answering 500 or hanging
// up, answering 200 with no table, or echoing the request (API key and all) back. Each ends the
// language change's load as a failure within the client's timeouts: LanguageChanged still fires,
// the store keeps the table it had (the texts switch language and stay texts), the downloader is
// idle for the next try, and no log line holds the API key.
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "PlainTextPort.h"
#include "StartUpWorld.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/LocalHttpServer.h"
#include "engine/platform/MemoryPrefs.h"
#include "fixtures/ScratchFolder.h"
#include "game/sheet_downloader/SheetDocuments.h"

namespace kq_reliability {
namespace {

using engine::CurlHttp;
using engine::LocalHttpServer;
using Vendra::Plugins::SheetDownloader::testing::kApiKey;
using Vendra::Plugins::SheetDownloader::testing::kSpreadsheetId;
using Vendra::Plugins::SheetDownloader::testing::SheetDocument;
using Vendra::Plugins::SheetDownloader::testing::SheetSettings;

const std::string kSheetPath =
    std::string("/v4/spreadsheets/") + kSpreadsheetId + "/values/Translations!A:D";
constexpr size_t kBodyCap = 64 * 1024;

// Short limits, so that a stalled answer ends the test in about a second.
CurlHttp::Options QuickOptions() {
    CurlHttp::Options options;
    options.connectTimeoutMs = 2'000;
    options.totalTimeoutMs = 1'500;
    options.maxBodyBytes = kBodyCap;
    return options;
}

struct Fault {
    const char* name;
    // Makes the server (or the settings' address) misbehave from the next request on.
    std::function<void(LocalHttpServer&, engine::ScratchFolder&, engine::Platform&)> apply;
    std::string errorFragment;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class NetworkFaultsTest : public ::testing::TestWithParam<Fault> {};

TEST_P(NetworkFaultsTest, EndsTheLoadAsAFailureAndTheGameKeepsItsTexts) {
    engine::ScratchFolder folder;
    LocalHttpServer server;
    server.Respond(
        kSheetPath, 200,
        SheetDocument(
            R"([["Menu_Play","Play","Graj","Jugar"],["Menu_Back","Back","Wstecz","Volver"]])"));
    auto http = std::make_shared<CurlHttp>(QuickOptions());
    StartUpServices services;
    services.prefs = std::make_shared<engine::MemoryPrefs>();
    services.assetsFolder = folder / "assets";
    services.dataFolder = folder / "data";
    services.http = http;
    services.settings = SheetSettings(folder, server.Url("/v4/spreadsheets/"));
    services.source = Vendra::Translations::I18n::DataSource::PrivateGoogleSheet;
    StartUpWorld game(services);

    // Polls like the frame loop until `changes` loads have completed; the client's own timeouts
    // end every transfer, the bound only keeps a broken build from hanging the suite.
    const auto runUntilLoaded = [&](int changes) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (game.LanguageChanges() < changes && std::chrono::steady_clock::now() < giveUp) {
            game.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return game.LanguageChanges() >= changes;
    };
    ASSERT_TRUE(runUntilLoaded(1));
    ASSERT_EQ(game.Store().GetTranslation("Menu_Play"), "Play");

    GetParam().apply(server, folder, game.Platform());
    game.Store().SetCurrentLanguage(Vendra::Translations::I18n::kPolish);
    ASSERT_TRUE(runUntilLoaded(2)) << "the failed load never ended";

    EXPECT_EQ(game.LanguageChanges(), 2);
    EXPECT_FALSE(game.Downloader().IsDownloading());
    EXPECT_EQ(http->PendingRequests(), 0u);
    std::string resultLine;
    for (const std::string& line : game.Log().Lines()) {
        if (line.rfind("Load result: False : ", 0) == 0) {
            resultLine = line;
        }
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
    }
    EXPECT_NE(resultLine.find(GetParam().errorFragment), std::string::npos) << resultLine;
    EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), "Graj")
        << "the last good table stays in place";
    EXPECT_EQ(game.Level(1, 0).LevelName, "Graj");
    EXPECT_EQ(game.Store().CurrentLanguage(), Vendra::Translations::I18n::kPolish);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NetworkFaultsTest,
    ::testing::Values(
        Fault{"Refused",
              [](LocalHttpServer&, engine::ScratchFolder& folder, engine::Platform& platform) {
                  platform.settings = SheetSettings(
                      folder, "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) +
                                  "/v4/spreadsheets/");
              },
              "connect"},
        Fault{"Stalled",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Stall(kSheetPath);
              },
              "timed out"},
        Fault{"BodyOverTheCapAnnounced",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Huge(kSheetPath, kBodyCap + 1, true);
              },
              CurlHttp::BodyTooLargeText(kBodyCap)},
        Fault{"BodyOverTheCapUnannounced",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Huge(kSheetPath, 4 * kBodyCap, false);
              },
              CurlHttp::BodyTooLargeText(kBodyCap)},
        Fault{"RedirectLoop",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.RedirectLoop(kSheetPath);
              },
              "redirects"},
        Fault{"TlsToAPlainTextPort",
              [](LocalHttpServer&, engine::ScratchFolder& folder, engine::Platform& platform) {
                  static PlainTextPort plain;  // outlives the transfer; one for the whole suite
                  ASSERT_NE(plain.Port(), 0);
                  platform.settings =
                      SheetSettings(folder, "https://127.0.0.1:" + std::to_string(plain.Port()) +
                                                "/v4/spreadsheets/");
              },
              "SSL"},
        Fault{"ServerError",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Respond(kSheetPath, 500,
                                 R"({"error":{"code":500,"message":"Internal error"}})");
              },
              "HTTP 500"},
        Fault{"HungUpWithoutAnAnswer",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Close(kSheetPath);
              },
              "reply"},
        // A 200 that holds no table is no better than a failure.
        Fault{"EmptyValues",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Respond(kSheetPath, 200, R"({"values":[]})");
              },
              "the table has no rows"},
        Fault{"NoValues",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Respond(kSheetPath, 200, R"({"range":"Translations!A1:D1000"})");
              },
              "the document has no \"values\" list"},
        Fault{"HeadingRowOnly",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Respond(kSheetPath, 200, SheetDocument(R"([["key","en","pl","es"]])"));
              },
              "the table holds only its heading row"},
        // Answers that quote the request, API key and all, back: as the whole body, and in cells
        // that the row errors quote.
        Fault{"EchoesTheRequest",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  server.Respond(kSheetPath, 200,
                                 "GET " + kSheetPath + "?key=" + kApiKey + " HTTP/1.1\r\n");
              },
              "JSON parse error at byte 1"},
        Fault{"EchoesTheKeyInCells",
              [](LocalHttpServer& server, engine::ScratchFolder&, engine::Platform&) {
                  const std::string url = kSheetPath + "?key=" + kApiKey;
                  server.Respond(kSheetPath, 200,
                                 SheetDocument(R"([[")" + url + R"("],[")" + url + R"(","a"]])"));
              },
              "no row of the table holds a translation"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kq_reliability
