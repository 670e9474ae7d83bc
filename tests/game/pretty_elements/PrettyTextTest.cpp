#include "game/scenes/pretty_elements/PrettyText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "game/core/Game.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/ui/AccessibilityOptions.h"

namespace {

using Vendra::UI::Scenes::PrettyElements::PrettyText;

std::vector<std::string> Values(const std::vector<PrettyText::PartText>& parts) {
    std::vector<std::string> values;
    for (const auto& part : parts) {
        values.push_back(part.Value);
    }
    return values;
}

struct SplitCase {
    std::string text;
    std::vector<std::string> parts;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, CutsIntoWordsWithTheirTrailingSpace) {
    const auto parts = PrettyText::SplitIntoParts(GetParam().text);
    EXPECT_EQ(Values(parts), GetParam().parts);

    // Joined, the parts are the text as shown: underscores as spaces, nothing lost or added.
    std::string joined;
    for (const auto& part : parts) {
        joined += part.Value;
    }
    std::string shown = GetParam().text;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    EXPECT_EQ(joined, shown);
}

INSTANTIATE_TEST_SUITE_P(Table, Split,
                         ::testing::Values(SplitCase{"", {}},
                                           SplitCase{"Hi there you", {"Hi ", "there ", "you"}},
                                           SplitCase{"  lead", {" ", " ", "lead"}},
                                           SplitCase{"a_b c", {"a b ", "c"}},
                                           SplitCase{"one   two", {"one ", " ", " ", "two"}},
                                           SplitCase{"end ", {"end "}}, SplitCase{"_", {" "}},
                                           SplitCase{"<color=#FF0000FF>red</color> x",
                                                     {"<color=#FF0000FF>red</color> ", "x"}},
                                           SplitCase{"zażółć gęślą", {"zażółć ", "gęślą"}}));

struct TimeCase {
    std::string part;
    float seconds;
};

class PartTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(PartTime, TakesTheLetterTimePerCharacterUpToOneSecond) {
    EXPECT_FLOAT_EQ(PrettyText::PartTime(PrettyText::PartText(GetParam().part), 0.02f),
                    GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, PartTime,
                         ::testing::Values(TimeCase{"Hello ", 0.12f}, TimeCase{"world", 0.10f},
                                           TimeCase{" ", 0.02f},
                                           TimeCase{"żółw", 0.08f},  // characters, not bytes
                                           TimeCase{std::string(50, 'x'), 1.0f},
                                           TimeCase{std::string(80, 'x'), 1.0f}));

struct TextElement {
    explicit TextElement(kq_test::PrettyTestWorld& world, const std::string& text) {
        engine::Node& node = world.Child("Text");
        node.SetSizeDelta({1000.0f, 100.0f});
        widget = &node.AddComponent<engine::Text>();
        widget->SetText(text);
        element = &node.AddComponent<PrettyText>();
    }
    // The alpha of each drawn glyph, in reading order.
    std::vector<float> Alphas() const {
        widget->GetMesh();
        std::vector<float> alphas;
        for (const engine::GlyphQuad& quad : widget->Layout().quads) {
            alphas.push_back(quad.color.a);
        }
        return alphas;
    }
    engine::Text* widget = nullptr;
    PrettyText* element = nullptr;
};

// Glyphs [first, end) of `alphas` are all strictly between 0 and 1, all 0 or all 1.
enum class Seen { Hidden, Fading, Whole };
bool All(const std::vector<float>& alphas, size_t first, size_t end, Seen seen) {
    if (end > alphas.size()) {
        return false;
    }
    for (size_t i = first; i < end; ++i) {
        const float a = alphas[i];
        const bool ok = seen == Seen::Hidden  ? a == 0.0f
                        : seen == Seen::Whole ? a == 1.0f
                                              : a > 0.0f && a < 1.0f;
        if (!ok) {
            return false;
        }
    }
    return true;
}

TEST(PrettyText, RevealMarkupShowsDonePartsRevealingPartAndHiddenRest) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "Hi there you");
    text.element->Init();
    EXPECT_EQ(text.element->RevealMarkup(1, {0.0f, 0.0f, 0.0f, 0.5f}),
              "Hi <color=#00000080>there </color><color=#00000000>you</color>");
    EXPECT_EQ(text.element->RevealMarkup(2, {0.0f, 0.0f, 0.0f, 1.0f}),
              "Hi there <color=#000000FF>you</color><color=#00000000></color>");
}

