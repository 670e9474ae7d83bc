// The pro-tip column beside a scene list: refilled from the focused scene's tips with reused text
// instances, faded out on a press, faded in one after another before a snap, and faded with the
// focused scene's distance - all driven through the scene list's listener lists as content binds
// them.
#include "game/ui/CategoryProTips.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/Text.h"
#include "game/pro_tips/ProTip.h"
#include "game/ui/CategoryScrollMenu.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

constexpr const char* kMenu = R"({
  "name": "Menu",
  "children": [
    {"name": "List", "components": [{"type": "CategoryScrollMenu", "fields": {
       "ProTipsUpdated": [{"target": {"ref": "Column", "component": "CategoryProTips"},
                           "method": "UpdateProTips", "passEventArguments": true}],
       "ClosestDistanceChanged": [{"target": {"ref": "Column", "component": "CategoryProTips"},
                                   "method": "SetProTipsAlpha", "passEventArguments": true}],
       "ScrollMoved": [{"target": {"ref": "Column", "component": "CategoryProTips"},
                        "method": "CancelShowProTips"}],
       "ScrollStoped": [{"target": {"ref": "Column", "component": "CategoryProTips"},
                         "method": "ShowProTips"}]}}]},
    {"name": "Column", "components": [{"type": "CategoryProTips", "fields": {
       "m_ProTipTemplate": {"name": "Tip", "components": [{"type": "Text"}]},
       "m_BreakTemplate": {"name": "Line"}}}]}
  ]})";

class CategoryProTipsTest : public ::testing::Test {
protected:
    CategoryProTipsTest() {
        const std::optional<engine::Template> menu =
            engine::SceneFile::Parse(kMenu, "menu.json", engine::AssetResolver());
        EXPECT_TRUE(menu);
        engine::Node* root = menu->Instantiate(m_world.World(), m_world.Root());
        // The list is driven by hand here: its per-frame step needs a scroll view.
        m_list = root->Find("List")->GetComponent<CategoryScrollMenu>();
        m_list->SetEnabled(false);
        m_columnNode = root->Find("Column");
        m_column = m_columnNode->GetComponent<CategoryProTips>();
        engine::Node& tips = m_world.Root().CreateChild("Tips");
        for (int i = 0; i < 5; ++i) {
            auto& tip =
                tips.CreateChild("Tip" + std::to_string(i)).AddComponent<Translations::ProTip>();
            tip.TextValue = "tip " + std::to_string(i);
            m_tips.emplace_back(&tip);
        }
    }

    ProTipListArgs::ProTips Tips(size_t count) const {
        return {m_tips.begin(), m_tips.begin() + static_cast<long>(count)};
    }
    // The column's children as "name:text" (texts) or "name" (breaks), "-" marking inactive ones.
    std::vector<std::string> Column() const {
        std::vector<std::string> out;
        for (const auto& child : m_columnNode->Children()) {
            std::string entry = child->GetName();
            if (const auto* text = child->GetComponent<engine::Text>()) {
                entry += ":" + text->GetText();
            }
            out.push_back((child->ActiveSelf() ? "" : "-") + entry);
        }
        return out;
    }
    std::vector<float> Alphas() const {
        std::vector<float> out;
        for (const auto& text : m_column->Instances()) {
            out.push_back(text->GetColor().a);
        }
        return out;
    }

    MenusWorld m_world;
    CategoryScrollMenu* m_list = nullptr;
    engine::Node* m_columnNode = nullptr;
    CategoryProTips* m_column = nullptr;
    ProTipListArgs::ProTips m_tips;
};

