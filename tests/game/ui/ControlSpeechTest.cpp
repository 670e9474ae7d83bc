// ControlSpeech: the words a focused control is announced with - where its name comes from (a
// spoken name, its label, the label beside it, its node's name), its role and a slider's value.
#include "game/ui/ControlSpeech.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/SpokenName.h"

namespace Vendra::UI {
namespace {

class ControlSpeechTest : public ::testing::Test {
protected:
    ControlSpeechTest() { m_root = &m_world.AddRoot(std::make_unique<engine::Node>("Panel")); }

    engine::Text& Label(engine::Node& parent, const char* name, const char* text) {
        engine::Text& label = parent.CreateChild(name).AddComponent<engine::Text>();
        label.SetText(text);
        return label;
    }

    engine::World m_world;
    engine::Node* m_root = nullptr;
};

TEST_F(ControlSpeechTest, ASliderInARowIsNamedByTheRowsLabelAndSaysItsValue) {
    engine::Node& row = m_root->CreateChild("MusicVolume");
    Label(row, "Label", "Music volume");
    engine::Node& other = row.CreateChild("Mute");
    other.AddComponent<engine::Button>();
    Label(other, "Label", "Mute");  // another control's label is not this one's name
    engine::Slider& slider = row.CreateChild("Slider").AddComponent<engine::Slider>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(100.0f);
    slider.SetValue(60.0f);
    EXPECT_EQ(ControlSpeech::Describe(slider, nullptr), "Music volume, slider, 60 per cent");
}

TEST_F(ControlSpeechTest, AButtonIsNamedBySpokenNameThenLabelThenNodeName) {
    engine::Node& labelled = m_root->CreateChild("Play");
    engine::Button& play = labelled.AddComponent<engine::Button>();
    Label(labelled, "Label", "Let's <color=#FF0000FF>play</color>");
    EXPECT_EQ(ControlSpeech::Describe(play, nullptr), "Let's play, button");

    engine::Node& icon = m_root->CreateChild("SettingsButton");
    engine::Button& settings = icon.AddComponent<engine::Button>();
    EXPECT_EQ(ControlSpeech::Describe(settings, nullptr), "Settings Button, button");
    icon.AddComponent<SpokenName>().SetKey("Settings_Title");
    // Without a translation table the key itself is what can be said.
    EXPECT_EQ(ControlSpeech::Describe(settings, nullptr), "Settings_Title, button");
}

TEST(ControlSpeechWordsTest, NodeNamesSplitIntoWords) {
    const struct {
        const char* name;
        const char* words;
    } cases[] = {{"SettingsButton", "Settings Button"},
                 {"reset_progress", "reset progress"},
                 {"OK", "OK"},
                 {"Next-Scene", "Next Scene"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ControlSpeech::WordsOfName(c.name), c.words);
    }
}

}  // namespace
}  // namespace Vendra::UI
