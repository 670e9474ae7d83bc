// The live sheet at start-up: the table at hand (the cached live table, else the packaged one)
// shows at once whatever the network does; a good live table replaces it with one more
// LanguageChanged and is cached for the next start; a failed one leaves it with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TranslationsWorld.h"
#include "engine/platform/Files.h"
#include "game/sheet_downloader/SheetDocuments.h"
#include "game/translations/I18n.h"
#include "game/translations/LiveTableCache.h"

namespace Vendra::Translations {
namespace {

using Plugins::SheetDownloader::testing::SheetDocument;
using testing::kPolish;
using testing::TranslationsWorld;

// One row: the key, then the texts in English, Polish, Spanish, German, French and Ukrainian. Each
// differs from the packaged text, so a lookup tells which table is showing: "Graj" is the packaged
// one, "Graj na żywo" the live one.
const std::string kLiveRows =
    R"([["Menu_Play","Play live","Graj na żywo","Jugar en vivo","Live spielen","Jouer en direct","Грати наживо"]])";
// The test world reads six language columns, as the game does.
constexpr int kLanguages = 6;

// Builds a scripted HTTP reply from the two parts these tests vary; the other fields keep their
// defaults.
engine::HttpResult Answer(long status, std::string body) {
    engine::HttpResult result;
    result.status = status;
    result.body = std::move(body);
    return result;
}

// Counts entries that are warnings and also contain `part`. A substring is enough because the rest
// of a line may vary, and the same words logged at another level don't count.
int Warnings(TranslationsWorld& world, const std::string& part) {
    int count = 0;
    for (const auto& entry : world.Log().Sink().Entries()) {
        count +=
            entry.level == engine::LogLevel::Warning && entry.line.find(part) != std::string::npos;
    }
    return count;
}

class LiveTableTest : public ::testing::Test {
protected:
    // The source must be chosen before the first set of the language, since that set starts the
    // load. The world has no Game, so nothing has been loaded earlier.
    LiveTableTest() { m_world.Store().SetTranslationsSource(I18n::DataSource::PrivateGoogleSheet); }
    std::string Play() { return m_world.Store().GetTranslation("Menu_Play"); }

    TranslationsWorld m_world;
};

TEST_F(LiveTableTest, AStalledSheetShowsThePackagedTableAtOnceAndTheLateLiveOneReplacesIt) {
    // While the client is paused the request stays open, neither answered nor failed, so what
    // shows in the meantime can only come from local data.
    m_world.Http().SetPaused(true);
    m_world.Store().SetCurrentLanguage(kPolish);
    EXPECT_EQ(Play(), "Graj") << "in place before the first frame";
    m_world.RunFrames(2);
    EXPECT_EQ(m_world.LanguageChanges(), 1) << "the menus need not wait for the network";
    // A hundred more frames with the request still open must add no event.
    m_world.RunFrames(100);
    EXPECT_EQ(m_world.LanguageChanges(), 1);

    // The reply is scripted before the pause is lifted, so the waiting request finds it as soon as
    // polling resumes.
    m_world.Http().Answer(TranslationsWorld::kSheetsUrl, Answer(200, SheetDocument(kLiveRows)));
    m_world.Http().SetPaused(false);
    m_world.FinishLoads();
    EXPECT_EQ(m_world.LanguageChanges(), 2);
    EXPECT_EQ(Play(), "Graj na żywo");
    // The cached copy must equal the whole table in the store, not just the text on show. The
    // column count passed to Read has to be the one the table was stored with.
    const auto cached = LiveTableCache::Read(m_world.World().GetServices().platform, kLanguages);
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(*cached, m_world.Store().Translations());
}

TEST_F(LiveTableTest, ALiveTableLikeTheOneShownChangesNothingMore) {
    // The cache gets the same texts as the live row and must be written before the set, which
    // reads it. The one event belongs to the cached table; the live table compares equal and adds
    // none.
    LiveTableCache::Write(m_world.World().GetServices().platform,
                          {{"Menu_Play",
                            {"Play live", "Graj na żywo", "Jugar en vivo", "Live spielen",
                             "Jouer en direct", "Грати наживо"}}},
                          kLanguages);
    m_world.Http().Answer(TranslationsWorld::kSheetsUrl, Answer(200, SheetDocument(kLiveRows)));
    m_world.Store().SetCurrentLanguage(kPolish);
    m_world.FinishLoads();
    EXPECT_EQ(m_world.LanguageChanges(), 1) << "no second fade of the same texts";
    EXPECT_EQ(Play(), "Graj na żywo");
}

// Four kinds of failure run with and without a cached table, eight rounds in all. Each leaves the
// local table showing with a single event, because the failure itself fires none.
TEST_F(LiveTableTest, AFailedFirstLoadLeavesTheTableAtHandWithOneLine) {
    struct Case {
        const char* name;
        bool answered;
        engine::HttpResult answer;
    };
    const Case cases[] = {
        {"no network", false, {}},
        {"HTTP 500", true, Answer(500, "oops")},
        {"not a document", true, Answer(200, "<html>")},
        {"no rows", true, Answer(200, SheetDocument("[]"))},
    };
    for (const bool withCache : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withCache ? ", with a cached table" : ""));
            // A fresh world per round replaces the fixture's, so a cache file or a logged warning
            // from one round can't affect the next.
            TranslationsWorld world;
            world.Store().SetTranslationsSource(I18n::DataSource::PrivateGoogleSheet);
            if (withCache) {
                LiveTableCache::Write(
                    world.World().GetServices().platform,
                    {{"Menu_Play",
                      {"Play cached", "Graj z pamięci", "Jugar", "Spielen", "Jouer", "Грати"}}},
                    kLanguages);
            }
            // With no reply scripted, the request fails as it would without a network.
            if (c.answered) {
                world.Http().Answer(TranslationsWorld::kSheetsUrl, c.answer);
            }
            world.Store().SetCurrentLanguage(kPolish);
            world.FinishLoads();

