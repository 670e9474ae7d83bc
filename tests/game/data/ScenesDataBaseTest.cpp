// The progress registry: the saved record applied by position at start-up, written whole after a
// success or a favourite toggle, forgotten by a reset, and kept aside when it is not a record.
#include "engine/events/Connection.h"
#include "game/data/ScenesDataBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/core/GameCenterManager.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"

namespace Vendra::Data {
namespace {

// Subscribes in its own first-frame step, like the app-shortcut manager does during the menu
// manager's, and notes what it hears.
class LateSubscriber : public engine::Component {
public:
    void Start() override {
        m_dataLoaded = ScenesDataBase::Instance()->DataLoaded().Subscribe(
            [this] { heard.push_back("DataLoaded"); });
    }
    std::vector<std::string> heard;

private:
    engine::Connection m_dataLoaded;
};

class ScenesDataBaseTest : public ::testing::Test {
protected:
    ScenesDataBaseTest() : m_world(engine::Services{MakePlatform()}) {}

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        return platform;
    }

    // A registry with one category node per entry of `levelsPerCategory`, in enumerator order.
    ScenesDataBase& Build(const std::vector<int>& levelsPerCategory) {
        auto root = std::make_unique<engine::Node>("Scene");
        engine::Node& registryNode = root->CreateChild("Registry");
        ScenesDataBase& registry = registryNode.AddComponent<ScenesDataBase>();
        for (size_t i = 0; i < levelsPerCategory.size(); ++i) {
            const auto type = static_cast<ECategoryMenu>(i);
            engine::Node& categoryNode = registryNode.CreateChild(CategoryName(type) + "Data");
            CategoryOwner& category = categoryNode.AddComponent<CategoryOwner>();
            category.Type = type;
            for (int j = 0; j < levelsPerCategory[i]; ++j) {
                LevelOwner& level = categoryNode.CreateChild("Level" + std::to_string(j))
                                        .AddComponent<LevelOwner>();
                level.TranslationKey = "Scene_" + std::to_string(i) + "_" + std::to_string(j);
                category.Levels.emplace_back(&level);
            }
            registry.CategoriesData.emplace_back(&category);
        }
        m_lateSubscriber = &root->CreateChild("Shortcuts").AddComponent<LateSubscriber>();
        m_scene = &m_world.AddRoot(std::move(root));
        return registry;
    }
    // Builds, then runs the first frame, at whose end the record is applied.
    ScenesDataBase& Start(const std::vector<int>& levelsPerCategory) {
        ScenesDataBase& registry = Build(levelsPerCategory);
        m_driver.RunFrames(1);
        return registry;
    }
    LevelOwner& Level(ScenesDataBase& registry, int category, int level) {
        return *registry.CategoriesData[static_cast<size_t>(category)]
                    ->Levels[static_cast<size_t>(level)];
    }
    // "SF" / "S-" / "-F" / "--" per level, categories separated by "|".
    std::string Flags(ScenesDataBase& registry) {
        std::string text;
        for (const auto& category : registry.CategoriesData) {
            text += text.empty() ? "" : "|";
            for (const auto& level : category->Levels) {
                text += std::string(level->Success() ? "S" : "-") +
                        (level->IsFavorite() ? "F" : "-") + " ";
            }
        }
        return text;
    }
    std::string Stored() { return m_prefs->GetString("KQData", "<none>"); }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::Node* m_scene = nullptr;
    LateSubscriber* m_lateSubscriber = nullptr;
};

TEST_F(ScenesDataBaseTest, TheRecordIsAppliedAfterEveryFirstFrameStepAndDataLoadedFiresOnce) {
    ScenesDataBase& registry = Build({2});
    std::vector<std::string> order;
    engine::Connections heard;
    heard +=
        Level(registry, 0, 0).LevelInited().Subscribe([&] { order.push_back("LevelInited 0"); });
    heard +=
        Level(registry, 0, 1).LevelInited().Subscribe([&] { order.push_back("LevelInited 1"); });
    heard += registry.DataLoaded().Subscribe([&] { order.push_back("DataLoaded"); });

    m_driver.RunFrames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"LevelInited 0", "LevelInited 1", "DataLoaded"}));
    EXPECT_EQ(m_lateSubscriber->heard, std::vector<std::string>{"DataLoaded"})
        << "a subscriber from a later first-frame step still hears DataLoaded";
    EXPECT_TRUE(m_log.Contains("No saved games"));
}

