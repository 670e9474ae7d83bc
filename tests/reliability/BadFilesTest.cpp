// The game against bad files: a packaged translation table that is missing, empty, not JSON, full
// of rows of every wrong shape or 50 MB large; a level bundle that is missing, cut short, noise or
// holds a broken template; a data folder that cannot be written. Each gives its log line and the
// game goes on: LanguageChanged fires once per load (the menus wait for it), the good rows are
// kept, the menus come back from a level that cannot load, and progress stays in memory.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StartUpWorld.h"
#include "StoreFiles.h"
#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/SqlitePrefs.h"
#include "fixtures/ScratchFolder.h"
#include "game/scenes/LevelTestWorld.h"
#include "game/ui/BaseMenu.h"

namespace kq_reliability {
namespace {

namespace fs = std::filesystem;

class PackagedTableTest : public ::testing::Test {
protected:
    PackagedTableTest() { EXPECT_TRUE(engine::Files::EnsureFolder(Assets())); }

    std::string Assets() const { return m_folder / "assets"; }
    std::string TableFile() const { return Assets() + "/offlineData.json"; }

    StartUpServices Services() {
        StartUpServices services;
        services.prefs = m_prefs;
        services.assetsFolder = Assets();
        services.dataFolder = m_folder / "data";
        return services;
    }

    engine::ScratchFolder m_folder;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
};

const std::string kGoodRows =
    R"(["Menu_Play","Play","Graj","Jugar"],["Menu_Back","Back","Wstecz","Volver"])";

std::string Document(const std::string& rows) {
    return R"({"range":"Translations!A1:D1000","majorDimension":"ROWS","values":[)" + rows + "]}";
}

TEST_F(PackagedTableTest, ABadFileEndsTheLoadWithItsLineAndKeepsWhatCanBeRead) {
    struct Case {
        const char* name;
        bool present;
        std::string text;
        const char* loadResult;  // the start of the "Load result" line
        const char* play;        // what "Menu_Play" then reads in English
        const char* errorLine;   // a part of an error line the bad rows give, or ""
    };
    const std::string table = FixtureTable();
    const Case cases[] = {
        {"missing", false, "", "Load result: False : Data file does not exist: ", "Menu_Play", ""},
        {"empty", true, "", "Load result: False : the document is empty : 0", "Menu_Play", ""},
        {"not JSON", true, "Menu_Play = Play", "Load result: False : JSON parse error at byte 1",
         "Menu_Play", ""},
        {"cut short", true, table.substr(0, table.size() / 2),
         "Load result: False : JSON parse error", "Menu_Play", ""},
        {"a number too large for JSON", true,
         R"({"values":[["Menu_Play","Play","Graj","Jugar"]],"n":1e999})",
         "Load result: False : JSON parse error", "Menu_Play", ""},
        {"not an object", true, "[" + kGoodRows + "]",
         "Load result: False : the document has no \"values\" list", "Menu_Play", ""},
        {"values not a list", true, R"({"values":"Menu_Play,Play,Graj,Jugar"})",
         "Load result: False : the document has no \"values\" list", "Menu_Play", ""},
        {"rows of every wrong shape", true,
         Document(R"("a row as text",7,null,{"Menu_Back":"Back"},[],["Only"],)"
                  R"([null,"a","b","c"],["Nested",["x"],{"y":1},"z"],[1,2,3,4],)"
                  R"(["Tabs","a\tb","\u0000","\\x"],)" +
                  kGoodRows + R"(,["Menu_Play","Again","Znowu","Otra"],["Tail","t","t"])"),
         "Load result: True : ", "Play",
         "[Translations] Dictionary has already contains key - Menu_Play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(TableFile(), ignored);
        if (c.present) {
            WriteRaw(TableFile(), c.text);
        }
        StartUpWorld game(Services());
        game.RunFrames(4);

        EXPECT_EQ(game.LanguageChanges(), 1) << "the menus wait for this";
        bool resultLine = false;
        for (const std::string& line : game.Log().Lines()) {
            resultLine |= line.rfind(c.loadResult, 0) == 0;
        }
        EXPECT_TRUE(resultLine) << c.loadResult;
        EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), c.play);
        EXPECT_EQ(game.Level(0, 0).LevelName, c.play);
        if (*c.errorLine) {
            EXPECT_TRUE(game.LoggedError(c.errorLine)) << c.errorLine;
            EXPECT_TRUE(game.LoggedError("[Multilang] There is no key in a row - 5"));
            EXPECT_EQ(game.Store().GetTranslation("Menu_Back", 34), "Volver");
        }
        EXPECT_EQ(game.DataLoadedCount(), 1);
        EXPECT_FALSE(game.Downloader().IsDownloading());
        EXPECT_EQ(m_prefs->GetInt("CurrentLanguage"), 10) << "the chosen language stays stored";
    }
}

TEST_F(PackagedTableTest, AFailedReloadKeepsTheTextsOfTheLastGoodTable) {
    WriteRaw(TableFile(), FixtureTable());
    StartUpWorld game(Services());
    game.RunFrames(4);
    ASSERT_EQ(game.Store().GetTranslation("Menu_Play"), "Play");

    for (const char* bad : {"", "{\"values\":[[\"Menu_Play\""}) {
        SCOPED_TRACE(bad);
        if (*bad) {
            WriteRaw(TableFile(), bad);
        } else {
            fs::remove(TableFile());
        }
        const int before = game.LanguageChanges();
        game.Store().SetCurrentLanguage(27);
        game.RunFrames(4);
        EXPECT_EQ(game.LanguageChanges(), before + 1);
        EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), "Graj");
        EXPECT_EQ(game.Level(2, 1).LevelName, "Graj");
    }
}

