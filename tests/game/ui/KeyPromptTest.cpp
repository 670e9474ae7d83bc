// The key prompt beside a control: hidden while the mouse or a finger is in use, naming the bound
// key after a key press and the bound pad button after a pad press, hidden again for an action with
// no button, and following a binding changed meanwhile.
#include "game/ui/KeyPrompt.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/InputBindings.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"

namespace Vendra::UI {
namespace {

using Device = engine::InputBindings::Device;

class KeyPromptTest : public ::testing::Test {
protected:
    KeyPromptTest() {
        auto root = std::make_unique<engine::Node>("Main");
        m_game = &root->CreateChild("Game").AddComponent<Game>();
        engine::Node& settings = root->CreateChild("Settings");
        m_settings = &AddPrompt(settings, "Settings");
        engine::Node& next = root->CreateChild("Next");
        m_next = &AddPrompt(next, "NextView");
        m_world.AddRoot(std::move(root));
        Frame();
    }

    KeyPrompt& AddPrompt(engine::Node& control, const char* action) {
        engine::Node& chip = control.CreateChild("Chip");
        auto& text = chip.AddComponent<engine::Text>();
        auto& prompt = control.AddComponent<KeyPrompt>();
        prompt.Configure(action, chip, text);
        return prompt;
    }

    void Frame() { m_world.RunFrame(1.0f / 60.0f); }
    static bool Shown(const KeyPrompt& prompt) { return prompt.GetNode().Child(0)->ActiveSelf(); }
    static std::string TextOf(const KeyPrompt& prompt) {
        return prompt.GetNode().Child(0)->GetComponent<engine::Text>()->GetText();
    }

    engine::World m_world;
    Game* m_game = nullptr;
    KeyPrompt* m_settings = nullptr;
    KeyPrompt* m_next = nullptr;
};

TEST_F(KeyPromptTest, ShowsTheBindingOfTheInputInUseAndHidesForThePointer) {
    EXPECT_FALSE(Shown(*m_settings));

    m_game->Bindings().NoteUsed(Device::Keyboard);
    Frame();
    EXPECT_TRUE(Shown(*m_settings));
    EXPECT_EQ(TextOf(*m_settings), "S");
    EXPECT_EQ(TextOf(*m_next), "N");

    m_game->Bindings().NoteUsed(Device::Pad);
    Frame();
    EXPECT_EQ(TextOf(*m_settings), "Start");
    EXPECT_FALSE(Shown(*m_next));  // no pad button asks for the next view by default

    m_game->Bindings().BindButton(engine::GameAction::NextView, SDL_CONTROLLER_BUTTON_Y);
    Frame();
    EXPECT_TRUE(Shown(*m_next));
    EXPECT_EQ(TextOf(*m_next), "Y");

    m_game->Bindings().NoteUsed(Device::Pointer);
    Frame();
    EXPECT_FALSE(Shown(*m_settings));
    EXPECT_FALSE(Shown(*m_next));
}

}  // namespace
}  // namespace Vendra::UI
