// The launcher's app shortcuts: nothing before both the progress and the table are in, the list in
// every state of completion, its language, the last category, and the routing of a launch through
// a shortcut once the menus start.
#include "game/quick_actions/QuickActionsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "game/quick_actions/MenusWorld.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/UICard.h"

namespace Vendra::KinQuest::QuickActions {
namespace {

using Vendra::testing::MenusOptions;
using Vendra::testing::MenusWorld;

MenusOptions OneScenePerCategory() {
    MenusOptions options;
    options.scenes = {1, 1, 1, 1};
    return options;
}

engine::AppShortcut Continue(const char* title, const char* subtitle) {
    return {"com.vendra.kinquest.continue", title, subtitle, "media-playback-start"};
}

engine::AppShortcut Tips(const std::string& category, const char* title = "Pro tips",
                         const char* language = "EN") {
    return {"com.vendra.kinquest." + category, title, category + " " + language, "bookmark-new"};
}

QuickActionsManager& Manager() {
    return Game::Instance()->QuickActions();
}

TEST(QuickActionsManagerTest, NothingIsPublishedUntilBothTheProgressAndTheTableAreIn) {
    MenusWorld world(OneScenePerCategory());
    world.RunFrames(1);  // the table load is under way, the progress applied at the frame's end
    EXPECT_TRUE(world.Shortcuts().Published().empty());
    world.StartUp();
    ASSERT_EQ(world.Shortcuts().Published().size(), 1u);
    EXPECT_EQ(world.Shortcuts().Last(),
              (std::vector<engine::AppShortcut>{Continue("Continue", "Keep going")}));
}

TEST(QuickActionsManagerTest, TheListFollowsTheCompletedCategoriesInRegistryOrder) {
    struct Case {
        std::vector<int> completed;
        std::vector<engine::AppShortcut> list;
    };
    const engine::AppShortcut play = Continue("Continue", "Keep going");
    const Case cases[] = {
        {{}, {play}},
        {{2}, {play, Tips("ResolvingConflicts")}},
        {{3, 0, 1},
         {play, Tips("HandlingEmotions"), Tips("EngagingCooperation"),
          Tips("PraiseAndAppreciation")}},
        {{0, 1, 2, 3},
         {Tips("HandlingEmotions"), Tips("EngagingCooperation"), Tips("ResolvingConflicts"),
          Tips("PraiseAndAppreciation")}},
    };
    for (const Case& c : cases) {
        MenusWorld world(OneScenePerCategory());
        world.StartUp();
        for (int category : c.completed) {
            world.CompleteCategory(category);
        }
        Manager().ValidateQuickAction();
        EXPECT_EQ(world.Shortcuts().Last(), c.list) << c.completed.size() << " completed";
        EXPECT_EQ(QuickActionsManager::AllScenesCompleted(), c.completed.size() == 4);
    }
}

TEST(QuickActionsManagerTest, ACategoryWithoutScenesCountsAsCompleted) {
    MenusOptions options;
    options.scenes = {2, 1, 1, 0};
    MenusWorld world(options);
    world.StartUp();
    EXPECT_EQ(world.Shortcuts().Last(),
              (std::vector<engine::AppShortcut>{Continue("Continue", "Keep going"),
                                                Tips("PraiseAndAppreciation")}));
}

TEST(QuickActionsManagerTest, ALanguageChangeRepublishesTheListInTheNewLanguage) {
    MenusWorld world(OneScenePerCategory());
    world.StartUp();
    world.CompleteCategory(1);
    Manager().ValidateQuickAction();
    const size_t published = world.Shortcuts().Published().size();

    world.Store().SetCurrentLanguage(27);
    world.RunFrames(6);
    ASSERT_EQ(world.Shortcuts().Published().size(), published + 1);
    EXPECT_EQ(world.Shortcuts().Last(),
              (std::vector<engine::AppShortcut>{Continue("Kontynuuj", "Graj dalej"),
                                                Tips("EngagingCooperation", "Porady", "PL")}));
}

TEST(QuickActionsManagerTest, ATableWithoutTheShortcutTextsKeepsTheLastGoodList) {
    MenusWorld world(OneScenePerCategory());
    world.StartUp();
    const std::vector<engine::AppShortcut> good = world.Shortcuts().Last();
    const size_t published = world.Shortcuts().Published().size();

    // A table that loads, but without the shortcut rows: the titles would read as their keys.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(
        world.Platform().files->AssetPath("offlineData.json"),
        R"({"values":[["Menu_Play","Play","Graj","Jugar","Spielen","Jouer","Грати"]]})"));
    world.Store().SetCurrentLanguage(27);
    world.RunFrames(6);
    EXPECT_EQ(world.Shortcuts().Published().size(), published);
    EXPECT_EQ(world.Shortcuts().Last(), good);
}

