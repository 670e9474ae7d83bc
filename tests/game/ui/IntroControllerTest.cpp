// The intro: the title copy's glide to the main menu's title, its end scale on screens of
// different shapes, and the hand-over to the menus when the animation ends.
#include "game/ui/IntroController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MenusWorld.h"
#include "engine/anim/Animator.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::KinQuest::Intro {
namespace {

using UI::testing::MenusWorld;

constexpr const char* kMenus = R"({
  "name": "Menus", "components": [{"type": "UIManager"}],
  "children": [
    {"name": "Main", "components": [{"type": "MainMenu", "fields": {
        "m_TitleTransform": {"ref": "Main/Title"}}}],
     "children": [{"name": "Title", "rect": {"anchoredPosition": [0, 320]}}]},
    {"name": "Intro", "rect": {"anchoredPosition": [15, -20]},
     "components": [
       {"type": "Animator", "enabled": false},
       {"type": "IntroController", "fields": {
          "m_IndependentTitleTransform": {"ref": "Intro/TitleCopy"},
          "MainMenuRef": {"ref": "Main", "component": "MainMenu"},
          "m_Anim": {"ref": "Intro", "component": "Animator"}}}],
     "children": [{"name": "TitleCopy", "active": false, "rect": {"anchoredPosition": [0, -200]}}]}
  ]})";

// The menu layer has no canvas here, so the screen size in canvas units is the device screen
// (1920 x 1080): the copy's target height is 320 + 540.
class IntroControllerTest : public ::testing::Test {
protected:
    IntroControllerTest() {
        const std::optional<engine::Template> menus =
            engine::SceneFile::Parse(kMenus, "menus.json", engine::AssetResolver());
        EXPECT_TRUE(menus);
        engine::Node* root = menus->Instantiate(m_world.World(), m_world.Root());
        m_introNode = root->Find("Intro");
        m_intro = m_introNode->GetComponent<IntroController>();
        m_animator = m_introNode->GetComponent<engine::Animator>();
        m_copy = root->Find("Intro/TitleCopy");
        m_world.Frames(1);
    }

    MenusWorld m_world;
    engine::Animator* m_animator = nullptr;
    engine::Node* m_copy = nullptr;
    IntroController* m_intro = nullptr;
    engine::Node* m_introNode = nullptr;
};

TEST_F(IntroControllerTest, TheEndOfTheAnimationBeforeAnyInitDoesNothing) {
    m_intro->OnCompleted();
    EXPECT_TRUE(m_introNode->ActiveSelf());
}

TEST_F(IntroControllerTest, InitStartsTheAnimationAndItsEndHandsOverToTheMenusEveryTime) {
    int firstCalls = 0;
    int secondCalls = 0;
    m_intro->Init([&] { ++firstCalls; });
    EXPECT_TRUE(m_animator->IsEnabled());
    EXPECT_EQ(m_introNode->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    m_intro->OnCompleted();
    EXPECT_FALSE(m_introNode->ActiveSelf());
    EXPECT_EQ(firstCalls, 1);

    // A later start (a language change) replaces the callback and leaves the node off.
    m_intro->Init([&] { ++secondCalls; });
    EXPECT_FALSE(m_introNode->ActiveSelf());
    m_intro->OnCompleted();
    m_intro->OnCompleted();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 2) << "the callback is kept after use";
}

TEST_F(IntroControllerTest, TheTitleCopyGlidesToTheMenusTitleHeightPlusHalfTheScreen) {
    m_intro->Init([] {});
    m_intro->TakeTitleControl();
    EXPECT_TRUE(m_copy->ActiveSelf());
    m_world.Seconds(1.0);
    const engine::Vector2 halfway = m_copy->AnchoredPosition();
    EXPECT_GT(halfway.y, -200.0f);
    EXPECT_LT(halfway.y, 860.0f);

    m_intro->TakeTitleControl();  // a second glide starts from where the copy is
    m_world.Frames(1);
    EXPECT_GE(m_copy->AnchoredPosition().y, halfway.y);
    m_world.Seconds(2.0);
    EXPECT_EQ(m_copy->AnchoredPosition(), (engine::Vector2{0.0f, 320.0f + 540.0f}));
}

TEST_F(IntroControllerTest, TheTitleCopyShrinksOnlyOnScreensWiderThanSixteenByNine) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 1.0f}, {1920, 1080, 1.0f}, {2400, 1080, 0.8f}, {2160, 1080, 0.8888889f}};
    for (const Case& c : cases) {
        m_world.Device().SetScreenSize(c.width, c.height);
        m_copy->SetLocalScale(engine::Vector3::One());
        m_intro->TakeTitleControl();
        m_world.Seconds(2.0);
        EXPECT_NEAR(m_copy->LocalScale().x, c.scale, 1e-5f) << c.width << " x " << c.height;
        EXPECT_EQ(m_copy->LocalScale().x, m_copy->LocalScale().z) << "uniform";
    }
}

}  // namespace
}  // namespace Vendra::KinQuest::Intro