TEST_F(ScenesDataBaseTest, TheFirstSuccessWritesEveryCategoryAndLevelCharacterForCharacter) {
    ScenesDataBase& registry = Start({2, 1, 0, 3});
    m_prefs->ClearWrites();
    Level(registry, 3, 1).SetLevelStatus(true, true);

    const std::string expected =
        R"({"Categories":[)"
        R"({"Type":0,"Levels":[{"Id":0,"Success":false,"IsFavorite":false},{"Id":1,"Success":false,"IsFavorite":false}]},)"
        R"({"Type":1,"Levels":[{"Id":0,"Success":false,"IsFavorite":false}]},)"
        R"({"Type":2,"Levels":[]},)"
        R"({"Type":3,"Levels":[{"Id":0,"Success":false,"IsFavorite":false},{"Id":1,"Success":true,"IsFavorite":true},)"
        R"({"Id":2,"Success":false,"IsFavorite":false}]}]})";
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(m_prefs->Writes(), std::vector<std::string>{"SetString KQData " + expected});
    EXPECT_TRUE(m_log.Contains("Save data: " + expected));
}

TEST_F(ScenesDataBaseTest, TheRecordIsMatchedByPositionOnly) {
    // Types and ids written in another order; positions decide.
    m_prefs->SetString(
        "KQData",
        R"({"Categories":[{"Type":3,"Levels":[{"Id":5,"Success":true,"IsFavorite":false},)"
        R"({"Id":0,"Success":false,"IsFavorite":true}]},)"
        R"({"Type":0,"Levels":[{"Id":9,"Success":true,"IsFavorite":true}]}]})");
    ScenesDataBase& registry = Start({2, 1});
    EXPECT_EQ(Flags(registry), "S- -F |SF ");
    EXPECT_TRUE(m_log.Contains("Load saved data: {\"Categories\":[{\"Type\":3,"));
}

TEST_F(ScenesDataBaseTest, MissingPositionsStartClearAndExtraOnesAreDroppedByTheNextSave) {
    m_prefs->SetString(
        "KQData",
        R"({"Categories":[{"Type":0,"Levels":[{"Success":true},{"Success":true},)"
        R"({"Success":true,"IsFavorite":true}]},{"Type":1,"Levels":[]},)"
        R"({"Type":2,"Levels":[{"Success":true}]},{"Type":3},{"Type":4,"Levels":[{}]}]})");
    ScenesDataBase& registry = Start({2, 1});
    EXPECT_EQ(Flags(registry), "S- S- |-- ");

    registry.SaveData();
    EXPECT_EQ(Stored(),
              R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},)"
              R"({"Id":1,"Success":true,"IsFavorite":false}]},)"
              R"({"Type":1,"Levels":[{"Id":0,"Success":false,"IsFavorite":false}]}]})");
}

TEST_F(ScenesDataBaseTest, AFailedPlayChangesNothingAndWritesNothing) {
    m_prefs->SetString("KQData",
                       R"({"Categories":[{"Levels":[{"Success":true},{"IsFavorite":true}]}]})");
    ScenesDataBase& registry = Start({2});
    int fired = 0;
    engine::Connections heard;
    for (int j = 0; j < 2; ++j) {
        heard += Level(registry, 0, j).SuccessValueChanged().Subscribe([&](bool) { ++fired; });
    }
    m_prefs->ClearWrites();

    Level(registry, 0, 0).SetLevelStatus(false, true);
    Level(registry, 0, 1).SetLevelStatus(false, false);
    EXPECT_EQ(Flags(registry), "S- -F ");
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(m_prefs->Writes().empty());
}

