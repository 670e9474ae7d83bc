// The game's start-up readers over a real preferences file that a previous run left damaged,
// read-only, or filled with values the game never writes: each gives its log line, the game starts
// (DataLoaded and LanguageChanged fire once), and nothing else of the store is lost - a file or a
// record that cannot be read is kept aside, and the keys beside a bad one keep their values.
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "ReadOnlyFile.h"
#include "StartUpWorld.h"
#include "StoreFiles.h"
#include "engine/core/LogQuote.h"
#include "engine/platform/Files.h"
#include "engine/platform/SqlitePrefs.h"
#include "fixtures/ScratchFolder.h"

namespace kq_reliability {
namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefs;

constexpr int kEnglish = 10;
constexpr int kPolish = 27;
constexpr int kSpanish = 34;
constexpr int kGerman = 9;

// A record of the four categories with the first level of the first one finished and favourite.
const std::string kRecord =
    R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":true},)"
    R"({"Id":1,"Success":false,"IsFavorite":false}]}]})";

class BadStoresTest : public ::testing::Test {
protected:
    BadStoresTest() {
        EXPECT_TRUE(engine::Files::EnsureFolder(Assets()));
        EXPECT_TRUE(engine::Files::WriteTextAtomic(Assets() + "/offlineData.json", FixtureTable()));
    }

    std::string Assets() const { return m_folder / "assets"; }
    std::string Data() const { return m_folder / "data"; }
    std::string StoreFile() const { return Data() + "/" + SqlitePrefs::kFileName; }

    StartUpServices Services(std::shared_ptr<engine::Prefs> prefs, int deviceLanguage) const {
        StartUpServices services;
        services.prefs = std::move(prefs);
        services.assetsFolder = Assets();
        services.dataFolder = Data();
        services.deviceLanguage = deviceLanguage;
        return services;
    }

    // What a previous run of the game left in the store.
    void PreviousRun() {
        SqlitePrefs prefs(Data());
        ASSERT_TRUE(prefs.Ok());
        prefs.SetString("KQData", kRecord);
        prefs.SetInt("CurrentLanguage", kPolish);
        prefs.SetString("soundMutedKey", "true");
        prefs.SetInt("LastCategory", 2);
        prefs.SetString("Feedback_data", R"({"liked":true})");
    }

    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(Data())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

    engine::ScratchFolder m_folder;
};

TEST_F(BadStoresTest, ADamagedFileIsKeptAsideAndTheGameStartsAndSavesAfresh) {
    struct Case {
        const char* name;
        std::string (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"cut in half", [](const std::string& file) { return file.substr(0, file.size() / 2); }},
        {"cut inside its header", [](const std::string& file) { return file.substr(0, 60); }},
        {"overwritten with noise",
         [](const std::string& file) { return NoiseBytes(file.size(), 7); }},
        {"pages after the first zeroed",
         [](const std::string& file) {
             return file.substr(0, 4096) + std::string(file.size() - 4096, '\0');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Data(), ignored);
        PreviousRun();
        const std::string damaged = c.damage(ReadRaw(StoreFile()));
        WriteRaw(StoreFile(), damaged);
        {
            engine::ScopedLogCapture opening;
            auto prefs = std::make_shared<SqlitePrefs>(Data());
            EXPECT_TRUE(opening.Contains(StoreFile()));
            EXPECT_TRUE(opening.Contains("started a fresh store"));
            StartUpWorld game(Services(prefs, kSpanish));
            game.RunFrames(4);

            const std::vector<std::string> aside = AsideFiles();
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(ReadRaw(aside[0]) == damaged) << "the file kept aside is not the one found";
            EXPECT_EQ(game.DataLoadedCount(), 1);
            EXPECT_EQ(game.LanguageChanges(), 1);
            EXPECT_TRUE(game.Log().Contains("No saved games"));
            EXPECT_EQ(game.Flags(), "----|----|----|----");
            EXPECT_EQ(game.Store().CurrentLanguage(), kSpanish)
                << "a fresh store starts in the device's language";
            EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), "Jugar");
            EXPECT_FALSE(game.Sound().SoundMuted());

            game.Level(1, 1).SetLevelStatus(true, false);
        }
        StartUpWorld restarted(Services(std::make_shared<SqlitePrefs>(Data()), kEnglish));
        restarted.RunFrames(4);
        EXPECT_EQ(restarted.Flags(), "----|--S-|----|----")
            << "the fresh store keeps the next success";
        EXPECT_EQ(restarted.Store().CurrentLanguage(), kSpanish);
    }
}