TEST(PrettyText, InitLaysOutTheWholeTextTransparent) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "Hi there");
    text.element->Init();
    EXPECT_EQ(text.widget->GetText(), "Hi there");
    EXPECT_EQ(text.widget->ShownText(), "");
    EXPECT_TRUE(All(text.Alphas(), 0, 7, Seen::Hidden));
}

// Hello with its space takes 0.12 s and world 0.10 s: the second word starts fading in once the
// first has landed, and the callback comes after 0.22 s in all.
TEST(PrettyText, RevealsPartAfterPartInTheirTimes) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "Hello world");
    text.element->Init();
    kq_test::CallCounter callback;
    text.element->Show(callback.Callback());

    world.Seconds(0.06);
    EXPECT_TRUE(All(text.Alphas(), 0, 5, Seen::Fading));
    EXPECT_TRUE(All(text.Alphas(), 5, 10, Seen::Hidden));
    EXPECT_EQ(text.widget->ShownText(), "Hello ");

    world.Seconds(0.09);  // 0.15 s
    EXPECT_TRUE(All(text.Alphas(), 0, 5, Seen::Whole));
    EXPECT_TRUE(All(text.Alphas(), 5, 10, Seen::Fading));

    world.Seconds(0.05);  // 0.20 s
    EXPECT_EQ(callback.calls, 0);
    EXPECT_TRUE(text.element->IsBusy());

    world.Seconds(0.03);  // 0.23 s
    EXPECT_EQ(callback.calls, 1);
    EXPECT_FALSE(text.element->IsBusy());
    EXPECT_EQ(text.widget->GetText(), "Hello world");
    EXPECT_TRUE(text.widget->ColorSpans().empty());
    EXPECT_TRUE(All(text.Alphas(), 0, 10, Seen::Whole));
}

// The player's text speed paces the reveal: "Hello world" takes 0.22 s at x1, twice as long at
// x0.5, a quarter at x4; instant shows it all at the first frame. Each case: not done a little
// before its time, done a little after.
TEST(PrettyText, TheTextSpeedPacesTheReveal) {
    struct Case {
        int speed;
        double seconds;
    };
    const Case cases[] = {{50, 0.44},
                          {100, 0.22},
                          {200, 0.11},
                          {400, 0.055},
                          {Vendra::UI::AccessibilityValues::kInstant, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        kq_test::PrettyTestWorld world;
        auto& game = world.Child("Game").AddComponent<Vendra::Game>();
        Vendra::UI::AccessibilityValues values;
        values.textSpeed = c.speed;
        game.Accessibility().Set(values);
        TextElement text(world, "Hello world");
        text.element->Init();
        kq_test::CallCounter callback;
        text.element->Show(callback.Callback());
        constexpr double kMargin = 0.02;
        if (c.seconds > kMargin) {
            world.Seconds(c.seconds - kMargin);
            EXPECT_EQ(callback.calls, 0);
            EXPECT_TRUE(text.element->IsBusy());
        }
        world.Seconds(c.seconds > kMargin ? 2 * kMargin : kq_test::PrettyTestWorld::kStep);
        EXPECT_EQ(callback.calls, 1);
        EXPECT_EQ(text.widget->ShownText(), "Hello world");
    }
}

TEST(PrettyText, LetterTimeSetInContentScalesTheReveal) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "abcd");
    text.element->SetOneLetterTime(0.1f);
    text.element->Init();
    kq_test::CallCounter callback;
    text.element->Show(callback.Callback());
    world.Seconds(0.38);
    EXPECT_EQ(callback.calls, 0);
    world.Seconds(0.03);
    EXPECT_EQ(callback.calls, 1);
}

