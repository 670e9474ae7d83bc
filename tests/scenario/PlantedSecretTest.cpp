// The sheets API key planted in every outside input the game reads at a start, from outside the
// process: the key in the environment (where it belongs), and the same text in the packaged
// settings file, in the saved record (which the game quotes in its log), as the launcher shortcut
// of the command line and as a shortcut handed over through the data folder. No line of the log,
// on standard error or in the data folder's log file, may hold it. The live download with answers
// that echo the key is the network faults' test (tests/reliability).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "AIzaPLANTEDKEYPLANTEDKEYPLANTEDKEY12345";

void WriteFile(const fs::path& file, const std::string& text) {
    fs::remove(file);  // the staged copy's files may be links into the checkout
    std::ofstream(file, std::ios::binary) << text;
}

TEST(PlantedSecretTest, TheKeyPlantedInEveryInputOfAStartIsInNoLogLine) {
    const fs::path folder = FreshFolder("PlantedSecret");
    const fs::path assets = folder / "assets";
    const fs::path data = folder / "data";
    fs::copy(fs::path(KQ_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    const std::string key = kKey;
    WriteFile(assets / "settings.json", R"({"spreadsheetId":")" + key + R"(","sheetsApiKey":")" +
                                            key + R"(","supportEmail":")" + key + R"("})");
    fs::create_directories(data);
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &store), SQLITE_OK);
    const std::string record = "{\"Categories\":\"" + key + "\"}";
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT INTO prefs VALUES('KQData', '" +
        record +
        "');"
        "INSERT INTO prefs VALUES('LastCategory', '" +
        key + "');";
    ASSERT_EQ(sqlite3_exec(store, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(store);
    WriteFile(data / "shortcut-request", key);

    ASSERT_EQ(::setenv("KINQUEST_SHEETS_API_KEY", kKey, 1), 0);
    GameProcess game(kGameExecutable.string(),
                     {"--headless", "--assets", assets.string(), "--data-dir", data.string(),
                      "--shortcut", key, "--script", "-"});
    ScenePlayer player(game);
    const bool menus = player.WaitUntil(
        [](const nlohmann::json& s) {
            return s["menu"].is_string() && s["menusVisible"] == true && s["fadeBusy"] == false;
        },
        60 * 40);
    player.RunFrames(60);  // the forwarded shortcut is looked for twice a second
    game.Send("quit");
    const int status = game.Wait();
    ::unsetenv("KINQUEST_SHEETS_API_KEY");
    EXPECT_TRUE(menus);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(game.LogContains("Load saved data: ")) << "the record was not read";
    EXPECT_TRUE(game.LogContains("launched through the shortcut")) << "the shortcut was not read";

    std::ifstream logFile(data / "kinquest.log");
    const std::string fileText{std::istreambuf_iterator<char>(logFile),
                               std::istreambuf_iterator<char>()};
    EXPECT_FALSE(fileText.empty());
    EXPECT_EQ(fileText.find(key), std::string::npos);
    for (const std::string& line : game.LogLines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace scenario
