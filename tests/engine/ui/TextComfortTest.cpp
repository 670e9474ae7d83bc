// The player's reading comfort on text widgets: the size and line-spacing factors reach a laid-out
// text, a change re-lays out texts already shown, and the reading face is taken only where it has
// every glyph.
#include "engine/ui/TextComfort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

class TextComfortTest : public ::testing::Test {
protected:
    ~TextComfortTest() override { TextComfort::Set({}, nullptr); }

    Text& MakeText(const std::string& content) {
        Node& node = testing::UiTestScene::Box(*scene.canvasNode, "text", 100, 100, 900, 600);
        Text& text = node.AddComponent<Text>();
        text.SetFontSize(30);
        text.SetText(content);
        return text;
    }
    static float Height(Text& text) {
        text.GetMesh();
        return text.Layout().fullHeight;
    }

    testing::UiTestScene scene;
};

TEST_F(TextComfortTest, SizeAndSpacingFactorsReachTextsAlreadyLaidOut) {
    Text& text = MakeText("one\ntwo\nthree");
    const float plain = Height(text);
    const float plainWidth = text.LayoutPreferredSize(LayoutAxis::Horizontal);

    TextComfort::Set({2.0f, 1.0f, false}, &scene.world);
    const float doubled = Height(text);
    EXPECT_NEAR(doubled / plain, 2.0f, 0.1f) << "the mesh is laid out again without a SetText";
    EXPECT_NEAR(text.LayoutPreferredSize(LayoutAxis::Horizontal) / plainWidth, 2.0f, 0.1f)
        << "layout groups measure at the new size too";

    TextComfort::Set({2.0f, 1.5f, false}, &scene.world);
    EXPECT_GT(Height(text), doubled * 1.2f);

    TextComfort::Set({}, &scene.world);
    EXPECT_FLOAT_EQ(Height(text), plain) << "the defaults give back the very same layout";
}

// At double size a text in a box made for the usual size fits itself in, as large as the box
// allows and never under the readable floor; where the floor needs more room the box grows, and
// gets its own size back when the text size does.
TEST_F(TextComfortTest, LargerTextFitsItsBoxOrGrowsIt) {
    struct Case {
        const char* what;
        const char* text;
        Vector2 box;
        int size;
        HorizontalOverflow overflow;
        bool grows;  // the floor needs more room than the box
    };
    const Case cases[] = {
        {"a title with room to spare", "Settings", {900, 200}, 60, HorizontalOverflow::Wrap, false},
        {"a title in a tight box", "Settings", {330, 100}, 68, HorizontalOverflow::Wrap, false},
        {"two lines at the floor",
         "Encouraging cooperation",
         {340, 100},
         34,
         HorizontalOverflow::Wrap,
         true},
        {"a one-line label",
         "Description of the thing",
         {420, 46},
         32,
         HorizontalOverflow::Overflow,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text& text = MakeText(c.text);
        Node& node = text.GetNode();
        node.SetSizeDelta(c.box);
        text.SetFontSize(c.size);
        text.SetHorizontalOverflow(c.overflow);
        TextComfort::Set({2.0f, 1.0f, false}, &scene.world);
        for (int pass = 0; pass < 3; ++pass) {
            scene.Layout();
        }
        text.GetMesh();
        ASSERT_GT(text.Layout().LineCount(), 0);
        const Vector2 box = node.RectSize();
        EXPECT_FALSE(text.Layout().truncated);
        EXPECT_LE(text.Layout().height, box.y + 0.5f) << "no line past the box";
        EXPECT_LE(text.Layout().width, box.x + 0.5f) << "no glyph past the box";
        EXPECT_EQ(box.y > c.box.y || box.x > c.box.x, c.grows);
        // The glyphs are at least the floor (40 units at double size), never below the text's own.
        const float floor = std::max(static_cast<float>(c.size), Text::ReadableFloor(2.0f));
        const float lineHeight =
            text.Layout().height / static_cast<float>(text.Layout().LineCount());
        EXPECT_GE(lineHeight, floor * 1.2f) << "a line of Noto Sans is about 1.36 em";

        TextComfort::Set({}, &scene.world);
        scene.Layout();
        EXPECT_EQ(node.SizeDelta(), c.box) << "the box content made comes back";
        scene.world.DestroyImmediate(node);
    }
}

TEST_F(TextComfortTest, ValuesOutsideTheirRangesAreBroughtIn) {
    TextComfort::Set({5.0f, 0.2f, false}, nullptr);
    EXPECT_FLOAT_EQ(TextComfort::Get().scale, 2.0f);
    EXPECT_FLOAT_EQ(TextComfort::Get().lineSpacing, 1.0f);
    TextComfort::Set({std::nanf(""), 9.0f, false}, nullptr);
    EXPECT_FLOAT_EQ(TextComfort::Get().scale, 1.0f);
    EXPECT_FLOAT_EQ(TextComfort::Get().lineSpacing, 1.5f);
}

TEST_F(TextComfortTest, TheReadingFaceIsUsedOnlyWhereItHasEveryGlyph) {
    const std::shared_ptr<Font> normal = DefaultFonts::Get(false);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(TextComfort::FaceFor("Zażółć gęślą jaźń", normal, false), normal) << "off by default";

    TextComfort::Set({1.0f, 1.0f, true}, nullptr);
    const std::shared_ptr<Font> polish = TextComfort::FaceFor("Zażółć gęślą jaźń", normal, false);
    ASSERT_NE(polish, nullptr);
    // fonts-opendyslexic is one of the game's dependencies (scripts/setup-deps).
    EXPECT_NE(polish->FamilyName().find("OpenDyslexic"), std::string::npos);
    EXPECT_EQ(TextComfort::FaceFor("Привіт, як справи?", normal, false), normal)
        << "a Cyrillic text keeps a face that can show it";
    EXPECT_NE(TextComfort::FaceFor("Bold <color=#FF0000FF>words</color>", normal, true), normal);
}

}  // namespace
}  // namespace engine