TEST(PrettyText, EmptyTextCompletesOnTheFirstUpdate) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "");
    text.element->Init();
    EXPECT_TRUE(text.element->ValidatedText().empty());
    kq_test::CallCounter callback;
    text.element->Show(callback.Callback());
    EXPECT_EQ(callback.calls, 0);
    world.Frames(1);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(text.widget->GetText(), "");
    world.Frames(5);
    EXPECT_EQ(callback.calls, 1);
}

TEST(PrettyText, UnderscoresShowAsSpacesInTheEnd) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "a_b c");
    text.element->Init();
    EXPECT_EQ(text.element->TextValue(), "a b c");
    text.element->Show([] {});
    world.Seconds(0.2);
    EXPECT_EQ(text.widget->GetText(), "a b c");
}

// The text is captured once; a second Init (TranslatedText refreshing) only hides it again.
TEST(PrettyText, SecondInitKeepsTheFirstCapturedText) {
    kq_test::PrettyTestWorld world;
    TextElement text(world, "first words");
    text.element->Init();
    text.widget->SetText("other");
    text.element->Init();
    EXPECT_EQ(text.element->TextValue(), "first words");
    EXPECT_EQ(text.widget->GetText(), "first words");
    EXPECT_EQ(text.widget->ShownText(), "");
}

// What the player sees: while the words appear, no glyph moves or changes size; only colours
// change. Every stage of the reveal lays out exactly like the finished text.
TEST(PrettyText, RevealNeverMovesAGlyph) {
    kq_test::PrettyTestWorld world;
    engine::Node& node = world.Child("Text");
    node.SetSizeDelta({300.0f, 200.0f});
    auto& widget = node.AddComponent<engine::Text>();
    widget.SetFontSize(24);
    widget.SetText("Once upon a time a very small dragon learnt to read");
    auto& element = node.AddComponent<PrettyText>();
    element.Init();

    const auto positions = [&] {
        std::vector<engine::Vector2> out;
        for (const auto& vertex : widget.GetMesh().Vertices()) {
            out.push_back(vertex.position);
        }
        return out;
    };
    const auto hiddenLayout = positions();
    ASSERT_FALSE(hiddenLayout.empty());
    ASSERT_GT(widget.Layout().LineCount(), 1);  // the text wraps, so a rewrap would show

    element.Show([] {});
    for (int frame = 0; frame < 150 && element.IsBusy(); frame += 7) {
        world.Frames(7);
        ASSERT_EQ(positions(), hiddenLayout) << "at " << widget.ShownText();
    }
    ASSERT_FALSE(element.IsBusy());
    EXPECT_EQ(positions(), hiddenLayout);
}