TEST_F(CategoryProTipsTest, TheColumnReusesItsTextsWithOneBreakBetweenTipsAndNoneAfterTheLast) {
    m_list->ProTipsUpdated.Invoke(Tips(5));
    m_list->ScrollStoped.Invoke();
    m_world.Seconds(2.0);
    EXPECT_EQ(Column(), (std::vector<std::string>{
                            "ProTip0:tip 0", "_break", "ProTip1:tip 1", "_break", "ProTip2:tip 2",
                            "_break", "ProTip3:tip 3", "_break", "ProTip4:tip 4", "-_break"}));

    m_list->ProTipsUpdated.Invoke({m_tips[4], m_tips[3], m_tips[2]});
    EXPECT_EQ(Column(), (std::vector<std::string>{
                            "ProTip0:tip 4", "_break", "ProTip1:tip 3", "_break", "ProTip2:tip 2",
                            "-_break", "-ProTip3:tip 3", "-_break", "-ProTip4:tip 4", "-_break"}));
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f, 1.0f}))
        << "the refilled texts wait to be shown";

    m_list->ProTipsUpdated.Invoke({});
    EXPECT_EQ(Column(),
              (std::vector<std::string>{"-ProTip0:tip 4", "-_break", "-ProTip1:tip 3", "-_break",
                                        "-ProTip2:tip 2", "-_break", "-ProTip3:tip 3", "-_break",
                                        "-ProTip4:tip 4", "-_break"}));
    EXPECT_TRUE(m_column->ShownProTips().empty());

    m_list->ProTipsUpdated.Invoke(Tips(2));
    EXPECT_EQ(Column(), (std::vector<std::string>{
                            "ProTip0:tip 0", "_break", "ProTip1:tip 1", "-_break", "-ProTip2:tip 2",
                            "-_break", "-ProTip3:tip 3", "-_break", "-ProTip4:tip 4", "-_break"}));
}

TEST_F(CategoryProTipsTest, APressHidesEveryTipAtOnceAndTheSnapShowsThemOneAfterAnother) {
    m_list->ProTipsUpdated.Invoke(Tips(3));
    m_list->ScrollStoped.Invoke();
    m_world.Seconds(0.3);
    ASSERT_GT(Alphas()[0], 0.0f);

    m_list->ScrollMoved.Invoke();   // the fade-out starts...
    m_list->ScrollStoped.Invoke();  // ...and is cut short: every text jumps to 0 first
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f, 0.0f}));

    struct Sample {
        double at;
        std::vector<char> state;  // '0' transparent, '~' fading in, '1' opaque
    };
    const std::vector<Sample> samples = {{0.0625, {'0', '0', '0'}}, {0.25, {'~', '0', '0'}},
                                         {0.5, {'~', '~', '0'}},    {0.5625, {'~', '~', '~'}},
                                         {0.6875, {'1', '~', '~'}}, {0.875, {'1', '1', '~'}},
                                         {1.0625, {'1', '1', '1'}}};
    double elapsed = 0.0;
    for (const Sample& s : samples) {
        m_world.Seconds(s.at - elapsed);
        elapsed = s.at;
        const std::vector<float> alphas = Alphas();
        for (size_t i = 0; i < alphas.size(); ++i) {
            const char state = alphas[i] == 0.0f ? '0' : alphas[i] == 1.0f ? '1' : '~';
            EXPECT_EQ(state, s.state[i]) << "tip " << i << " at " << s.at << " s";
        }
    }

    m_list->ScrollMoved.Invoke();
    m_world.Seconds(0.2);
    EXPECT_EQ(Alphas(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(CategoryProTipsTest, LowerTipsFadeFirstAsTheFocusedSceneMovesAway) {
    m_list->ProTipsUpdated.Invoke(Tips(3));
    struct Case {
        float distance;
        float speed;
        std::vector<float> alphas;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f, {1.0f, 1.0f, 1.0f}},
        {35.0f, 1.0f, {1.0f, 77.5f / 81.0f, 66.25f / 72.9f}},
        {100.0f, 1.0f, {25.0f / 90.0f, 12.5f / 81.0f, 1.25f / 72.9f}},
        {125.0f, 1.0f, {0.0f, 0.0f, 0.0f}},
        {0.0f, 0.5f, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        m_list->ClosestDistanceChanged.Invoke(c.distance, c.speed);
        const std::vector<float> alphas = Alphas();
        ASSERT_EQ(alphas.size(), c.alphas.size());
        for (size_t i = 0; i < alphas.size(); ++i) {
            EXPECT_NEAR(alphas[i], c.alphas[i], 1e-4f)
                << "tip " << i << " at " << c.distance << ", speed " << c.speed;
        }
    }
}

}  // namespace
}  // namespace Vendra::UI