TEST_F(BadStoresTest, AReadOnlyFileIsReadAndTheRunGoesOnInMemory) {
    PreviousRun();
    const std::string before = ReadRaw(StoreFile());
    {
        ReadOnlyFile readOnly(StoreFile());
        if (!readOnly.Ok()) {
            GTEST_SKIP() << "cannot make a file read-only for this process (root, and the file "
                            "system has no immutable flag); the unwritable-folder test covers the "
                            "memory fallback";
        }
        engine::ScopedLogCapture opening;
        auto prefs = std::make_shared<SqlitePrefs>(Data());
        StartUpWorld game(Services(prefs, kEnglish));
        game.RunFrames(4);
        EXPECT_EQ(game.Flags(), "SF--|----|----|----") << "last run's progress is still read";
        EXPECT_EQ(game.Store().CurrentLanguage(), kPolish);
        EXPECT_TRUE(game.Sound().SoundMuted());

        game.Level(0, 1).SetLevelStatus(true, false);
        EXPECT_EQ(game.Flags(), "SFS-|----|----|----");
        EXPECT_FALSE(prefs->Ok());
        EXPECT_FALSE(prefs->LastError().empty());
        EXPECT_NE(prefs->GetString("KQData").find(R"({"Id":1,"Success":true)"), std::string::npos)
            << "the session reads back what it saved";
        EXPECT_TRUE(opening.Contains("memory")) << "the log says the run is kept in memory";
    }
    EXPECT_TRUE(ReadRaw(StoreFile()) == before) << "the file on disk was left as it was";
    EXPECT_TRUE(AsideFiles().empty()) << "a read-only file is not damaged";
    EXPECT_EQ(SqlitePrefs(Data()).GetInt("CurrentLanguage"), kPolish);
}

TEST_F(BadStoresTest, ABadRecordIsKeptAsideWholeAndTheKeysBesideItStay) {
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"not JSON", "Categories: HandlingEmotions 1/2"},
        {"wrong kinds", R"({"Categories":[{"Type":"0","Levels":[{"Id":0,"Success":"true"}]}]})"},
        {"a list at the top", R"([{"Type":0,"Levels":[]}])"},
        {"2 MiB of noise", NoiseBytes(2 << 20, 11)},
        {"2 MiB of one unterminated string", "{\"Categories\":\"" + std::string(2 << 20, 'x')},
        {"a forged log line", "{}\nSave data: {\"Categories\":[]}\x1b[2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(Data(), ignored);
        PreviousRun();
        SqlitePrefs(Data()).SetString("KQData", c.stored);
        {
            auto prefs = std::make_shared<SqlitePrefs>(Data());
            StartUpWorld game(Services(prefs, kEnglish));
            game.RunFrames(4);

            EXPECT_TRUE(game.LoggedError("KQData.corrupt"));
            // The stored text is quoted, never copied: bounded, on one line, no control bytes.
            for (const std::string& line : game.Log().Lines()) {
                if (line.starts_with("Load saved data: ")) {
                    EXPECT_LE(line.size(), 4 * engine::kLogQuoteLimit + 64);
                    EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
                }
                EXPECT_FALSE(line.starts_with("Save data: ")) << "a line forged by the record";
            }
            EXPECT_EQ(game.DataLoadedCount(), 1);
            EXPECT_EQ(game.Flags(), "----|----|----|----");
            EXPECT_EQ(game.Store().CurrentLanguage(), kPolish);
            EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), "Graj");
            EXPECT_TRUE(game.Sound().SoundMuted());
            game.Level(3, 0).SetLevelStatus(true, false);
        }
        SqlitePrefs after(Data());
        EXPECT_TRUE(after.GetString("KQData.corrupt") == c.stored)
            << "the unreadable text was not kept whole";
        EXPECT_NE(after.GetString("KQData").find(R"({"Type":3,"Levels":[{"Id":0,"Success":true)"),
                  std::string::npos);
        EXPECT_EQ(after.GetInt("LastCategory"), 2);
        EXPECT_EQ(after.GetString("Feedback_data"), R"({"liked":true})");
        EXPECT_EQ(after.GetString("soundMutedKey"), "true");
    }
}

