// The sliding pro-tip label: which key it shows for a scene, where it slides to and back, a show
// that waits for the running hide, and a language change while it is on its way out.
#include "game/ui/ProTipLabel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenusWorld.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/TranslatedText.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

// The label's text is 300 units wide and the screen 1920 units: shown at -(300 + 0.26 x 1920).
constexpr float kShownX = -(300.0f + 0.26f * 1920.0f);

class ProTipLabelTest : public ::testing::Test {
protected:
    ProTipLabelTest() {
        m_world.AddRegistry({2});
        engine::Node& tips = m_world.Root().CreateChild("Tips");
        for (const char* key : {"ProTip_listen", "ProTip_breathe"}) {
            auto& tip = tips.CreateChild(key).AddComponent<Translations::ProTip>();
            tip.TranslationKey = key;
            m_world.Level(0, 0).AttachedProTips.emplace_back(&tip);
        }
        m_world.Root().CreateChild("Menus").AddComponent<UIManager>();
        engine::Node& labelNode = m_world.Root().CreateChild("Label");
        labelNode.SetAnchoredPosition({0.0f, 75.0f});
        engine::Node& textNode = labelNode.CreateChild("Text");
        textNode.SetSizeDelta({300.0f, 60.0f});
        textNode.AddComponent<engine::Text>();
        m_text = &textNode.AddComponent<Translations::TranslatedText>();
        m_label = &labelNode.AddComponent<ProTipLabel>();
        m_label->ProTipText = m_text;
        m_world.Frames(1);
    }

    float X() const { return m_label->GetNode().AnchoredPosition().x; }

    MenusWorld m_world;
    Translations::TranslatedText* m_text = nullptr;
    ProTipLabel* m_label = nullptr;
};

TEST_F(ProTipLabelTest, AScenesLabelShowsOneOfItsTipsOrTheNoTipsKeyAndSlidesIn) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Random::Shared().Seed(seed);
        m_label->ForceHide();
        m_label->Show(Data::ECategoryMenu::HandlingEmotions, 1);
        seen.insert(m_text->TranslationKey);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"ProTip_listen", "ProTip_breathe"}));

    m_label->ForceHide();
    m_label->Show(Data::ECategoryMenu::HandlingEmotions, 2);
    EXPECT_EQ(m_text->TranslationKey, ProTipLabel::kNoProTipsKey);
    EXPECT_EQ(X(), 0.0f) << "the slide waits for the end of the frame";
    m_world.Seconds(0.75 + MenusWorld::kStep);
    EXPECT_FLOAT_EQ(X(), kShownX);
    EXPECT_EQ(m_label->GetNode().AnchoredPosition().y, 75.0f);

    m_label->ForceHide();
    m_label->Show(Data::ECategoryMenu::HandlingEmotions, 9);  // no such scene
    EXPECT_EQ(m_text->TranslationKey, ProTipLabel::kNoProTipsKey);
    EXPECT_TRUE(m_world.Log().Contains("no scene 9"));
}

// The main menu's label: a moment after each showing, a tip of a scene that has tips; put back
// at once when the menu goes.
TEST_F(ProTipLabelTest, ShownWithItsMenuItSlidesInATipOfAnySceneWithTipsAndLeavesWithIt) {
    m_label->SetShowWhenEnabled(true, 1.0f);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Shared().Seed(seed);
        m_label->GetNode().SetActive(false);
        EXPECT_TRUE(m_label->IsHidden());
        EXPECT_EQ(X(), 0.0f);
        m_label->GetNode().SetActive(true);
        m_world.Seconds(0.9);
        EXPECT_TRUE(m_label->IsHidden()) << "it waits for its delay";
        m_world.Seconds(1.0);
        EXPECT_EQ(m_label->CurrentId(), 1) << "scene 2 has no tips";
        EXPECT_NE(m_text->TranslationKey, ProTipLabel::kNoProTipsKey);
        EXPECT_FLOAT_EQ(X(), kShownX);
    }
}

TEST_F(ProTipLabelTest, ARequestWhileShownWaitsForTheNextHideAndThenSlidesTheNewTipIn) {
    m_label->ShowRequest(Data::ECategoryMenu::HandlingEmotions, 2);
    m_world.Seconds(1.0);
    ASSERT_FLOAT_EQ(X(), kShownX);

    m_label->ShowRequest(Data::ECategoryMenu::HandlingEmotions, 2);  // the same scene: nothing
    EXPECT_FALSE(m_label->HasPendingShow());
    m_label->ShowRequest(Data::ECategoryMenu::HandlingEmotions, 1);
    EXPECT_TRUE(m_label->HasPendingShow());
    EXPECT_EQ(m_text->TranslationKey, ProTipLabel::kNoProTipsKey) << "not shown yet";

    m_label->Hide();
    m_world.Seconds(0.5);
    EXPECT_NE(m_text->TranslationKey, ProTipLabel::kNoProTipsKey) << "the waiting show ran";
    EXPECT_FALSE(m_label->IsHidden());
    m_world.Seconds(1.0);
    EXPECT_FLOAT_EQ(X(), kShownX);
}

TEST_F(ProTipLabelTest,
       ALanguageChangeWhileSlidingOutLeavesItGoingAndAForcedHideCancelsAWaitingSlide) {
    m_label->ShowRequest(Data::ECategoryMenu::HandlingEmotions, 1);
    m_world.Seconds(1.0);
    m_label->Hide();
    m_world.Seconds(0.25);
    m_label->RefreshLabel();
    m_world.Seconds(0.5);
    EXPECT_TRUE(m_label->IsHidden());
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FALSE(m_world.Log().Contains("no scene -1"));

    m_label->ShowRequest(Data::ECategoryMenu::HandlingEmotions, 2);
    m_label->ForceHide();
    EXPECT_TRUE(m_label->IsHidden());
    EXPECT_EQ(X(), 0.0f);
    m_world.Seconds(1.0);
    EXPECT_EQ(X(), 0.0f) << "a forced hide cancels the slide that was about to start";
}

}  // namespace
}  // namespace Vendra::UI
