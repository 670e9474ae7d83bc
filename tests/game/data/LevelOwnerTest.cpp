// A level's name follows the translation table from the moment its node is enabled: the key while
// the table has no text for it, the text of the current language once a table arrives.
#include "game/data/LevelOwner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/translations/I18n.h"

namespace Vendra::Data {
namespace {

using Translations::I18n;
using Result = Plugins::SheetDownloader::Downloader::DownloadResult;

class LevelOwnerTest : public ::testing::Test {
protected:
    LevelOwnerTest() : m_world(engine::Services{MakePlatform()}) {
        auto root = std::make_unique<engine::Node>("Game");
        root->AddComponent<Game>();
        m_i18n = &root->AddComponent<I18n>();
        m_level = &root->CreateChild("Level").AddComponent<LevelOwner>();
        m_level->TranslationKey = "Scene_Tantrum";
        m_world.AddRoot(std::move(root));
    }
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = std::make_shared<engine::MemoryPrefs>();
        return platform;
    }
    void TableArrives(I18n::Table table) {
        m_i18n->OnLanguageDownloaded(Result(true, std::move(table), ""));
    }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    I18n* m_i18n = nullptr;
    LevelOwner* m_level = nullptr;
};

TEST_F(LevelOwnerTest, TakesItsKeyUntilTheTableHasItsText) {
    EXPECT_EQ(m_level->LevelName, "Scene_Tantrum");
    TableArrives({{"Scene_Tantrum", {"The tantrum", "Napad złości", "La rabieta"}}});
    EXPECT_EQ(m_level->LevelName, "The tantrum");
}

TEST_F(LevelOwnerTest, FollowsTheCurrentLanguage) {
    m_i18n->SetCurrentLanguage(I18n::kSpanish);  // no downloader here: this load fails at once
    TableArrives({{"Scene_Tantrum", {"The tantrum", "Napad złości", "La rabieta"}}});
    EXPECT_EQ(m_level->LevelName, "La rabieta");
}

struct NameCase {
    const char* name;
    I18n::Table table;
    std::string expected;
};

class LevelOwnerNameTest : public LevelOwnerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LevelOwnerNameTest, TakesTheLookupsAnswer) {
    TableArrives(GetParam().table);
    EXPECT_EQ(m_level->LevelName, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LevelOwnerNameTest,
    ::testing::Values(NameCase{"NoRow", {{"Other", {"a", "b", "c"}}}, "Scene_Tantrum"},
                      NameCase{"EmptyCell", {{"Scene_Tantrum", {"", "b", "c"}}}, ""},
                      NameCase{"ShortRow", {{"Scene_Tantrum", {}}}, "Scene_Tantrum"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelOwnerTest, ADisabledLevelCatchesUpWhenEnabledAgain) {
    m_level->GetNode().SetActive(false);
    TableArrives({{"Scene_Tantrum", {"The tantrum", "Napad złości", "La rabieta"}}});
    EXPECT_EQ(m_level->LevelName, "Scene_Tantrum");
    m_level->GetNode().SetActive(true);
    EXPECT_EQ(m_level->LevelName, "The tantrum");
}

TEST_F(LevelOwnerTest, ASuccessWithoutARegistryIsKeptInMemoryAndReportedUnsaved) {
    m_level->SetLevelStatus(true, true);
    EXPECT_TRUE(m_level->Success());
    EXPECT_TRUE(m_level->IsFavorite());
    EXPECT_TRUE(m_log.Contains("the success of Game/Level is not saved"));
}

TEST(LevelOwnerWithoutStoreTest, TakesItsKeyWhenThereIsNoTranslationStore) {
    engine::World world;
    auto root = std::make_unique<engine::Node>("Level");
    LevelOwner& level = root->AddComponent<LevelOwner>();
    level.TranslationKey = "Scene_Bedtime";
    world.AddRoot(std::move(root));
    EXPECT_EQ(level.LevelName, "Scene_Bedtime");
}

}  // namespace
}  // namespace Vendra::Data
