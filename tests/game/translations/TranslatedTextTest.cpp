// A translated text widget: what it shows before and after the table arrives, the cross-fade on a
// language change, the preview of the settings panel, and the texts it leaves alone.
#include "game/translations/TranslatedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TranslationsWorld.h"
#include "engine/ui/Text.h"
#include "game/scenes/pretty_elements/PrettyText.h"

namespace Vendra::Translations {
namespace {

using testing::kEnglish;
using testing::kPolish;
using testing::kSpanish;
using testing::kUkrainian;
using testing::TranslationsWorld;

// A label node: a text widget showing `authored`, translated by `key`.
std::unique_ptr<engine::Node> Label(const std::string& key, const std::string& authored) {
    auto node = std::make_unique<engine::Node>("Label");
    node->AddComponent<engine::Text>().SetText(authored);
    node->AddComponent<TranslatedText>().TranslationKey = key;
    return node;
}

float Alpha(const engine::Text& text) {
    return text.GetColor().a;
}

// A world whose start-up load (English) is done.
class TranslatedTextTest : public ::testing::Test {
protected:
    TranslatedTextTest() { m_world.FinishLoads(); }

    // Adds a label to the running world and returns its widget.
    engine::Text& AddLabel(const std::string& key, const std::string& authored = "authored") {
        return *m_world.World().AddRoot(Label(key, authored)).GetComponent<engine::Text>();
    }
    // Starts a load in `language` and runs up to the frame in which its table arrives.
    void ChangeLanguage(int language) {
        const int before = m_world.LanguageChanges();
        m_world.Store().SetCurrentLanguage(language);
        for (int i = 0; i < 10 && m_world.LanguageChanges() == before; ++i) {
            m_world.RunFrames(1);
        }
        ASSERT_EQ(m_world.LanguageChanges(), before + 1);
    }
    TranslationsWorld m_world{TranslationsWorld::WithGame::Yes};
};

TEST(TranslatedTextStartUpTest, TheKeyShowsUntilTheTableArrivesThenTheTextFadesOverTwoSeconds) {
    TranslationsWorld world(TranslationsWorld::WithGame::Yes);
    world.Device().SetSystemLanguage(kPolish);
    engine::Text& text =
        *world.World().AddRoot(Label("Menu_Play", "authored")).GetComponent<engine::Text>();
    EXPECT_EQ(text.GetText(), "Menu_Play");

    // Game's first frame starts the load; run up to the frame in which the table arrives.
    for (int i = 0; i < 10 && world.LanguageChanges() == 0; ++i) {
        world.RunFrames(1);
    }
    ASSERT_EQ(world.LanguageChanges(), 1);
    EXPECT_EQ(text.GetText(), "Menu_Play") << "the text waits for the fade out";

    world.RunSeconds(0.5);
    EXPECT_GT(Alpha(text), 0.0f);
    EXPECT_LT(Alpha(text), 1.0f);
    world.RunSeconds(0.4);
    EXPECT_EQ(text.GetText(), "Menu_Play");

    world.RunSeconds(0.2);  // 1.1 s: the new text is in, fading back
    EXPECT_EQ(text.GetText(), "Graj");
    EXPECT_LT(Alpha(text), 0.5f);

    world.RunSeconds(1.0);  // 2.1 s
    EXPECT_EQ(text.GetText(), "Graj");
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
}

// Each case starts its own game, so this is no test of the fixture (whose Game would be the one
// every text listens to).
TEST(TranslatedTextStartUpTest, EmptyTranslationsLeaveTheTextAsItWas) {
    struct Case {
        const char* name;
        std::string key;
        int language;
        std::string shown;
    };
    const Case cases[] = {
        {"an empty key", "", kSpanish, "authored"},
        {"an empty cell", "Ukrainian_Empty", kUkrainian, "Ukrainian_Empty"},  // the key from start-up stays
        {"a full cell", "Ukrainian_Empty", kPolish, "Tylko polski"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationsWorld world(TranslationsWorld::WithGame::Yes);
        engine::Text& text =
            *world.World().AddRoot(Label(c.key, "authored")).GetComponent<engine::Text>();
        world.Prefs().SetInt("CurrentLanguage", c.language);
        world.FinishLoads();
        world.RunSeconds(2.5);
        EXPECT_EQ(text.GetText(), c.shown);
        EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
    }
}

TEST_F(TranslatedTextTest, ATextEnabledAfterAChangeShowsTheCurrentLanguageAtOnce) {
    ChangeLanguage(kSpanish);
    engine::Text& text = AddLabel("Menu_Back");
    EXPECT_EQ(text.GetText(), "Volver");
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);

    // A disabled text misses the change and catches up when enabled again.
    text.GetNode().SetActive(false);
    ChangeLanguage(kPolish);
    m_world.RunSeconds(2.5);
    EXPECT_EQ(text.GetText(), "Volver");
    text.GetNode().SetActive(true);
    EXPECT_EQ(text.GetText(), "Wstecz");
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
}

TEST_F(TranslatedTextTest, AChangeDuringAFadeEndsVisibleInTheLastLanguage) {
    engine::Text& text = AddLabel("Menu_Play");
    ChangeLanguage(kPolish);
    m_world.RunSeconds(1.3);  // fading back in with "Graj"
    ASSERT_EQ(text.GetText(), "Graj");
    ChangeLanguage(kSpanish);
    m_world.RunSeconds(0.5);
    EXPECT_EQ(text.GetText(), "Graj");
    m_world.RunSeconds(1.7);
    EXPECT_EQ(text.GetText(), "Jugar");
    EXPECT_FLOAT_EQ(Alpha(text), 1.0f);
}

TEST_F(TranslatedTextTest, LanguagePreviewShowsAnotherLanguageAtOnceAndChangesNothingElse) {
    engine::Node& panel = m_world.World().AddRoot(std::make_unique<engine::Node>("Panel"));
    panel.AddChild(Label("Menu_Play", ""));
    panel.AddChild(Label("Menu_Back", ""));
    m_world.Prefs().ClearWrites();
    const int changes = m_world.LanguageChanges();

    for (TranslatedText* text : panel.GetComponentsInChildren<TranslatedText>()) {
        text->LanguagePreview(kSpanish);
    }

    std::vector<std::string> shown;
    for (engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) {
        shown.push_back(text->GetText());
        EXPECT_FLOAT_EQ(Alpha(*text), 1.0f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Jugar", "Volver"}));
    EXPECT_EQ(m_world.Store().CurrentLanguage(), kEnglish);
    EXPECT_TRUE(m_world.Prefs().Writes().empty());
    m_world.RunFrames(5);
    EXPECT_EQ(m_world.LanguageChanges(), changes) << "a preview loads nothing";
}

TEST_F(TranslatedTextTest, AnAnimatedTextOnTheNodeStartsFromTheTranslation) {
    ChangeLanguage(kPolish);
    auto node = std::make_unique<engine::Node>("Speech");
    node->AddComponent<engine::Text>().SetText("authored");
    auto& pretty = node->AddComponent<UI::Scenes::PrettyElements::PrettyText>();
    node->AddComponent<TranslatedText>().TranslationKey = "Intro_Welcome";
    m_world.World().AddRoot(std::move(node));
    EXPECT_EQ(pretty.TextValue(), "Witaj\nw domu");
}

TEST_F(TranslatedTextTest, WithoutATextWidgetNothingBreaks) {
    auto node = std::make_unique<engine::Node>("Broken");
    node->AddComponent<TranslatedText>().TranslationKey = "Menu_Play";
    m_world.World().AddRoot(std::move(node));
    ChangeLanguage(kPolish);
    m_world.RunSeconds(2.5);
    EXPECT_TRUE(m_world.Log().Contains("has no Text on its node"));
}

}  // namespace
}  // namespace Vendra::Translations