TEST_F(PackagedTableTest, A50MegabyteFileIsRefusedAtItsFirstBadByteAndALargeTableLoads) {
    // A large but sound table: 1 MiB of rows after the real ones.
    std::string rows = kGoodRows;
    for (int i = 0; rows.size() < (1u << 20); ++i) {
        const std::string n = std::to_string(i);
        rows += R"(,["Row)" + n + R"(","English )" + n + R"(","Polski )" + n +
                R"(","Espa\u00f1ol )" + n + R"("])";
    }
    WriteRaw(TableFile(), Document(rows));
    StartUpWorld game(Services());
    game.RunFrames(4);
    ASSERT_EQ(game.LanguageChanges(), 1);
    EXPECT_EQ(game.Store().GetTranslation("Menu_Back"), "Back");
    EXPECT_EQ(game.Store().GetTranslation("Row999", 34), "Espa\u00f1ol 999");

    // 50 MB: a table cut off by a broken copy and followed by noise, then noise from the first
    // byte. Each is refused where it stops being JSON, and the game keeps the table it has.
    const std::string cutTable = Document(kGoodRows).substr(0, 60);
    const std::string noise = NoiseBytes(50u << 20, 3);
    int changes = 1;
    for (const std::string& text : {cutTable + noise, "~" + noise}) {
        WriteRaw(TableFile(), text);
        game.Store().SetCurrentLanguage(changes % 2 ? 27 : 34);
        game.RunFrames(4);
        EXPECT_EQ(game.LanguageChanges(), ++changes);
        EXPECT_TRUE(game.Log().Contains("Load result: False : JSON parse error at byte "));
        EXPECT_EQ(game.Store().GetTranslation("Menu_Back", 34), "Volver") << "the good table stays";
        EXPECT_EQ(game.Store().GetTranslation("Row5", 27), "Polski 5");
    }
}

// ---- level bundles ---------------------------------------------------------------------------

