// A category menu shown and hidden by the menu manager: the list glides back to the scene it had
// focused, the shared decoration follows the menu, the back key returns to the main menu, and the
// layout spacing follows the screen's shape.
#include "game/ui/CategoryMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MenusWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/BackKey.h"
#include "game/core/MyInput.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

constexpr const char* kMenus = R"({
  "name": "Menus",
  "components": [{"type": "Canvas"}, {"type": "UIManager", "fields": {
      "MainMenu": {"ref": "Main", "component": "MainMenu"},
      "CategoryMenus": [{"ref": "Category", "component": "CategoryMenu"}],
      "CategoryStuff": {"ref": "Stuff"}}}],
  "children": [
    {"name": "Input", "components": [{"type": "MyInput"}]},
    {"name": "Main", "components": [{"type": "MainMenu"}]},
    {"name": "Stuff"},
    {"name": "Category", "rect": {"anchoredPosition": [40, 30]},
     "components": [
       {"type": "VerticalLayoutGroup"},
       {"type": "CategoryMenu", "fields": {
          "m_CategoryScrollMenu": {"ref": "Category/List/Content", "component": "CategoryScrollMenu"},
          "m_AspectRatioSpacing": [{"t": 1, "v": 10}, {"t": 2, "v": 30}]}}],
     "children": [
       {"name": "List", "rect": {"sizeDelta": [1200, 400]},
        "components": [{"type": "CategoryMenuScrollRect", "fields": {
           "m_content": {"ref": "Category/List/Content"}, "m_vertical": false,
           "m_movementType": "Unrestricted"}}],
        "children": [
          {"name": "Content", "rect": {"sizeDelta": [1200, 300]},
           "components": [{"type": "CategoryScrollMenu", "fields": {
              "m_ScrollRect": {"ref": "Category/List", "component": "CategoryMenuScrollRect"}}}],
           "children": [
             {"name": "1A", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [200, 200]},
              "components": [{"type": "SceneButton"}]},
             {"name": "2B", "rect": {"anchoredPosition": [500, 0], "sizeDelta": [200, 200]},
              "components": [{"type": "SceneButton"}]}
           ]}
        ]}
     ]}
  ]})";

TEST(CategoryMenuTest, ShowingTheMenuAgainGlidesTheListBackAndSetsUpTheScreen) {
    MenusWorld world;
    world.Device().SetScreenSize(1500, 1000);  // aspect 1.5: spacing halfway along the curve
    const std::optional<engine::Template> menus =
        engine::SceneFile::Parse(kMenus, "menus.json", engine::AssetResolver());
    ASSERT_TRUE(menus);
    engine::Node* root = menus->Instantiate(world.World(), world.Root());
    ASSERT_TRUE(root);
    world.Frames(1);
    UIManager& ui = *root->GetComponent<UIManager>();
    auto& menu = *root->Find("Category")->GetComponent<CategoryMenu>();
    engine::Node& content = *root->Find("Category/List/Content");
    engine::Node& stuff = *root->Find("Stuff");

    ui.SetStartCurrentMenu();
    ui.OpenCategoryInstant(Data::ECategoryMenu::HandlingEmotions);
    EXPECT_TRUE(stuff.ActiveSelf());
    EXPECT_EQ(menu.GetNode().AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(menu.VLG()->Spacing(), 20.0f);

    content.SetAnchoredPosition({-400.0f, 0.0f});  // the player scrolled to scene 2
    world.Frames(1);
    ASSERT_EQ(menu.ScrollMenu()->CurrentElement(), 2);
    ui.SetVisible(false);  // a level plays
    EXPECT_FALSE(stuff.ActiveSelf());
    content.SetAnchoredPosition({-90.0f, 0.0f});
    ui.SetVisible(true);
    world.Seconds(0.5);
    EXPECT_EQ(content.AnchoredPosition().x, -400.0f) << "back on the scene it had focused";

    const size_t actions = MyInput::EscapeActionCount();
    BackKey::Press();
    world.Frames(1);
    EXPECT_EQ(MyInput::EscapeActionCount(), actions) << "the main menu pushed its own action";
    EXPECT_EQ(ui.CurrentMenu(), ui.MainMenu.Get());
    EXPECT_FALSE(stuff.ActiveSelf());
}

}  // namespace
}  // namespace Vendra::UI