TEST_F(ScenesDataBaseTest, TogglingTheFavouriteOfASucceededLevelFiresAndSaves) {
    m_prefs->SetString("KQData", R"({"Categories":[{"Levels":[{"Success":true},{}]}]})");
    ScenesDataBase& registry = Start({2});
    LevelOwner& done = Level(registry, 0, 0);
    std::vector<bool> levelEvents;
    std::vector<bool> categoryEvents;
    const engine::Connection levelHeard =
        done.SuccessValueChanged().Subscribe([&](bool v) { levelEvents.push_back(v); });
    const engine::Connection categoryHeard =
        registry.CategoriesData[0]->SomeLevelCompleted().Subscribe(
            [&](bool v) { categoryEvents.push_back(v); });
    m_prefs->ClearWrites();

    // The scene list's success button passes the level's own Success and the flipped favourite.
    done.SetLevelStatus(done.Success(), !done.IsFavorite());
    EXPECT_TRUE(done.IsFavorite());
    EXPECT_EQ(levelEvents, std::vector<bool>{true});
    EXPECT_EQ(categoryEvents, std::vector<bool>{true});
    ASSERT_EQ(m_prefs->Writes().size(), 1u);
    EXPECT_NE(Stored().find(R"({"Id":0,"Success":true,"IsFavorite":true})"), std::string::npos);

    done.SetLevelStatus(done.Success(), !done.IsFavorite());
    EXPECT_FALSE(done.IsFavorite());
    EXPECT_EQ(m_prefs->Writes().size(), 2u);

    LevelOwner& notDone = Level(registry, 0, 1);
    notDone.SetLevelStatus(notDone.Success(), !notDone.IsFavorite());
    EXPECT_FALSE(notDone.IsFavorite()) << "a level never finished cannot be a favourite";
    EXPECT_EQ(m_prefs->Writes().size(), 2u);
}

TEST_F(ScenesDataBaseTest, AResetForgetsEverythingAndARestartFindsNoSavedGames) {
    m_prefs->SetString("KQData",
                       R"({"Categories":[{"Levels":[{"Success":true,"IsFavorite":true}]}]})");
    {
        ScenesDataBase& registry = Start({1, 1});
        std::vector<bool> events;
        const engine::Connection levelHeard =
            Level(registry, 0, 0).SuccessValueChanged().Subscribe([&](bool v) {
                events.push_back(v);
            });
        int dataLoaded = 0;
        const engine::Connection loadHeard = registry.DataLoaded().Subscribe([&] { ++dataLoaded; });

        registry.ClearProgress();
        registry.ResetData();
        EXPECT_EQ(Flags(registry), "-- |-- ");
        EXPECT_EQ(events, std::vector<bool>{false});
        EXPECT_EQ(dataLoaded, 0);
        EXPECT_FALSE(m_prefs->HasKey("KQData"));
        m_world.DestroyImmediate(*m_scene);
    }
    m_log.Sink().Clear();
    ScenesDataBase& restarted = Start({1, 1});
    EXPECT_TRUE(m_log.Contains("No saved games"));
    EXPECT_EQ(Flags(restarted), "-- |-- ");
}

struct CorruptCase {
    const char* name;
    std::function<void(engine::MemoryPrefs&)> store;
    const char* keptAside;
};

