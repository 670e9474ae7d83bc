#include "RegistryBuilder.h"

#include <algorithm>
#include <array>
#include <string>

namespace kq_content {
namespace {

using engine::ContentJson;

// ECategoryMenu, in value order.
constexpr std::array<const char*, 4> kCategories = {"HandlingEmotions", "EngagingCooperation",
                                                    "ResolvingConflicts", "PraiseAndAppreciation"};

int CategoryIndex(const std::string& category) {
    const auto found = std::find(kCategories.begin(), kCategories.end(), category);
    return static_cast<int>(found - kCategories.begin());
}

}  // namespace

ContentJson RegistryBuilder::Build(std::vector<SceneSource> scenes) {
    std::stable_sort(scenes.begin(), scenes.end(), [](const SceneSource& a, const SceneSource& b) {
        const int ca = CategoryIndex(a.category);
        const int cb = CategoryIndex(b.category);
        return ca != cb ? ca < cb : a.order < b.order;
    });
    const std::string root = kRegistryNode;
    ContentJson categories = ContentJson::array();
    ContentJson categoryNodes = ContentJson::array();
    ContentJson tips = ContentJson::array();
    for (const char* category : kCategories) {
        const std::string node = std::string(category) + "Data";
        const std::string path = root + "/" + node;
        ContentJson levels = ContentJson::array();
        ContentJson levelNodes = ContentJson::array();
        for (const SceneSource& scene : scenes) {
            if (scene.category != category) {
                continue;
            }
            const std::string levelPath = path + "/" + scene.id;
            levels.push_back({{"ref", levelPath}, {"component", "LevelOwner"}});
            levelNodes.push_back({{"name", scene.id},
                                  {"components",
                                   {{{"type", "LevelOwner"},
                                     {"fields",
                                      {{"TranslationKey", scene.name.key},
                                       {"AnalyticsId", scene.analytics},
                                       {"m_levelPath", scene.levelPath},
                                       {"DebriefKey", scene.DebriefKey()}}}}}}});
            for (const SourceText& tip : scene.tips) {
                tips.push_back(
                    {{"name", "ProTip" + std::to_string(tips.size())},
                     {"components",
                      {{{"type", "ProTip"},
                        {"fields",
                         {{"TranslationKey", tip.key},
                          {"Category", category},
                          {"Owner", {{"ref", levelPath}, {"component", "LevelOwner"}}}}}},
                       {{"type", "TranslatedProTip"}}}}});
            }
        }
        categories.push_back({{"ref", path}, {"component", "CategoryOwner"}});
        ContentJson categoryNode = {
            {"name", node},
            {"components",
             {{{"type", "CategoryOwner"}, {"fields", {{"Type", category}, {"Levels", levels}}}}}}};
        if (!levelNodes.empty()) {
            categoryNode["children"] = std::move(levelNodes);
        }
        categoryNodes.push_back(std::move(categoryNode));
    }
    ContentJson registry = {
        {"name", root},
        {"components",
         {{{"type", "ScenesDataBase"}, {"fields", {{"CategoriesData", std::move(categories)}}}}}},
        {"children", std::move(categoryNodes)}};
    return {{"registry", std::move(registry)}, {"proTips", std::move(tips)}};
}

}  // namespace kq_content
