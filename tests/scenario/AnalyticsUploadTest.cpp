// Analytics upload end to end: the real game, a collector on 127.0.0.1 (OtlpReceiver), the
// player's yes after the first scene. Then the collector goes away, the game is killed and started
// again, and the collector comes back: every event recorded after the yes reaches it, in the order
// the game recorded it (its own JSON-lines file is the witness), each record id once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <thread>

#include "engine/platform/OtlpReceiver.h"
#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"
#include "scenario/SceneSources.h"

namespace scenario {
namespace {

using Json = nlohmann::json;

constexpr int kArriveMs = 30'000;

// The staged assets with a settings.json that names the collector: every other entry is a link
// to the build's own.
std::filesystem::path AssetsUploadingTo(const std::filesystem::path& folder,
                                        const std::string& endpoint) {
    namespace fs = std::filesystem;
    const fs::path staged = fs::path(KQ_BINARY_DIR) / "assets";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(staged)) {
        if (entry.path().filename() != "settings.json") {
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    std::ifstream in(staged / "settings.json");
    Json settings = Json::parse(in, nullptr, false);
    settings["otlpEndpoint"] = endpoint;
    settings["otlpBatchSeconds"] = 1;
    std::ofstream(folder / "settings.json") << settings.dump();
    return folder;
}

std::vector<std::string> GameArguments(const std::filesystem::path& data,
                                       const std::filesystem::path& assets) {
    std::vector<std::string> arguments = ScriptedRun(data);
    arguments.insert(arguments.end(), {"--assets", assets.string()});
    return arguments;
}

// The event names of the game's own custom-event file, in order.
std::vector<std::string> LocalEvents(const std::filesystem::path& data) {
    std::vector<std::string> names;
    std::ifstream in(data / "analytics/custom_events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("event")) {
            names.push_back(event["event"].get<std::string>());
        }
    }
    return names;
}

std::vector<std::string> Names(const std::vector<Json>& records) {
    std::vector<std::string> names;
    for (const Json& record : records) {
        names.push_back(engine::OtlpReceiver::Attribute(record, "event.name"));
    }
    return names;
}

bool BackToMainMenu(ScenePlayer& player) {
    return player.Tap("Canvas/Menus/CategoryStuff/Back") &&
           player.WaitUntil(
               [](const Json& s) {
                   return s["menu"] == "MainMenu" && s["menusVisible"] == true &&
                          s["fadeBusy"] != true;
               },
               60 * 10);
}

// Waits until `receiver` holds every event the game recorded after the first `notUploaded` of
// its file, less the `earlier` ones another receiver took; its records then.
std::vector<Json> WaitForTheRest(const engine::OtlpReceiver& receiver,
                                 const std::filesystem::path& data, size_t notUploaded,
                                 size_t earlier) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kArriveMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const size_t recorded = LocalEvents(data).size();
        if (recorded >= notUploaded + earlier &&
            receiver.Records().size() >= recorded - notUploaded - earlier) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return receiver.Records();
}

TEST(AnalyticsUploadTest, EventsReachTheCollectorInOrderThroughAnOutageAndAKill) {
    const std::vector<SceneToPlay> scenes = SceneSources::Read(kSceneSources.string());
    ASSERT_FALSE(scenes.empty());
    const SceneToPlay& scene = scenes.front();
    const std::filesystem::path root = FreshFolder("analytics_upload");
    const std::filesystem::path data = root / "data";

    auto receiver = std::make_unique<engine::OtlpReceiver>();
    ASSERT_TRUE(receiver->Listening());
    const uint16_t port = receiver->Port();
    const std::filesystem::path assets = AssetsUploadingTo(root / "assets", receiver->Endpoint());
    size_t beforeYes = 0;
    std::vector<Json> received;
    {
        GameProcess game(kGameExecutable.string(), GameArguments(data, assets));
        ASSERT_TRUE(game.Started());
        ScenePlayer player(game);
        ASSERT_TRUE(player.PlayScene(scene, scene.correctAnswer));
        ASSERT_TRUE(
            player.WaitUntil([](const Json& s) { return s["uploadQuestion"] == true; }, 60 * 10))
            << "the question follows the first finished scene";
        beforeYes = LocalEvents(data).size();
        ASSERT_GT(beforeYes, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_TRUE(receiver->Requests().empty()) << "nothing goes before the yes";
        ASSERT_TRUE(player.Tap("Canvas/UploadConsent/View/Panel/Yes"));
        ASSERT_TRUE(BackToMainMenu(player));
        ASSERT_TRUE(player.PlayScene(scene, scene.correctAnswer));
        ASSERT_TRUE(player.RunFrames(10));
        received = WaitForTheRest(*receiver, data, beforeYes, 0);
        ASSERT_GE(received.size(), 4u) << "a whole scene: started, answered twice, finished";

        // The collector goes away; a third play waits in the queue, and the game dies.
        receiver.reset();
        ASSERT_TRUE(BackToMainMenu(player));
        ASSERT_TRUE(player.PlayScene(scene, scene.correctAnswer));
        ASSERT_TRUE(player.RunFrames(10));
        // Long enough for the batch to fall due and fail against the closed port.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        game.Kill();
        game.Wait();
    }
    {
        GameProcess game(kGameExecutable.string(), GameArguments(data, assets));
        ASSERT_TRUE(game.Started());
        ScenePlayer player(game);
        ASSERT_TRUE(
            player.WaitUntil([](const Json& s) { return s["menu"] == "MainMenu"; }, 60 * 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        engine::OtlpReceiver back(port);
        ASSERT_TRUE(back.Listening());
        const std::vector<Json> afterRestart =
            WaitForTheRest(back, data, beforeYes, received.size());
        received.insert(received.end(), afterRestart.begin(), afterRestart.end());
        EXPECT_EQ(received.size(), LocalEvents(data).size() - beforeYes);
        EXPECT_FALSE(player.State().value_or(Json::object())["uploadQuestion"] == true)
            << "an answered question is not asked again";
        game.Send("quit");
        game.Wait();
    }
    // Every event recorded after the yes, in the game's order.
    const std::vector<std::string> local = LocalEvents(data);
    ASSERT_LE(beforeYes + received.size(), local.size());
    const auto from = local.begin() + static_cast<long>(beforeYes);
    EXPECT_EQ(Names(received),
              std::vector<std::string>(from, from + static_cast<long>(received.size())));
    std::set<std::string> uids;
    for (const Json& record : received) {
        uids.insert(engine::OtlpReceiver::Attribute(record, "log.record.uid"));
        EXPECT_EQ(engine::OtlpReceiver::Attribute(record, "installation.id").size(), 32u);
    }
    EXPECT_EQ(uids.size(), received.size()) << "no record arrives twice";
    const std::vector<std::string> names = Names(received);
    EXPECT_EQ(std::count(names.begin(), names.end(), "FinishScene"), 2);
}

}  // namespace
}  // namespace scenario