class ScenesDataBaseCorruptTest : public ScenesDataBaseTest,
                                  public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(ScenesDataBaseCorruptTest, IsKeptAsideAndTheGameStartsWithoutProgress) {
    GetParam().store(*m_prefs);
    ScenesDataBase& registry = Build({2});
    int dataLoaded = 0;
    const engine::Connection loadHeard = registry.DataLoaded().Subscribe([&] { ++dataLoaded; });
    m_driver.RunFrames(1);

    EXPECT_EQ(m_prefs->GetString("KQData.corrupt", "<none>"), GetParam().keptAside);
    EXPECT_FALSE(m_prefs->HasKey("KQData"));
    EXPECT_EQ(Flags(registry), "-- -- ");
    EXPECT_EQ(dataLoaded, 1);
    bool loggedError = false;
    for (const auto& entry : m_log.Sink().Entries()) {
        loggedError |= entry.level == engine::LogLevel::Error &&
                       entry.line.find("KQData.corrupt") != std::string::npos;
    }
    EXPECT_TRUE(loggedError);

    // The next success writes a fresh record and leaves the kept text alone.
    Level(registry, 0, 1).SetLevelStatus(true, false);
    EXPECT_NE(Stored().find(R"({"Id":1,"Success":true,"IsFavorite":false})"), std::string::npos);
    EXPECT_EQ(m_prefs->GetString("KQData.corrupt", "<none>"), GetParam().keptAside);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScenesDataBaseCorruptTest,
    ::testing::Values(
        CorruptCase{"NotJson",
                    [](engine::MemoryPrefs& p) { p.SetString("KQData", "progress: 3 of 12"); },
                    "progress: 3 of 12"},
        CorruptCase{"Truncated",
                    [](engine::MemoryPrefs& p) { p.SetString("KQData", R"({"Categories":[{"Ty)"); },
                    R"({"Categories":[{"Ty)"},
        CorruptCase{"EmptyText", [](engine::MemoryPrefs& p) { p.SetString("KQData", ""); }, ""},
        CorruptCase{"AnInteger", [](engine::MemoryPrefs& p) { p.SetInt("KQData", 3); }, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// One field of the wrong kind costs that field only: every other level and category is applied.
TEST_F(ScenesDataBaseTest, ARecordWithABadFieldKeepsEverythingElseThatReads) {
    const std::string text =
        R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":"yes","IsFavorite":true},)"
        R"({"Id":1,"Success":true,"IsFavorite":false}]},"EngagingCooperation",)"
        R"({"Type":2,"Levels":[{"Id":0,"Success":true,"IsFavorite":true}]}]})";
    m_prefs->SetString("KQData", text);
    ScenesDataBase& registry = Start({2, 1, 1});

    EXPECT_EQ(Flags(registry), "-F S- |-- |SF ");
    EXPECT_EQ(m_prefs->GetString("KQData.corrupt", "<none>"), text);
    EXPECT_EQ(Stored(), text) << "kept until the next save writes the record whole";
    std::vector<std::string> errors;
    for (const auto& entry : m_log.Sink().Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.line);
        }
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Categories[0].Levels[0].Success, Categories[1]"), std::string::npos)
        << errors[0];

    Level(registry, 1, 0).SetLevelStatus(true, false);
    EXPECT_EQ(Stored(),
              R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":false,"IsFavorite":true},)"
              R"({"Id":1,"Success":true,"IsFavorite":false}]},{"Type":1,"Levels":[{"Id":0,)"
              R"("Success":true,"IsFavorite":false}]},{"Type":2,"Levels":[{"Id":0,"Success":true,)"
              R"("IsFavorite":true}]}]})");
}

TEST_F(ScenesDataBaseTest, CategoriesStampTheirLevelsAndForwardTheirSuccess) {
    ScenesDataBase& registry = Start({1, 2});
    EXPECT_EQ(Level(registry, 1, 1).OwnerCategory(), ECategoryMenu::EngagingCooperation);
    CategoryOwner& category = *registry.CategoriesData[1];
    std::vector<bool> forwarded;
    const engine::Connection forwardHeard =
        category.SomeLevelCompleted().Subscribe([&](bool v) { forwarded.push_back(v); });

    Level(registry, 1, 0).SetLevelStatus(true, false);
    EXPECT_EQ(category.GetCompletedScenesCount(), 1);
    EXPECT_FALSE(category.IsCompleted());
    Level(registry, 1, 1).SetSuccess(true);
    Level(registry, 1, 1).SetSuccess(true);  // fires again although nothing changed
    EXPECT_EQ(forwarded, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(category.GetScenesCount(), 2);
    EXPECT_TRUE(category.IsCompleted());
    EXPECT_TRUE(registry.CategoriesData[0]->GetCompletedScenesCount() == 0);
}

TEST_F(ScenesDataBaseTest, GetCategoryOwnerGoesByPositionAndCreatesMissingCategories) {
    ScenesDataBase& registry = Start({1, 1});
    registry.CategoriesData[0]->Type =
        ECategoryMenu::PraiseAndAppreciation;  // Type is not compared
    EXPECT_EQ(registry.GetCategoryOwner(ECategoryMenu::HandlingEmotions),
              registry.CategoriesData[0].Get());

    CategoryOwner* created = registry.GetCategoryOwner(ECategoryMenu::PraiseAndAppreciation);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Type, ECategoryMenu::PraiseAndAppreciation);
    EXPECT_EQ(created->GetNode().GetName(), "PraiseAndAppreciationData");
    EXPECT_EQ(created->GetNode().Parent(), &registry.GetNode());
    ASSERT_EQ(registry.CategoriesData.size(), 3u);
    EXPECT_EQ(registry.CategoriesData[2].Get(), created);
    EXPECT_TRUE(created->IsCompleted()) << "a category without levels counts as completed";

    EXPECT_EQ(registry.GetCategoryOwner(static_cast<ECategoryMenu>(-1)), nullptr);
    EXPECT_EQ(registry.CategoriesData.size(), 3u);
}

TEST_F(ScenesDataBaseTest, AddNewLevelOwnerRegistersAControllerOnce) {
    ScenesDataBase& registry = Start({1});
    engine::Node& controllerNode = m_scene->CreateChild("Scene_Tantrum");
    engine::Component& controller = controllerNode.AddComponent<engine::Component>();

    LevelOwner* added = registry.AddNewLevelOwner(controller, ECategoryMenu::HandlingEmotions);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetNode().GetName(), "Scene_Tantrum");
    EXPECT_EQ(added->GetNode().Parent(), &registry.CategoriesData[0]->GetNode());
    EXPECT_EQ(added->Controller.Get(), &controller);
    EXPECT_EQ(registry.CategoriesData[0]->GetOwner(&controller), added);
    EXPECT_EQ(registry.AddNewLevelOwner(controller, ECategoryMenu::HandlingEmotions), added);
    EXPECT_EQ(registry.CategoriesData[0]->GetScenesCount(), 2);
}

TEST_F(ScenesDataBaseTest, AContentHoleKeepsThePositionsAfterIt) {
    ScenesDataBase& registry = Build({1, 1, 1});
    engine::Node& hole = registry.CategoriesData[1]->GetNode();
    m_world.DestroyImmediate(hole);
    m_driver.RunFrames(1);

    Level(registry, 2, 0).SetLevelStatus(true, false);
    EXPECT_EQ(Stored(),
              R"({"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":false,"IsFavorite":false}]},)"
              R"({"Type":1,"Levels":[]},)"
              R"({"Type":2,"Levels":[{"Id":0,"Success":true,"IsFavorite":false}]}]})");
}

// The game centre hears of a category once, when its last level succeeds, with the record
// already holding that success.
TEST_F(ScenesDataBaseTest, TheLastSuccessOfACategoryReachesTheGameCentreWithTheRecordSaved) {
    auto game = std::make_unique<engine::Node>("Game");
    game->AddComponent<Game>();
    game->CreateChild("GameCenter").AddComponent<GameCenter::GameCenterManager>();
    m_world.AddRoot(std::move(game));
    ScenesDataBase& registry = Start({1, 2});

    Level(registry, 1, 0).SetLevelStatus(true, false);
    Level(registry, 0, 0).SetLevelStatus(false, false);  // a failure completes nothing
    EXPECT_FALSE(m_log.Contains("[GameCenter]")) << "one of two levels is not the category";
    Level(registry, 1, 1).SetLevelStatus(true, true);
    EXPECT_TRUE(registry.CategoriesData[1]->IsCompleted());
    EXPECT_TRUE(m_log.Contains("[GameCenter] category EngagingCooperation completed"));
    EXPECT_FALSE(m_log.Contains("category HandlingEmotions"));
    EXPECT_NE(Stored().find(R"({"Type":1,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},)"
                            R"({"Id":1,"Success":true,"IsFavorite":true}]})"),
              std::string::npos)
        << Stored();
}

}  // namespace
}  // namespace Vendra::Data