TEST(BadBundleTest, ALevelThatCannotLoadBringsTheMenusBackAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string& bundle);  // null: the file is gone
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "levels/handlingemotions/scene1"},
        {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); },
         "invalid JSON"},
        {"cut to nothing", [](const std::string&) { return std::string(); }, "invalid JSON"},
        {"noise", [](const std::string& b) { return NoiseBytes(b.size(), 5); }, "invalid JSON"},
        {"another format",
         [](const std::string&) { return std::string(R"({"format":"zip","version":1})"); },
         "kinquest-bundle"},
        {"a newer version",
         [](const std::string&) {
             return std::string(R"({"format":"kinquest-bundle","version":9})");
         },
         "is not supported"},
        {"a template of an unknown component",
         [](const std::string&) {
             return std::string(
                 R"({"format":"kinquest-bundle","version":1,"templates":{)"
                 R"("Levels/HandlingEmotions/Scene1":{"name":"Scene1","components":[)"
                 R"({"type":"NoSuchController"}]}}})");
         },
         "NoSuchController"},
        {"an asset that is not base64",
         [](const std::string& b) {
             std::string json = b;
             const size_t end = json.rfind('}');
             const size_t assets = json.find(R"("assets":{})");
             if (assets != std::string::npos) {
                 json.replace(assets, 11,
                              R"("assets":{"x.png":{"type":"Texture","base64":"@@@"}})");
             } else {
                 json.insert(end, R"(,"assets":{"x.png":{"type":"Texture","base64":"@@@"}})");
             }
             return json;
         },
         "not valid base64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kq_test::LevelTestWorld w;
        const std::string file = w.assets / "levels/handlingemotions/scene1";
        const std::string good = ReadRaw(file);
        ASSERT_FALSE(good.empty());
        if (c.damage) {
            WriteRaw(file, c.damage(good));
        } else {
            fs::remove(file);
        }

        w.TapScene(kq_test::LevelTestWorld::kScene1);
        ASSERT_TRUE(w.RunUntil([&] { return w.scenes->LastLevelOwner() == &w.Level("Scene1"); }));
        ASSERT_TRUE(w.RunUntil([&] { return !w.scenes->IsBusy() && w.Cover() == 0.0f; }));
        EXPECT_EQ(w.Current(), nullptr);
        EXPECT_FALSE(w.scenes->HasOpenBundle());
        EXPECT_TRUE(w.ui->MenusVisible());
        EXPECT_FALSE(w.ui->CurrentMenu()->IsHidden());
        EXPECT_TRUE(w.log.Contains("levels/handlingemotions/scene1"));
        EXPECT_TRUE(w.log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(w.Saves(), 0);
        EXPECT_FALSE(w.Level("Scene1").Success());

        WriteRaw(file, good);  // the player reinstalls; the same run plays the level
        EXPECT_NE(w.Play(), nullptr);
    }
}

// ---- a data folder that cannot be written ------------------------------------------------------

TEST(UnwritableDataFolderTest, TheRunKeepsItsProgressInMemoryAndEveryServiceGoesOn) {
    engine::ScratchFolder folder;
    WriteRaw(folder / "file", "a regular file where a folder should be");
    app::Options options;
    options.headless = true;
    options.assetsDir = SourcePath("assets");
    options.dataDir = folder / "file/kinquest";  // cannot be created, also as root
    engine::ScopedLogCapture log;
    app::AppServices services(options);

    EXPECT_TRUE(log.Contains("cannot be created; progress is kept in memory only"));
    engine::Platform& platform = services.Platform();
    ASSERT_TRUE(platform.prefs);
    EXPECT_FALSE(platform.prefs->Ok());
    EXPECT_FALSE(engine::Files::WriteTextAtomic(platform.files->DataPath("screenshot.png"), "png"));
    platform.customAnalytics->LogEvent("StartGame", {});
    platform.sdkAnalytics->LogEvent("StartGame", {});
    services.Update();

    {
        StartUpServices start;
        start.prefs = platform.prefs;
        start.assetsFolder = folder.Path();
        start.dataFolder = options.dataDir;
        StartUpWorld game(start);
        game.RunFrames(4);
        EXPECT_EQ(game.DataLoadedCount(), 1);
        EXPECT_EQ(game.LanguageChanges(), 1);
        game.Level(2, 0).SetLevelStatus(true, true);
        game.Sound().SetMusicMuted(true);
    }
    StartUpServices again;
    again.prefs = platform.prefs;
    again.assetsFolder = folder.Path();
    again.dataFolder = options.dataDir;
    StartUpWorld sameRun(again);
    sameRun.RunFrames(4);
    EXPECT_EQ(sameRun.Flags(), "----|----|SF--|----") << "the run reads back what it saved";
    EXPECT_TRUE(sameRun.Sound().MusicMuted());
    EXPECT_FALSE(fs::exists(options.dataDir));
}

}  // namespace
}  // namespace kq_reliability
