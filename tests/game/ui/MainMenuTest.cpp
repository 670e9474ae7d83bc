// The main menu: its parts fly in one after another, the back key quits only while it is shown,
// and a tap on the tile strip opens the tile's category while a drag does not.
#include "game/ui/MainMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/MyInput.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/MainMenuScrollRect.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

constexpr const char* kMenus = R"({
  "name": "Menus",
  "components": [{"type": "Canvas"}, {"type": "UIManager", "fields": {
      "MainMenu": {"ref": "Main", "component": "MainMenu"},
      "CategoryMenus": [{"ref": "Emotions", "component": "BaseMenu"},
                        {"ref": "Cooperation", "component": "BaseMenu"}]}}],
  "children": [
    {"name": "Main", "components": [{"type": "MainMenu", "fields": {
        "IncomingElements": [{"ref": "Main/Title"}, {"ref": "Main/Strip"}, {"ref": "Main/Settings"}],
        "m_DelayForNext": 0.25, "m_Incomingduration": 0.5,
        "m_TitleTransform": {"ref": "Main/Title"}}}],
     "children": [
       {"name": "Title", "rect": {"anchoredPosition": [0, 320]}},
       {"name": "Strip", "rect": {"sizeDelta": [1600, 600]},
        "components": [{"type": "MainMenuScrollRect", "fields": {
           "m_content": {"ref": "Main/Strip/Tiles"}, "m_vertical": false,
           "m_movementType": "Unrestricted"}}],
        "children": [{"name": "Tiles", "rect": {"sizeDelta": [1600, 600]}, "children": [
          {"name": "Emotions", "components": [{"type": "CategoryButton", "fields": {
             "TargetCategory": "HandlingEmotions"}}],
           "children": [{"name": "Picture"}]},
          {"name": "Cooperation", "components": [{"type": "CategoryButton", "fields": {
             "TargetCategory": "EngagingCooperation"}}]}
        ]}]},
       {"name": "Settings"}
     ]},
    {"name": "Emotions", "components": [{"type": "BaseMenu"}]},
    {"name": "Cooperation", "components": [{"type": "BaseMenu"}]}
  ]})";

class MainMenuTest : public ::testing::Test {
protected:
    MainMenuTest() {
        m_world.AddRegistry({2, 2});
        const std::optional<engine::Template> menus =
            engine::SceneFile::Parse(kMenus, "menus.json", engine::AssetResolver());
        EXPECT_TRUE(menus);
        m_root = menus->Instantiate(m_world.World(), m_world.Root());
        m_ui = m_root->GetComponent<UIManager>();
        m_menu = m_root->Find("Main")->GetComponent<MainMenu>();
        m_world.Frames(1);
        m_ui->SetStartCurrentMenu();
    }

    engine::Node& Part(const std::string& name) { return *m_root->Find("Main/" + name); }

    MenusWorld m_world;
    engine::Node* m_root = nullptr;
    UIManager* m_ui = nullptr;
    MainMenu* m_menu = nullptr;
};

TEST_F(MainMenuTest, ThePartsJumpOffScreenAndArriveOneAfterAnother) {
    EXPECT_EQ(m_menu->TitlePosition(), (engine::Vector2{0.0f, 320.0f}));
    m_menu->Init();
    const std::vector<std::string> parts = {"Title", "Strip", "Settings"};
    for (const std::string& part : parts) {
        EXPECT_EQ(Part(part).AnchoredPosition(), (engine::Vector2{3000.0f, 0.0f})) << part;
    }
    struct Sample {
        double at;
        std::vector<bool> arrived;
        std::vector<bool> moving;
    };
    const std::vector<Sample> samples = {
        {0.125, {false, false, false}, {true, false, false}},
        {0.5, {true, false, false}, {false, true, false}},
        {0.75, {true, true, false}, {false, false, true}},
        {1.0, {true, true, true}, {false, false, false}},
    };
    double elapsed = 0.0;
    for (const Sample& s : samples) {
        m_world.Seconds(s.at - elapsed);
        elapsed = s.at;
        for (size_t i = 0; i < parts.size(); ++i) {
            const float x = Part(parts[i]).AnchoredPosition().x;
            EXPECT_EQ(x == 0.0f, s.arrived[i]) << parts[i] << " at " << s.at;
            EXPECT_EQ(x > 0.0f && x < 3000.0f, s.moving[i]) << parts[i] << " at " << s.at;
        }
    }
    EXPECT_EQ(m_menu->TitlePosition(), (engine::Vector2{0.0f, 320.0f})) << "taken once";
}

TEST_F(MainMenuTest, ASecondFlyInRestartsEveryPartFromTheRight) {
    m_menu->Init();
    m_world.Seconds(0.5);
    m_menu->Init();
    EXPECT_EQ(Part("Title").AnchoredPosition().x, 3000.0f);
    m_world.Seconds(1.0);
    EXPECT_EQ(Part("Settings").AnchoredPosition().x, 0.0f);
}

TEST_F(MainMenuTest, TheBackKeyQuitsWithAWarningOnlyWhileTheMenuIsShown) {
    m_menu->Hide();
    m_menu->CloseApp();
    EXPECT_FALSE(m_world.Device().QuitRequested());
    EXPECT_FALSE(m_world.Log().Contains("r u sure?"));

    const size_t before = MyInput::EscapeActionCount();
    m_menu->Show();
    EXPECT_EQ(MyInput::EscapeActionCount(), before + 1);
    m_menu->CloseApp();
    EXPECT_TRUE(m_world.Log().Contains("r u sure?"));
    EXPECT_TRUE(m_world.Device().QuitRequested());
}

TEST_F(MainMenuTest, ATapOnTheStripOpensTheTileUnderThePointerAndADragOpensNothing) {
    auto& strip = *Part("Strip").GetComponent<MainMenuScrollRect>();
    auto gesture = [&](float distance, engine::Node* under) {
        engine::PointerEventData pointer;
        pointer.position = {900.0f, 500.0f};
        strip.OnBeginDrag(pointer);
        pointer.position = {900.0f + distance, 500.0f};
        strip.OnDrag(pointer);
        if (under) {
            for (engine::Node* node = under; node; node = node->Parent()) {
                pointer.hovered.emplace_back(node);
            }
        }
        strip.OnEndDrag(pointer);
    };
    engine::Node& emotions = Part("Strip/Tiles/Emotions");
    gesture(80.0f, emotions.Find("Picture"));  // a drag
    EXPECT_EQ(m_ui->CurrentMenu(), m_menu);
    gesture(20.0f, nullptr);  // a tap on no tile
    EXPECT_EQ(m_ui->CurrentMenu(), m_menu);
    gesture(20.0f, emotions.Find("Picture"));  // a tap on the tile's picture
    EXPECT_EQ(m_ui->CurrentMenu(), m_ui->CategoryMenus[0].Get());
}

}  // namespace
}  // namespace Vendra::UI