            EXPECT_EQ(world.Store().GetTranslation("Menu_Play"),
                      withCache ? "Graj z pamięci" : "Graj");
            EXPECT_EQ(world.LanguageChanges(), 1);
            EXPECT_EQ(Warnings(world, "The live table did not load"), 1);
            // The second part of the warning names the table that stays, so it must follow
            // `withCache`, just as the text on show does.
            EXPECT_EQ(Warnings(world, withCache ? "the cached live table stays"
                                                : "the packaged table stays"),
                      1);
        }
    }
}

TEST_F(LiveTableTest, ACachedTableThatDoesNotFitIsLeftForThePackagedOne) {
    const std::string path = m_world.Folder() / "data/translations-live.json";
    // The world itself creates only the assets folder, so the data folder has to exist before a
    // cache file is written by hand.
    ASSERT_TRUE(engine::Files::EnsureFolder(m_world.Folder() / "data"));
    // The texts are, in order, JSON that breaks off, rows of two languages, a number among the
    // texts, and a table without rows. Read must return nothing for each and not a partial table.
    for (const char* text :
         {"{\"languages\":3,\"table\":", R"({"languages":2,"table":{"Menu_Play":["Play","Graj"]}})",
          R"({"languages":3,"table":{"Menu_Play":["Play","Graj",7]}})",
          R"({"languages":3,"table":{}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::Files::WriteTextAtomic(path, text));
        EXPECT_FALSE(
            LiveTableCache::Read(m_world.World().GetServices().platform, kLanguages).has_value());
    }
    // The last text of the loop is still on disk, so this load meets an unusable cache and goes on
    // to the packaged table.
    m_world.Store().SetCurrentLanguage(kPolish);
    m_world.FinishLoads();
    EXPECT_EQ(Play(), "Graj");
    // Only a lower bound is checked, because the loop has already read unusable files through the
    // same platform.
    EXPECT_GE(Warnings(m_world, "is not usable"), 1);
}

// There is no cache, no packaged file and no scripted reply, so every source fails. The event
// still fires once, and lookups give back their keys.
TEST_F(LiveTableTest, NothingAtHandLeavesTheKeysUntilTheLiveTableAsBefore) {
    m_world.RemovePackagedTable();
    m_world.Store().SetCurrentLanguage(kPolish);
    m_world.FinishLoads();
    EXPECT_EQ(m_world.LanguageChanges(), 1) << "the menus wait for LanguageChanged";
    EXPECT_EQ(Play(), "Menu_Play");
}

}  // namespace
}  // namespace Vendra::Translations