// The colour spans show, pixel for pixel, what the markup form of the same moment showed when the
// reveal laid it out every frame: a wrapping Polish and Spanish text on a white screen, at reveal
// points from nothing shown to the last word landing.
TEST(PrettyText, RevealSpansDrawWhatTheMarkupDrew) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 360;
    engine::Canvas::SetScreenSize({kWidth, kHeight});
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(renderer, nullptr);
    engine::testing::UiTestScene scene;
    engine::Node& node = scene.Box(*scene.canvasNode, "Narration", 20, 20, 600, 320);
    auto& widget = node.AddComponent<engine::Text>();
    widget.SetFontSize(30);
    widget.SetText(
        "Zażółć gęślą jaźń, ¿qué pasó con el niño? Tomek_płacze, mamá espera w kolejce.");
    auto& element = node.AddComponent<PrettyText>();
    element.Init();
    const size_t parts = element.ValidatedText().size();

    engine::CanvasRenderer pass;
    const auto draw = [&] {
        scene.Layout();
        renderer->BeginFrame(engine::Color::White());
        pass.Draw(scene.world, *renderer);
        renderer->EndFrame();
        return renderer->ReadPixels({0, 0, kWidth, kHeight});
    };
    struct Point {
        size_t part;
        float alpha;
    };
    const Point points[] = {{0, 0.0f}, {0, 0.3f}, {1, 0.5f}, {4, 1.0f}, {parts - 1, 0.77f}};
    const engine::ImageData blank =
        engine::testing_support::SolidImage(kWidth, kHeight, engine::testing_support::kWhite);
    for (const Point& p : points) {
        const engine::Color color{0.0f, 0.0f, 0.0f, p.alpha};
        widget.SetText(element.RevealMarkup(p.part, color));
        const engine::ImageData markup = draw();
        ASSERT_GT(widget.Layout().LineCount(), 1) << "the text should wrap";
        widget.SetText(element.TextValue());
        widget.SetColorSpans(element.RevealSpans(p.part, p.alpha));
        const engine::ImageData spans = draw();
        EXPECT_EQ(engine::testing_support::MaxDifference(markup, spans), 0)
            << "part " << p.part << " at alpha " << p.alpha;
        EXPECT_EQ(engine::testing_support::MaxDifference(spans, blank) > 0,
                  p.part > 0 || p.alpha > 0)
            << "part " << p.part << " at alpha " << p.alpha;
    }
    engine::Canvas::SetScreenSize({1920, 1080});
}

// A word fades in from transparent in its own colour, the widget's or its markup's: on a white
// screen, at every frame of the reveal from the first on, each pixel lies between the white and
// that colour, never darker (a reveal through black showed a dark word before its colour came).
TEST(PrettyText, RevealedWordsAreNeverDarkerThanTheirColour) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 120;
    struct Case {
        const char* text;
        engine::Color widgetColor;
        engine::Rgba8 shown;  // the colour every glyph settles at
    };
    const Case cases[] = {
        {"Wave goodbye", {0.247f, 0.561f, 0.541f, 1.0f}, {63, 143, 138, 255}},
        {"<color=#C8553DFF>Wave goodbye</color>", engine::Color::Black(), {200, 85, 61, 255}},
    };
    for (const Case& c : cases) {
        engine::Canvas::SetScreenSize({kWidth, kHeight});
        std::unique_ptr<engine::Renderer> renderer =
            engine::Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        engine::testing::UiTestScene scene;
        engine::FixedStepDriver driver{scene.world, 1.0f / 64.0f};
        engine::Node& node = scene.Box(*scene.canvasNode, "Narration", 10, 10, 460, 100);
        auto& widget = node.AddComponent<engine::Text>();
        widget.SetFontSize(48);
        widget.SetColor(c.widgetColor);
        widget.SetText(c.text);
        auto& element = node.AddComponent<PrettyText>();
        element.Init();
        element.Show([] {});
        engine::CanvasRenderer pass;
        int inked = 0;
        for (int frame = 0; frame < 120 && element.IsBusy(); ++frame) {
            driver.RunFrames(1);
            scene.Layout();
            renderer->BeginFrame(engine::Color::White());
            pass.Draw(scene.world, *renderer);
            renderer->EndFrame();
            const engine::ImageData image = renderer->ReadPixels({0, 0, kWidth, kHeight});
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const engine::Rgba8 p = image.Pixel(x, y);
                    inked += p.r < 250 ? 1 : 0;
                    ASSERT_TRUE(p.r + 2 >= c.shown.r && p.g + 2 >= c.shown.g &&
                                p.b + 2 >= c.shown.b)
                        << c.text << ": frame " << frame << " at (" << x << ", " << y << ") shows "
                        << p << ", darker than " << c.shown;
                }
            }
        }
        EXPECT_FALSE(element.IsBusy()) << c.text;
        EXPECT_GT(inked, 0) << c.text << ": nothing was drawn";
    }
    engine::Canvas::SetScreenSize({1920, 1080});
}

}  // namespace
