#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

Rect BoundsOf(const UiMesh& mesh) {
    Vector2 lo{1e9f, 1e9f};
    Vector2 hi{-1e9f, -1e9f};
    for (const RenderVertex& v : mesh.Vertices()) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The visible text of each laid-out line.
std::vector<std::string> LinesOf(const Text& text) {
    const TextLayout& layout = text.Layout();
    std::u32string chars;
    for (const char c : layout.plainText) {
        chars.push_back(static_cast<unsigned char>(c));  // the cases below are ASCII
    }
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string s;
        for (int i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            s.push_back(static_cast<char>(chars[static_cast<size_t>(i)]));
        }
        while (!s.empty() && s.back() == ' ') {
            s.pop_back();
        }
        lines.push_back(s);
    }
    return lines;
}

class TextTest : public ::testing::Test {
protected:
    Text& MakeText(const std::string& content, Vector2 size, int fontSize = 32) {
        Node& node = testing::UiTestScene::Box(*scene.canvasNode, "text", 100, 100, size.x, size.y);
        Text& text = node.AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    // The width the text takes on one line, as the widget measures it.
    float WidthOf(const std::string& content) {
        Node& node = scene.canvasNode->CreateChild("measure");
        Text& text = node.AddComponent<Text>();
        text.SetFontSize(32);
        text.SetText(content);
        const float width = text.LayoutPreferredSize(LayoutAxis::Horizontal);
        scene.world.DestroyImmediate(node);
        return width;
    }

    // A frame with its layout pass, as the UI system runs them.
    void NextFrame() {
        scene.world.RunFrame(0.016f);
        scene.Layout();
    }

    testing::UiTestScene scene;
};

TEST_F(TextTest, WrapsAtTheLastSpaceThatFits) {
    struct Case {
        const char* text;
        const char* fits;  // the widest line the box is made for
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"alpha beta gamma", "alpha beta", {"alpha beta", "gamma"}},
        {"gamma beta alpha", "gamma", {"gamma", "beta", "alpha"}},
        {"alpha beta gamma", "alpha beta gamma", {"alpha beta gamma"}},
        {"one\ntwo three", "two three", {"one", "two three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = MakeText(c.text, {WidthOf(c.fits) + 2, 500});
        text.GetMesh();
        EXPECT_EQ(LinesOf(text), c.lines);
        scene.world.DestroyImmediate(text.GetNode());
    }
    // Overflow ignores the box width and breaks only at new lines.
    Text& text = MakeText("alpha beta gamma", {WidthOf("alpha") + 2, 500});
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    text.GetMesh();
    EXPECT_EQ(LinesOf(text), (std::vector<std::string>{"alpha beta gamma"}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    const Vector2 size{600, 300};
    for (int a = 0; a < 9; ++a) {
        const auto anchor = static_cast<TextAnchor>(a);
        SCOPED_TRACE(a);
        Text& text = MakeText("Align", size);
        text.SetAlignment(anchor);
        const Rect rect = text.GetNode().LocalRect();
        const Rect ink = BoundsOf(text.GetMesh());
        const float h = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
        const float v = static_cast<float>(a / 3) * 0.5f;  // 0 top, 0.5 middle, 1 bottom
        // Where the ink would sit if the rule holds; glyph bearings and the font's ascent and
        // descent leave a few units of slack.
        const float expectedX = rect.x + (rect.width - ink.width) * h;
        const float expectedTop = rect.YMax() - (rect.height - ink.height) * v;
        EXPECT_NEAR(ink.x, expectedX, 6.0f);
        EXPECT_NEAR(ink.YMax(), expectedTop, 14.0f);
        scene.world.DestroyImmediate(text.GetNode());
    }
}

TEST_F(TextTest, ChangingOnlyColoursMovesNoGlyph) {
    Text& text =
        MakeText("Hi <color=#00000080>there </color><color=#00000000>you</color>", {400, 200});
    const std::vector<RenderVertex> before = text.GetMesh().Vertices();
    text.SetText("<color=#FF0000FF>Hi there </color>you");
    const std::vector<RenderVertex> after = text.GetMesh().Vertices();
    text.SetColor({0, 0, 1, 0.5f});
    const std::vector<RenderVertex> tinted = text.GetMesh().Vertices();
    ASSERT_EQ(before.size(), after.size());
    ASSERT_EQ(before.size(), tinted.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].position, after[i].position) << "vertex " << i;
        EXPECT_EQ(before[i].position, tinted[i].position) << "vertex " << i;
    }
    // The transparent word still has its quads, only its colour differs.
    EXPECT_EQ(text.GetMesh().QuadCount(), std::string("Hithereyou").size());
    EXPECT_EQ(after.front().color, (Color{1, 0, 0, 1}));
}

// Colour spans paint over the markup's colours (later spans win), stay on through a new layout
// (another box) and end with a new text.
TEST_F(TextTest, ColourSpansPaintOverTheMarkupUntilANewText) {
    Text& text = MakeText("Hi <color=#FF0000FF>there</color> you", {400, 200});
    const std::vector<RenderVertex> plain = text.GetMesh().Vertices();
    const Color green{0, 1, 0, 1};
    const ColorSpan spans[] = {{0, 4, Color::Clear()}, {3, 2, green}};
    text.SetColorSpans(spans);
    EXPECT_EQ(text.ShownText(), "there you");
    const auto expected = [&](int c) {
        return c < 3 ? Color::Clear() : c < 5 ? green : c < 8 ? Color{1, 0, 0, 1} : Color::Black();
    };
    const auto check = [&](const char* when) {
        const UiMesh& mesh = text.GetMesh();
        const std::vector<GlyphQuad>& quads = text.Layout().quads;
        ASSERT_EQ(mesh.QuadCount(), quads.size());
        for (size_t q = 0; q < quads.size(); ++q) {
            EXPECT_EQ(mesh.Vertices()[6 * q].color, expected(quads[q].charIndex))
                << when << ", character " << quads[q].charIndex;
        }
    };
    check("painted");
    const std::vector<RenderVertex> painted = text.GetMesh().Vertices();
    ASSERT_EQ(painted.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(painted[i].position, plain[i].position) << "vertex " << i;
    }

    text.GetNode().SetSizeDelta({90, 200});
    scene.Layout();
    check("in a narrower box");
    EXPECT_GT(text.Layout().LineCount(), 1);

    text.SetText(text.GetText());
    EXPECT_TRUE(text.ColorSpans().empty());
    EXPECT_EQ(text.ShownText(), "Hi there you");
    EXPECT_EQ(text.GetMesh().Vertices().front().color, Color::Black());
}

TEST_F(TextTest, EmphasisRecoloursOnlyVisibleCharactersAndGoesWithADifferentText) {
    // "Hi there you": the reveal has shown "Hi " and half of "there"; narration speaks "there".
    Text& text = MakeText("Hi there you", {400, 200});
    const Color half{0, 0, 0, 0.5f};
    const ColorSpan reveal[] = {{3, 6, half}, {9, 3, Color::Clear()}};
    text.SetColorSpans(reveal);
    const Color blue{0, 0, 1, 1};
    text.SetEmphasis(ColorSpan{3, 9, blue});  // reaches into the hidden "you"
    const auto expected = [&](int c) {
        return c < 3 ? Color::Black() : c < 9 ? Color{0, 0, 1, 0.5f} : Color::Clear();
    };
    const UiMesh& mesh = text.GetMesh();
    const std::vector<GlyphQuad>& quads = text.Layout().quads;
    for (size_t q = 0; q < quads.size(); ++q) {
        EXPECT_EQ(mesh.Vertices()[6 * q].color, expected(quads[q].charIndex))
            << "character " << quads[q].charIndex;
    }
    // The reveal goes on (new spans): the emphasis stays; the same text again keeps it too.
    text.SetColorSpans({});
    text.SetText("Hi there you");
    ASSERT_TRUE(text.Emphasis());
    text.SetText("Another text");
    EXPECT_FALSE(text.Emphasis());
}

TEST_F(TextTest, EveryVisibleCharacterGetsOneTexturedQuad) {
    const std::string polish = "Zażółć gęślą jaźń";
    const std::string spanish = "¿Señor? ¡Sí!";
    Text& text = MakeText(polish + "\n" + spanish, {1000, 300});
    const UiMesh& mesh = text.GetMesh();
    const int visible = 15 + 11;  // letters and marks, spaces excluded
    EXPECT_EQ(mesh.QuadCount(), static_cast<size_t>(visible));
    EXPECT_EQ(mesh.Vertices().size(), mesh.QuadCount() * 6);
    for (size_t q = 0; q < mesh.QuadCount(); ++q) {
        const RenderVertex& bottomLeft = mesh.Vertices()[q * 6];
        const RenderVertex& topRight = mesh.Vertices()[q * 6 + 2];
        EXPECT_GT(topRight.position.x, bottomLeft.position.x) << "quad " << q;
        EXPECT_GT(topRight.position.y, bottomLeft.position.y) << "quad " << q;
        EXPECT_NE(topRight.uv, bottomLeft.uv) << "quad " << q << " has no picture";
    }
}

TEST_F(TextTest, GlyphsKeepTheirCanvasSizeOnAScaledCanvas) {
    Text& text = MakeText("Hello", {400, 200}, 40);
    const float height = BoundsOf(text.GetMesh()).height;
    // The same text on a canvas drawn at half scale keeps its size in canvas units.
    scene.canvasNode->AddComponent<CanvasScaler>().SetReferenceResolution({3840, 2160});
    scene.Layout();
    text.SetVerticesDirty();
    EXPECT_NEAR(BoundsOf(text.GetMesh()).height, height, 2.0f);
    EXPECT_NEAR(text.UnitsPerPixel(), 2.0f, 1e-5f);
}

// The tallest glyph quad of the current layout, in layout (atlas) pixels.
float TallestGlyph(const Text& text) {
    float tallest = 0.0f;
    for (const GlyphQuad& quad : text.Layout().quads) {
        tallest = std::max(tallest, quad.corners[3].y - quad.corners[0].y);
    }
    return tallest;
}

TEST_F(TextTest, AZoomedTextIsLaidOutAtItsDrawnSizeWithItsAuthoredBreaks) {
    // A card window zoomed on a canvas drawn at 0.75 (a 1440-pixel-high screen's 1080 units at
    // 1.33 would do the same): the glyphs are rasterised at the size they are drawn at, so each
    // quad is drawn one device pixel per atlas pixel, and the lines break where they do unzoomed.
    scene.canvasNode->AddComponent<CanvasScaler>().SetReferenceResolution({2560, 1440});
    scene.Layout();
    Node& card = testing::UiTestScene::Box(*scene.canvasNode, "card", 100, 100, 800, 600);
    // A box that just holds its first line: rounding at another pixel size would break it.
    const float width = WidthOf("Name the feeling first, then") + 0.5f;
    Node& node = testing::UiTestScene::Box(card, "text", 0, 0, width, 400);
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(32);
    text.SetText("Name the feeling first, then wait a moment before you answer the question.");
    text.GetMesh();
    const std::vector<std::string> authored = LinesOf(text);
    const float authoredGlyph = TallestGlyph(text);
    ASSERT_GE(authored.size(), 3u);

    for (const float zoom : {1.7f, 0.6f, 1.3f, 2.9f}) {
        SCOPED_TRACE(zoom);
        card.SetLocalScale({zoom, zoom, 1.0f});
        NextFrame();
        text.GetMesh();  // the zoom is new: still the old layout, stretched
        NextFrame();
        text.GetMesh();  // held for a frame: laid out again
        const float drawnScale = 0.75f * zoom;
        EXPECT_NEAR(text.UnitsPerPixel(), 1.0f / drawnScale, 1e-4f);
        EXPECT_NEAR(TallestGlyph(text), authoredGlyph * zoom, 2.0f);
        EXPECT_EQ(LinesOf(text), authored);
        EXPECT_FALSE(text.LayoutIsCut());
    }
}

TEST_F(TextTest, AZoomStillMovingKeepsItsLayoutUntilItHolds) {
    Node& card = testing::UiTestScene::Box(*scene.canvasNode, "card", 100, 100, 800, 600);
    Node& node = testing::UiTestScene::Box(card, "text", 0, 0, 400, 200);
    Text& text = node.AddComponent<Text>();
    text.SetFontSize(32);
    text.SetText("Hello");
    text.GetMesh();
    const float unzoomed = TallestGlyph(text);
    for (const float zoom : {0.1f, 0.5f, 1.2f, 1.6f}) {
        card.SetLocalScale({zoom, zoom, 1.0f});
        NextFrame();
        text.GetMesh();
        text.SetColor(Color{0.1f * zoom, 0.0f, 0.0f, 1.0f});  // a new mesh meanwhile
        text.GetMesh();
        EXPECT_EQ(TallestGlyph(text), unzoomed) << zoom;
    }
    NextFrame();
    text.GetMesh();
    EXPECT_NEAR(TallestGlyph(text), unzoomed * 1.6f, 2.0f);
}

TEST_F(TextTest, PreferredHeightFollowsTheWidth) {
    Text& text = MakeText("alpha beta gamma", {WidthOf("alpha beta gamma") + 2, 10});
    const float oneLine = text.LayoutPreferredSize(LayoutAxis::Vertical);
    text.GetNode().SetSizeDelta({WidthOf("alpha") + 2, 10});
    const float threeLines = text.LayoutPreferredSize(LayoutAxis::Vertical);
    EXPECT_GT(threeLines, 2.5f * oneLine);
    EXPECT_NEAR(text.LayoutPreferredSize(LayoutAxis::Horizontal), WidthOf("alpha beta gamma"),
                0.01f);
}

// A subclass that rewrites the glyph vertices, as a curved text does.
struct RaisedText : Text {
    void OnPopulateMesh(UiMesh& mesh) override {
        Text::OnPopulateMesh(mesh);
        for (RenderVertex& v : mesh.Vertices()) {
            v.position.y += 100;
        }
    }
};

TEST_F(TextTest, ASubclassCanRewriteTheMesh) {
    Text& plain = MakeText("Bend", {400, 200});
    Node& node = testing::UiTestScene::Box(*scene.canvasNode, "raised", 100, 100, 400, 200);
    RaisedText& raised = node.AddComponent<RaisedText>();
    raised.SetFontSize(32);
    raised.SetText("Bend");
    const auto& a = plain.GetMesh().Vertices();
    const auto& b = raised.GetMesh().Vertices();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(b[i].position.y, a[i].position.y + 100);
    }
}

}  // namespace
}  // namespace engine