TEST(QuickActionsManagerTest, TheLastCategoryDefaultsToTheFirstForAMissingOrUnknownNumber) {
    struct Case {
        std::optional<int> stored;
        Data::ECategoryMenu category;
    };
    const Case cases[] = {{std::nullopt, Data::ECategoryMenu::HandlingEmotions},
                          {2, Data::ECategoryMenu::ResolvingConflicts},
                          {3, Data::ECategoryMenu::PraiseAndAppreciation},
                          {9, Data::ECategoryMenu::HandlingEmotions},
                          {-1, Data::ECategoryMenu::HandlingEmotions}};
    MenusWorld world;
    for (const Case& c : cases) {
        if (c.stored) {
            world.Prefs().SetInt("LastCategory", *c.stored);
        } else {
            world.Prefs().DeleteKey("LastCategory");
        }
        EXPECT_EQ(QuickActionsManager::LastCategory(world.Platform()), c.category);
    }
    EXPECT_TRUE(world.Log().Contains("LastCategory 9 names no category"));
}

TEST(QuickActionsManagerTest, ALaunchThroughAShortcutOpensItsPlaceOnceTheMenusStart) {
    struct Case {
        std::optional<std::string> shortcut;
        const char* currentMenu;
        bool cardOpen;
    };
    const Case cases[] = {
        {std::nullopt, "MainMenu", false},
        {"com.vendra.kinquest.continue", "Category2", false},
        {"com.vendra.kinquest.EngagingCooperation", "MainMenu", true},
        {"com.vendra.kinquest.somethingElse", "MainMenu", false},
    };
    for (const Case& c : cases) {
        MenusOptions options = OneScenePerCategory();
        options.launchShortcut = c.shortcut;
        options.intPrefs["LastCategory"] = 2;
        MenusWorld world(options);
        world.StartUp();
        EXPECT_EQ(Manager().IsLaunchedByShortcut(), false) << "acted on once";
        EXPECT_FALSE(world.Shortcuts().LaunchShortcut().has_value());
        world.RunSeconds(0.5);
        const std::string name = c.shortcut.value_or("none");
        ASSERT_NE(world.Ui().CurrentMenu(), nullptr) << name;
        EXPECT_EQ(world.Ui().CurrentMenu()->GetNode().GetName(), c.currentMenu) << name;
        EXPECT_TRUE(world.Ui().CurrentMenu()->GetNode().ActiveSelf()) << name;
        EXPECT_FALSE(world.Find("UI/Logo")->ActiveSelf()) << name;
        EXPECT_FALSE(world.Find("UI/Credits")->ActiveSelf()) << name;
        EXPECT_EQ(world.Find("UI/Card")->ActiveSelf(), c.cardOpen) << name;
        if (c.cardOpen) {
            EXPECT_EQ(world.Card().CurrentCategory(), &world.Category(1));
        }
    }
}

TEST(QuickActionsManagerTest, WhileAShortcutWaitsTheGameReportsALaunchThroughIt) {
    MenusOptions options;
    options.launchShortcut = "com.vendra.kinquest.continue";
    MenusWorld world(options);
    EXPECT_TRUE(Manager().IsLaunchedByShortcut());
    int defaults = 0;
    Manager().ShowUI([&defaults] { ++defaults; });
    EXPECT_EQ(defaults, 0);
    EXPECT_FALSE(Manager().IsLaunchedByShortcut());
    Manager().ShowUI([&defaults] { ++defaults; });
    EXPECT_EQ(defaults, 1);
}

}  // namespace
}  // namespace Vendra::KinQuest::QuickActions