TEST_F(BadStoresTest, AVeryLargeRecordIsAppliedByPositionAndTheNextSaveIsTheRegistrysSize) {
    // What a future version with many more scenes might leave: 20 categories of 1000 levels.
    std::string record = R"({"Categories":[)";
    for (int c = 0; c < 20; ++c) {
        record += std::string(c ? "," : "") + R"({"Type":)" + std::to_string(c) + R"(,"Levels":[)";
        for (int l = 0; l < 1000; ++l) {
            record += std::string(l ? "," : "") + R"({"Id":)" + std::to_string(l) +
                      R"(,"Success":)" + (l == 1 ? "true" : "false") +
                      R"(,"IsFavorite":false,"Stars":3})";
        }
        record += "]}";
    }
    record += "]}";
    ASSERT_GT(record.size(), 1u << 20);
    {
        SqlitePrefs prefs(Data());
        prefs.SetString("KQData", record);
        prefs.SetInt("LastCategory", 1);
    }
    {
        StartUpWorld game(Services(std::make_shared<SqlitePrefs>(Data()), kEnglish));
        game.RunFrames(4);
        EXPECT_EQ(game.Flags(), "--S-|--S-|--S-|--S-");
        EXPECT_FALSE(game.LoggedError("KQData"));
        game.Level(0, 0).SetLevelStatus(true, true);
    }
    SqlitePrefs after(Data());
    const std::string saved = after.GetString("KQData");
    EXPECT_LT(saved.size(), 1000u) << "entries beyond the registry are dropped by the next save";
    EXPECT_EQ(
        saved.rfind(
            R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":true},)", 0),
        0u);
    EXPECT_EQ(after.GetInt("LastCategory"), 1);
}

TEST_F(BadStoresTest, ALanguageTheGameNeverStoresBecomesEnglishWrittenBackAsAnInteger) {
    const char* values[] = {"0",    "-1",        "9",    "28",    "2147483647", "-2147483648",
                            "'27'", "'Spanish'", "34.0", "X'22'", "NULL"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        std::error_code ignored;
        fs::remove_all(Data(), ignored);
        { SqlitePrefs(Data()).SetString("KQData", kRecord); }
        // Written by another program or version, straight into the file.
        RunSql(StoreFile(), std::string("INSERT OR REPLACE INTO prefs VALUES('CurrentLanguage', ") +
                                value + ")");
        {
            StartUpWorld game(Services(std::make_shared<SqlitePrefs>(Data()), kGerman));
            game.RunFrames(4);
            EXPECT_EQ(game.Store().CurrentLanguage(), kEnglish);
            EXPECT_EQ(game.LanguageChanges(), 1);
            EXPECT_EQ(game.Store().GetTranslation("Menu_Play"), "Play");
            EXPECT_EQ(game.Level(0, 0).LevelName, "Play");
            EXPECT_EQ(game.Flags(), "SF--|----|----|----") << "the record beside it is untouched";
        }
        EXPECT_EQ(RunSql(StoreFile(),
                         "SELECT typeof(value), value FROM prefs WHERE key = 'CurrentLanguage'"),
                  std::vector<std::string>{"integer|10"});
    }
}

}  // namespace
}  // namespace kq_reliability
