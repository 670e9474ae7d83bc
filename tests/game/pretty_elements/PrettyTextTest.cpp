#include "game/scenes/pretty_elements/PrettyText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/pretty_elements/PrettyTestWorld.h"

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
        widget = &node.AddComponent<engine::Text>();
        widget->SetText(text);
        element = &node.AddComponent<PrettyText>();
    }
    engine::Text* widget = nullptr;
    PrettyText* element = nullptr;
};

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
    EXPECT_EQ(text.widget->GetText(), "<color=#00000000>Hi there</color>");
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
    EXPECT_THAT(text.widget->GetText(),
                ::testing::MatchesRegex("<color=#000000[0-9A-F][0-9A-F]>Hello </color>"
                                        "<color=#00000000>world</color>"));
    EXPECT_NE(text.widget->GetText(),
              "<color=#00000000>Hello </color><color=#00000000>world</color>");

    world.Seconds(0.09);  // 0.15 s
    EXPECT_THAT(text.widget->GetText(),
                ::testing::MatchesRegex("Hello <color=#000000[0-9A-F][0-9A-F]>world</color>"
                                        "<color=#00000000></color>"));

    world.Seconds(0.05);  // 0.20 s
    EXPECT_EQ(callback.calls, 0);
    EXPECT_TRUE(text.element->IsBusy());

    world.Seconds(0.03);  // 0.23 s
    EXPECT_EQ(callback.calls, 1);
    EXPECT_FALSE(text.element->IsBusy());
    EXPECT_EQ(text.widget->GetText(), "Hello world");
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
    EXPECT_EQ(text.widget->GetText(), "<color=#00000000>first words</color>");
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
        ASSERT_EQ(positions(), hiddenLayout) << "at " << widget.GetText();
    }
    ASSERT_FALSE(element.IsBusy());
    EXPECT_EQ(positions(), hiddenLayout);
}

}  // namespace
