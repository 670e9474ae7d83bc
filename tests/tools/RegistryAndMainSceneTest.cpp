// The registry fragment for the main scene and the merge into a main-scene source: levels by
// category and order whatever order the scenes come in, tips owned by their level, and a merge
// that refuses placeholders the references cannot work from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneMerger.h"
#include "RegistryBuilder.h"
#include "SceneSource.h"
#include "engine/content/ContentJson.h"

namespace kq_content {
namespace {

using engine::ContentJson;

SceneSource Scene(const std::string& category, const std::string& id, int order, int tips) {
    SceneSource scene;
    scene.id = id;
    scene.category = category;
    scene.levelPath = category + "/" + id;
    scene.order = order;
    scene.analytics = order;
    scene.name.key = id + "_Name";
    for (int i = 1; i <= tips; ++i) {
        scene.tips.push_back({"ProTip_" + id + "_" + std::to_string(i), {}, {}});
    }
    return scene;
}

TEST(RegistryBuilderTest, ListsLevelsByCategoryThenOrderAndGivesEachTipItsOwner) {
    SceneSource robotFight = Scene("ResolvingConflicts", "RobotFight", 1, 2);
    robotFight.debrief["child"] = SourceText{};
    const ContentJson fragment = RegistryBuilder::Build({
        Scene("ResolvingConflicts", "Swing", 2, 1),
        Scene("HandlingEmotions", "Homework", 2, 1),
        robotFight,
        Scene("HandlingEmotions", "Checkout", 1, 1),
    });
    const ContentJson& categories = fragment["registry"]["children"];
    ASSERT_EQ(categories.size(), 4u) << "every category keeps its position, also an empty one";
    const auto levels = [&](size_t category) {
        std::vector<std::string> refs;
        for (const ContentJson& ref : categories[category]["components"][0]["fields"]["Levels"]) {
            refs.push_back(ref["ref"]);
        }
        return refs;
    };
    EXPECT_EQ(levels(0), (std::vector<std::string>{"Registry/HandlingEmotionsData/Checkout",
                                                   "Registry/HandlingEmotionsData/Homework"}));
    EXPECT_TRUE(levels(1).empty());
    EXPECT_EQ(levels(2), (std::vector<std::string>{"Registry/ResolvingConflictsData/RobotFight",
                                                   "Registry/ResolvingConflictsData/Swing"}));
    const ContentJson& level = categories[2]["children"][0]["components"][0]["fields"];
    EXPECT_EQ(level["m_levelPath"], "ResolvingConflicts/RobotFight");
    EXPECT_EQ(level["TranslationKey"], "RobotFight_Name");
    // The card window opens the "Why?" page from the registry's key; a scene without one has none.
    EXPECT_EQ(level["DebriefKey"], "RobotFight_Debrief");
    EXPECT_EQ(categories[2]["children"][1]["components"][0]["fields"]["DebriefKey"], "");

    std::vector<std::string> owners;
    for (const ContentJson& tip : fragment["proTips"]) {
        const ContentJson& fields = tip["components"][0]["fields"];
        owners.push_back(fields["TranslationKey"].get<std::string>() + " -> " +
                         fields["Owner"]["ref"].get<std::string>());
    }
    EXPECT_EQ(owners, (std::vector<std::string>{
                          "ProTip_Checkout_1 -> Registry/HandlingEmotionsData/Checkout",
                          "ProTip_Homework_1 -> Registry/HandlingEmotionsData/Homework",
                          "ProTip_RobotFight_1 -> Registry/ResolvingConflictsData/RobotFight",
                          "ProTip_RobotFight_2 -> Registry/ResolvingConflictsData/RobotFight",
                          "ProTip_Swing_1 -> Registry/ResolvingConflictsData/Swing"}));
}

TEST(MainSceneMergerTest, ReplacesThePlaceholdersWithTheRegistryAndTheTips) {
    const ContentJson fragment =
        RegistryBuilder::Build({Scene("HandlingEmotions", "Checkout", 1, 2)});
    ContentJson main = ContentJson::parse(R"({"name": "Main", "children": [
        {"name": "Game", "children": [{"name": "ProTips", "children": [{"include": "proTips"}]}]},
        {"include": "registry"},
        {"name": "Menus"}]})");
    std::string error;
    ASSERT_TRUE(MainSceneMerger::Merge(main, fragment, error)) << error;
    EXPECT_EQ(main["children"][1]["name"], "Registry");
    EXPECT_EQ(main["children"][2]["name"], "Menus");
    const ContentJson& tips = main["children"][0]["children"][0]["children"];
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1]["name"], "ProTip1");
}

TEST(MainSceneMergerTest, RefusesASourceTheReferencesCannotWorkFrom) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {R"({"children": [{"name": "Data", "children": [{"include": "registry"}]},
                          {"include": "proTips"}]})",
         "/root/children/0/children/0: the registry goes directly below the root"},
        {R"({"children": [{"include": "registry"}]})", "needs exactly one"},
        {R"({"children": [{"include": "registry"}, {"include": "registry"}, {"include": "proTips"}]})",
         "needs exactly one"},
        {R"({"children": [{"include": "levels"}]})",
         "/root/children/0: unknown include \"levels\""},
    };
    const ContentJson fragment =
        RegistryBuilder::Build({Scene("HandlingEmotions", "Checkout", 1, 1)});
    for (const Case& c : cases) {
        ContentJson main = ContentJson::parse(c.source);
        const ContentJson before = main;
        std::string error;
        EXPECT_FALSE(MainSceneMerger::Merge(main, fragment, error)) << c.source;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(main, before) << "a refused merge leaves the source as it was";
    }
}

}  // namespace
}  // namespace kq_content
