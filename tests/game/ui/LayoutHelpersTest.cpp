// The four layout helpers that adapt the menus to the device every frame: a minimum height and a
// scale from the screen's shape, a panel that shrinks its target when short of height, and a
// scene-list control that scales with its distance from the focus point.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/LayoutElement.h"
#include "game/ui/PanelScaleController.h"
#include "game/ui/TestCatUIButton.h"
#include "game/ui/UIMinHeightAspectRatio.h"
#include "game/ui/UIScaleAspectRatio.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

constexpr const char* kHelpers = R"({
  "name": "Helpers",
  "children": [
    {"name": "Row", "components": [{"type": "LayoutElement"},
       {"type": "UIMinHeightAspectRatio", "fields": {
          "m_ValueCurve": [{"t": 1, "v": 100, "in": 200, "out": 200}, {"t": 2, "v": 300, "in": 200, "out": 200}]}}]},
    {"name": "Logo", "components": [{"type": "UIScaleAspectRatio"}]},
    {"name": "Panel", "rect": {"sizeDelta": [400, 300]},
     "components": [{"type": "LayoutElement", "fields": {"m_preferredHeight": 600}},
       {"type": "PanelScaleController", "fields": {"m_TargetTransform": {"ref": "Panel/Inner"}}}],
     "children": [{"name": "Inner"}]},
    {"name": "List", "rect": {"anchoredPosition": [-400, 0]},
     "components": [{"type": "CategoryScrollMenu"}],
     "children": [{"name": "2Scene", "rect": {"anchoredPosition": [500, 0], "sizeDelta": [200, 200]},
       "components": [{"type": "TestCatUIButton", "fields": {
          "m_ScaleCurve": [{"t": 0, "v": 0.5, "in": 0.5, "out": 0.5}, {"t": 1, "v": 1, "in": 0.5, "out": 0.5}]}}]}]}
  ]})";

class LayoutHelpersTest : public ::testing::Test {
protected:
    LayoutHelpersTest() {
        const std::optional<engine::Template> helpers =
            engine::SceneFile::Parse(kHelpers, "helpers.json", engine::AssetResolver());
        EXPECT_TRUE(helpers);
        m_root = helpers->Instantiate(m_world.World(), m_world.Root());
    }
    engine::Node& At(const std::string& path) { return *m_root->Find(path); }
    float ScaleOf(const std::string& path) { return At(path).LocalScale().x; }

    MenusWorld m_world;
    engine::Node* m_root = nullptr;
};

TEST_F(LayoutHelpersTest, TheScreensShapeSetsTheRowsMinimumHeightAndTheLogosScale) {
    struct Case {
        int width;
        int height;
        float minHeight;  // the curve: 100 at aspect 1, 300 at 2, flat outside
        float scale;      // 16:9 / aspect, never above 1
    };
    const std::vector<Case> cases = {
        {1920, 1080, 255.55556f, 1.0f},
        {2160, 1080, 300.0f, 0.8888889f},
        {1440, 1080, 166.66667f, 1.0f},
        {1080, 1920, 100.0f, 1.0f},
    };
    for (const Case& c : cases) {
        m_world.Device().SetScreenSize(c.width, c.height);
        m_world.Frames(1);
        EXPECT_NEAR(At("Row").GetComponent<engine::LayoutElement>()->MinHeight(), c.minHeight, 0.5f)
            << c.width << " x " << c.height;
        EXPECT_NEAR(ScaleOf("Logo"), c.scale, 1e-5f) << c.width << " x " << c.height;
        EXPECT_EQ(At("Logo").LocalScale(),
                  (engine::Vector3{ScaleOf("Logo"), ScaleOf("Logo"), ScaleOf("Logo")}));
    }
}

TEST_F(LayoutHelpersTest, APanelShorterThanItPrefersShrinksItsTargetAndNeverGrowsIt) {
    struct Case {
        float height;
        float scale;
    };
    const std::vector<Case> cases = {{300.0f, 0.5f}, {600.0f, 1.0f}, {900.0f, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        At("Panel").SetSizeDelta({400.0f, c.height});
        m_world.Frames(1);
        EXPECT_FLOAT_EQ(ScaleOf("Panel/Inner"), c.scale) << "height " << c.height;
    }

    At("Panel").GetComponent<engine::LayoutElement>()->SetPreferredHeight(0.0f);
    At("Panel").SetSizeDelta({400.0f, 300.0f});
    m_world.Frames(2);
    EXPECT_FLOAT_EQ(ScaleOf("Panel/Inner"), 0.0f) << "kept, not divided by zero";
    EXPECT_TRUE(m_world.Log().Contains("no positive preferred height"));
}

TEST_F(LayoutHelpersTest, ASceneListControlScalesWithItsDistanceFromTheFocusPoint) {
    struct Case {
        float listX;
        float scale;  // the curve from 0.5 at t = 0 to 1 at t = 1, a straight line
    };
    // The button sits at 500 - 100 = 400 from the list's origin: in focus when the list is at -400.
    const std::vector<Case> cases = {
        {-400.0f, 1.0f}, {-130.0f, 0.75f}, {-940.0f, 0.5f}, {140.0f, 0.5f}, {2000.0f, 0.5f}};
    for (const Case& c : cases) {
        At("List").SetAnchoredPosition({c.listX, 0.0f});
        m_world.Frames(1);
        EXPECT_NEAR(ScaleOf("List/2Scene"), c.scale, 1e-5f) << "list at " << c.listX;
    }
}

}  // namespace
}  // namespace Vendra::UI
