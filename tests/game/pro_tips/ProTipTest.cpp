// Pro tips: attached to their level at start-up in creation order (before DataLoaded), listed by
// the registry in hierarchy order, and filled with the current language's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/Connection.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/pro_tips/ProTip.h"
#include "game/pro_tips/ProTipManager.h"
#include "game/pro_tips/TranslatedProTip.h"
#include "game/translations/I18n.h"

namespace Vendra::Translations {
namespace {

using Data::ECategoryMenu;
using Data::LevelOwner;
using Result = Plugins::SheetDownloader::Downloader::DownloadResult;

std::vector<std::string> Names(const std::vector<engine::Ref<ProTip>>& tips) {
    std::vector<std::string> names;
    for (const auto& tip : tips) {
        names.push_back(tip ? tip->GetNode().GetName() : "<gone>");
    }
    return names;
}

class ProTipTest : public ::testing::Test {
protected:
    ProTipTest() : m_world(engine::Services{MakePlatform()}) {}

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = std::make_shared<engine::MemoryPrefs>();
        return platform;
    }

    // Main
    //   Game (Game, I18n)
    //     ProTips (ProTipManager)
    //       T1 -> A, T2 -> B [ T3 -> A ], T4 -> A, T5 -> A (inactive), T6 (no owner)
    //   Registry (ScenesDataBase) / HandlingEmotionsData (A, B) / EngagingCooperationData (C)
    void Build() {
        auto root = std::make_unique<engine::Node>("Main");
        engine::Node& gameNode = root->CreateChild("Game");
        gameNode.AddComponent<Game>();
        m_i18n = &gameNode.AddComponent<I18n>();
        engine::Node& tipsNode = gameNode.CreateChild("ProTips");
        m_manager = &tipsNode.AddComponent<ProTipManager>();

        engine::Node& registryNode = root->CreateChild("Registry");
        m_registry = &registryNode.AddComponent<Data::ScenesDataBase>();
        engine::Node& emotions = registryNode.CreateChild("HandlingEmotionsData");
        Data::CategoryOwner& first = emotions.AddComponent<Data::CategoryOwner>();
        m_a = &emotions.CreateChild("A").AddComponent<LevelOwner>();
        m_b = &emotions.CreateChild("B").AddComponent<LevelOwner>();
        first.Levels = {m_a, m_b};
        engine::Node& cooperation = registryNode.CreateChild("EngagingCooperationData");
        Data::CategoryOwner& second = cooperation.AddComponent<Data::CategoryOwner>();
        second.Type = ECategoryMenu::EngagingCooperation;
        m_c = &cooperation.CreateChild("C").AddComponent<LevelOwner>();
        second.Levels = {m_c};
        m_registry->CategoriesData = {&first, &second};

        AddTip(tipsNode, "T1", m_a, ECategoryMenu::HandlingEmotions);
        engine::Node& t2 = AddTip(tipsNode, "T2", m_b, ECategoryMenu::HandlingEmotions);
        AddTip(t2, "T3", m_a, ECategoryMenu::HandlingEmotions);
        AddTip(tipsNode, "T4", m_a, ECategoryMenu::HandlingEmotions);
        AddTip(tipsNode, "T5", m_a, ECategoryMenu::HandlingEmotions).SetActive(false);
        AddTip(tipsNode, "T6", nullptr, ECategoryMenu::EngagingCooperation);

        m_dataLoaded = m_registry->DataLoaded().Subscribe(
            [this] { m_atDataLoaded = Names(m_a->AttachedProTips); });
        m_world.AddRoot(std::move(root));
    }
    static engine::Node& AddTip(engine::Node& parent, const char* name, LevelOwner* owner,
                                ECategoryMenu category) {
        auto node = std::make_unique<engine::Node>(name);
        ProTip& tip = node->AddComponent<ProTip>();
        tip.TranslationKey = std::string("ProTip_") + name;
        tip.Owner = owner;
        tip.Category = category;
        node->AddComponent<TranslatedProTip>();
        return parent.AddChild(std::move(node));
    }
    ProTip& Tip(const char* path) {
        return *m_manager->GetNode().Find(path)->GetComponent<ProTip>();
    }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    I18n* m_i18n = nullptr;
    ProTipManager* m_manager = nullptr;
    Data::ScenesDataBase* m_registry = nullptr;
    LevelOwner* m_a = nullptr;
    LevelOwner* m_b = nullptr;
    LevelOwner* m_c = nullptr;
    std::vector<std::string> m_atDataLoaded;
    engine::Connection m_dataLoaded;
};

TEST_F(ProTipTest, TipsAttachToTheirLevelInCreationOrderBeforeDataLoaded) {
    Build();
    m_driver.RunFrames(2);
    const std::vector<std::string> expected = {"T1", "T3", "T4"};
    EXPECT_EQ(m_atDataLoaded, expected);
    EXPECT_EQ(Names(m_a->AttachedProTips), expected);
    EXPECT_EQ(Names(m_b->AttachedProTips), std::vector<std::string>{"T2"});
    EXPECT_TRUE(m_c->AttachedProTips.empty());
}

TEST_F(ProTipTest, TheRegistryListsActiveTipsInHierarchyOrderWithOrWithoutOwner) {
    Build();
    m_driver.RunFrames(1);
    EXPECT_EQ(Names(m_manager->ProTips), (std::vector<std::string>{"T1", "T2", "T3", "T4", "T6"}));
}

TEST_F(ProTipTest, ATipFirstActivatedAfterStartUpIsNeverAttached) {
    Build();
    m_driver.RunFrames(2);
    m_manager->GetNode().Find("T5")->SetActive(true);
    m_registry->ResetData();  // a reset does not fire LevelInited again
    m_driver.RunFrames(2);
    EXPECT_EQ(Names(m_a->AttachedProTips), (std::vector<std::string>{"T1", "T3", "T4"}));
}

TEST_F(ProTipTest, GetProTipsByCategoryKeepsRegistryOrderAndMayBeEmpty) {
    Build();
    m_driver.RunFrames(1);
    EXPECT_EQ(Names(m_manager->GetProTipsByCategory(ECategoryMenu::HandlingEmotions)),
              (std::vector<std::string>{"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(Names(m_manager->GetProTipsByCategory(ECategoryMenu::EngagingCooperation)),
              std::vector<std::string>{"T6"});
    EXPECT_TRUE(m_manager->GetProTipsByCategory(ECategoryMenu::PraiseAndAppreciation).empty());
}

TEST_F(ProTipTest, CreateProTipNamesTheNodeAfterTheCountOfListedTips) {
    Build();
    m_driver.RunFrames(1);
    ASSERT_EQ(m_manager->ProTips.size(), 5u);
    ProTip& created = m_manager->CreateProTip();
    EXPECT_EQ(created.GetNode().GetName(), "ProTip5");
    EXPECT_EQ(created.GetNode().Parent(), &m_manager->GetNode());
    EXPECT_EQ(created.TranslationKey, "ProTip_");
    EXPECT_NE(created.GetNode().GetComponent<TranslatedProTip>(), nullptr);
}

TEST_F(ProTipTest, TextValueFollowsTheTableAtOnceAndIgnoresEmptyTexts) {
    Build();
    m_driver.RunFrames(1);
    EXPECT_EQ(Tip("T1").TextValue, "ProTip_T1") << "the key while the table is empty";

    m_i18n->OnLanguageDownloaded(
        Result(true,
               {{"ProTip_T1", {"Name the feeling.", "Nazwij uczucie.", "Nombra el sentimiento."}},
                {"ProTip_T4", {"", "x", "y"}}},
               ""));
    EXPECT_EQ(Tip("T1").TextValue, "Name the feeling.") << "at once, no fade";
    EXPECT_EQ(Tip("T4").TextValue, "ProTip_T4") << "an empty text leaves the tip as it was";
    EXPECT_EQ(Tip("T6").TextValue, "ProTip_T6") << "no row: the key";
}

}  // namespace
}  // namespace Vendra::Translations
