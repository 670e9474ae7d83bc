// CurvedText: where the glyph vertices land on the arc in both modes, the width it gives its
// rectangle every frame, and the cached circumference.
#include "game/plugins/custom_text/CurvedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace Vendra::Plugins::CustomText {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kR = 50.0f;  // the default radius in canvas units
constexpr float kC = 2.0f * kPi * kR;

TEST(CurvedTextBendTest, VerticesLandOnTheArcInBothModes) {
    struct Case {
        engine::Vector2 point;
        engine::Vector2 over;   // InverseCurve false
        engine::Vector2 under;  // InverseCurve true
    };
    const Case cases[] = {
        {{0.0f, 10.0f}, {0.0f, 10.0f}, {0.0f, 10.0f}},  // the centre line stays put
        {{0.0f, -4.0f}, {0.0f, -4.0f}, {0.0f, -4.0f}},
        {{78.54f, 0.0f}, {50.0f, -50.0f}, {50.0f, 50.0f}},     // a quarter of the way round
        {{-78.54f, 0.0f}, {-50.0f, -50.0f}, {-50.0f, 50.0f}},  // leftwards: counter-clockwise
        {{78.54f, 10.0f}, {60.0f, -50.0f}, {40.0f, 50.0f}},    // height: away from / to centre
        {{157.08f, 0.0f}, {0.0f, -100.0f}, {0.0f, 100.0f}},    // half way: the far side
        {{kC / 8.0f, 0.0f},
         {kR * std::sqrt(0.5f), kR * std::sqrt(0.5f) - kR},
         {kR * std::sqrt(0.5f), kR - kR * std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        const engine::Vector2 over = CurvedText::Bend(c.point, kR, kC, false);
        const engine::Vector2 under = CurvedText::Bend(c.point, kR, kC, true);
        EXPECT_NEAR(over.x, c.over.x, 1e-3f);
        EXPECT_NEAR(over.y, c.over.y, 1e-3f);
        EXPECT_NEAR(under.x, c.under.x, 1e-3f);
        EXPECT_NEAR(under.y, c.under.y, 1e-3f);
    }
}

class CurvedTextTest : public ::testing::Test {
protected:
    // A text rectangle centred on its pivot, horizontal anchors together.
    template <class T>
    T& Make(const std::string& content, float width = 300.0f, float height = 60.0f) {
        engine::Node& node = scene.canvasNode->CreateChild("text");
        node.SetAnchorMin({0.5f, 0.5f});
        node.SetAnchorMax({0.5f, 0.5f});
        node.SetPivot({0.5f, 0.5f});
        node.SetSizeDelta({width, height});
        T& text = node.AddComponent<T>();
        text.SetFontSize(20);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetText(content);
        return text;
    }
    // The glyph quads bent onto the arc, for the current text.
    static const std::vector<engine::RenderVertex>& Bent(CurvedText& text) {
        text.GetMesh();
        return text.BentVertices();
    }
    void RunFrame() {
        scene.world.RunFrame(1.0f / 60.0f);
        scene.Layout();
    }

    engine::ScopedLogCapture log;
    engine::testing::UiTestScene scene;
};

// The widget's own layout, then the bend: the same glyph quads as a plain text of the same
// settings, each vertex moved onto the arc with its colour and uv kept.
TEST_F(CurvedTextTest, BendsTheGlyphQuadsThePlainTextWidgetBuilds) {
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverse" : "normal");
        CurvedText& curved = Make<CurvedText>("Kin Quest");
        curved.InverseCurve = inverse;
        RunFrame();
        const float width = curved.GetNode().RectSize().x;
        engine::Text& plain = Make<engine::Text>("Kin Quest", width);
        RunFrame();

        const auto& bent = Bent(curved);
        const auto& straight = plain.GetMesh().Vertices();
        ASSERT_FALSE(straight.empty());
        ASSERT_EQ(bent.size(), straight.size());
        for (size_t i = 0; i < bent.size(); ++i) {
            const engine::Vector2 expected =
                CurvedText::Bend(straight[i].position, kR, kC, inverse);
            EXPECT_NEAR(bent[i].position.x, expected.x, 1e-3f) << i;
            EXPECT_NEAR(bent[i].position.y, expected.y, 1e-3f) << i;
            EXPECT_EQ(bent[i].uv.x, straight[i].uv.x);
            EXPECT_EQ(bent[i].uv.y, straight[i].uv.y);
            EXPECT_EQ(bent[i].color, straight[i].color);
        }
        scene.world.DestroyImmediate(curved.GetNode());
        scene.world.DestroyImmediate(plain.GetNode());
    }
}

TEST_F(CurvedTextTest, EveryFrameTheWidthBecomesTheArcItMayFill) {
    struct Case {
        const char* name;
        float radius, wrapAngle, scaleFactor;
        float width;
    };
    const Case cases[] = {
        {"defaults", 0.5f, 360.0f, 100.0f, 314.159f},
        {"half circle", 0.5f, 180.0f, 100.0f, 157.080f},
        {"larger radius", 2.0f, 90.0f, 100.0f, 314.159f},
        {"radius 0 is held at 0.001", 0.0f, 360.0f, 100.0f, 0.628f},
        {"negative scale is held at 0.001", 0.5f, 360.0f, -3.0f, 0.00314f},
        {"negative arc", 0.5f, -90.0f, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvedText& text = Make<CurvedText>("abc", 999.0f, 40.0f);
        text.Radius = c.radius;
        text.WrapAngle = c.wrapAngle;
        text.ScaleFactor = c.scaleFactor;
        RunFrame();
        EXPECT_NEAR(text.GetNode().RectSize().x, c.width, 1e-3f);
        EXPECT_FLOAT_EQ(text.GetNode().RectSize().y, 40.0f);
        EXPECT_GE(text.Radius, CurvedText::kMinimum);
        EXPECT_GE(text.ScaleFactor, CurvedText::kMinimum);
        scene.world.DestroyImmediate(text.GetNode());
    }
}

TEST_F(CurvedTextTest, CircumferenceFollowsRadiusAndScaleFactor) {
    CurvedText& text = Make<CurvedText>("abc");
    EXPECT_NEAR(text.Circumference(), kC, 1e-3f);
    text.Radius = 0.0f;
    RunFrame();  // corrected to the minimum, and the circumference recomputed for it
    EXPECT_FLOAT_EQ(text.Radius, CurvedText::kMinimum);
    EXPECT_NEAR(text.Circumference(), 2.0f * kPi * 0.001f * 100.0f, 1e-5f);
    text.ScaleFactor = 2000.0f;  // only the scale changes
    EXPECT_NEAR(text.Circumference(), 2.0f * kPi * 0.001f * 2000.0f, 1e-4f);
}

TEST_F(CurvedTextTest, ANewBendRebuildsTheMeshEvenAtTheSameWidth) {
    CurvedText& text = Make<CurvedText>("abc");
    text.WrapAngle = 180.0f;
    RunFrame();
    const float width = text.GetNode().RectSize().x;
    const engine::Vector2 corner = Bent(text).at(0).position;

    text.Radius = 1.0f;  // twice the radius over half the arc: the width stays
    text.WrapAngle = 90.0f;
    RunFrame();
    ASSERT_NEAR(text.GetNode().RectSize().x, width, 1e-3f);
    EXPECT_GT(std::abs(Bent(text).at(0).position.y - corner.y), 0.1f);

    const engine::Vector2 over = Bent(text).at(0).position;
    text.InverseCurve = true;
    RunFrame();
    EXPECT_GT(std::abs(Bent(text).at(0).position.y - over.y), 0.1f);
}

TEST_F(CurvedTextTest, ValuesThatAreNotNumbersGoBackToTheirDefaults) {
    CurvedText& text = Make<CurvedText>("abc");
    text.Radius = std::numeric_limits<float>::quiet_NaN();
    text.ScaleFactor = std::numeric_limits<float>::infinity();
    text.WrapAngle = std::numeric_limits<float>::quiet_NaN();
    RunFrame();
    EXPECT_FLOAT_EQ(text.Radius, CurvedText::kDefaultRadius);
    EXPECT_FLOAT_EQ(text.ScaleFactor, CurvedText::kDefaultScaleFactor);
    EXPECT_FLOAT_EQ(text.WrapAngle, CurvedText::kDefaultWrapAngle);
    EXPECT_NEAR(text.GetNode().RectSize().x, kC, 1e-3f);
    EXPECT_TRUE(log.Contains("not a number"));
    for (const auto& vertex : Bent(text)) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
}

TEST_F(CurvedTextTest, LongTextWrapsAtTheArc) {
    CurvedText& text =
        Make<CurvedText>("one two three four five six seven eight nine ten", 999.0f, 400.0f);
    text.WrapAngle = 90.0f;  // about 78.5 units of line
    RunFrame();
    text.GetMesh();
    EXPECT_GE(text.Layout().lines.size(), 4u);
}

// The title's glyphs, turned by the arc, keep smooth edges. A bold stem standing on the arc at
// about 20 degrees is a straight, slanted band: row by row, the middle of its ink must lie on one
// straight line, as it does when the glyph is sampled between its atlas pixels. Copied to the
// nearest atlas pixel instead, the edges step, and the rows' middles wander off the line.
TEST_F(CurvedTextTest, TurnedGlyphsKeepSmoothEdges) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 360;
    engine::Canvas::SetScreenSize({kWidth, kHeight});
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    CurvedText& text = Make<CurvedText>("      l", 999.0f, 200.0f);
    text.SetFontSize(120);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.Radius = 1.0f;
    text.ScaleFactor = 200.0f;
    text.WrapAngle = 180.0f;
    text.SetColor(engine::Color::Black());
    RunFrame();
    engine::CanvasRenderer pass;
    renderer->BeginFrame(engine::Color::White());
    pass.Draw(scene.world, *renderer);
    renderer->EndFrame();
    const engine::ImageData image = renderer->ReadPixels({0, 0, kWidth, kHeight});
    engine::Canvas::SetScreenSize({1920, 1080});

    // Each inked row's ink and the middle of it.
    std::vector<float> rows;
    std::vector<float> middles;
    for (int y = 0; y < kHeight; ++y) {
        double ink = 0.0;
        double moment = 0.0;
        for (int x = 0; x < kWidth; ++x) {
            const double darkness = 255 - image.Pixel(x, y).r;
            ink += darkness;
            moment += darkness * (x + 0.5);
        }
        if (ink > 255.0 * 4) {  // a row through the stem, not its rounded ends
            rows.push_back(static_cast<float>(y));
            middles.push_back(static_cast<float>(moment / ink));
        }
    }
    ASSERT_GT(rows.size(), 40u) << "the stem should be tall";
    // Only the middle of the stem: its ends are cut square, not slanted.
    const size_t first = rows.size() / 5;
    const size_t last = rows.size() - rows.size() / 5;
    double sy = 0, sx = 0, syy = 0, sxy = 0;
    const double n = static_cast<double>(last - first);
    for (size_t i = first; i < last; ++i) {
        sy += rows[i];
        sx += middles[i];
        syy += rows[i] * rows[i];
        sxy += rows[i] * middles[i];
    }
    const double slope = (n * sxy - sy * sx) / (n * syy - sy * sy);
    const double offset = (sx - slope * sy) / n;
    EXPECT_GT(std::fabs(slope), 0.2) << "the stem should be turned by the arc";
    double worst = 0.0;
    for (size_t i = first; i < last; ++i) {
        worst = std::max(worst, std::fabs(middles[i] - (offset + slope * rows[i])));
    }
    EXPECT_LT(worst, 0.2) << "the stem's edges step (worst row " << worst << " px off its line)";
}

TEST_F(CurvedTextTest, ContentSetsTheCurveAndTheTextFields) {
    const std::optional<engine::Template> file = engine::SceneFile::Parse(
        R"({"name": "Title", "components": [{"type": "CurvedText", "fields": {
              "Radius": 2.0, "WrapAngle": 45, "ScaleFactor": 50, "InverseCurve": true,
              "m_text": "Handling Emotions", "m_fontSize": 24}}]})",
        "title.json", engine::AssetResolver());
    ASSERT_TRUE(file.has_value()) << ::testing::PrintToString(log.Lines());
    engine::Node* node = file->Instantiate(scene.world, *scene.canvasNode);
    ASSERT_NE(node, nullptr);
    const CurvedText* text = node->GetComponent<CurvedText>();
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->Radius, 2.0f);
    EXPECT_FLOAT_EQ(text->WrapAngle, 45.0f);
    EXPECT_FLOAT_EQ(text->ScaleFactor, 50.0f);
    EXPECT_TRUE(text->InverseCurve);
    EXPECT_EQ(text->GetText(), "Handling Emotions");
    EXPECT_EQ(text->FontSize(), 24);
    RunFrame();
    EXPECT_NEAR(node->RectSize().x, 2.0f * kPi * 100.0f / 8.0f, 1e-3f);
}

}  // namespace
}  // namespace Vendra::Plugins::CustomText
