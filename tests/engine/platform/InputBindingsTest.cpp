// The keys and pad buttons of the game's actions: the default lookups (Shift+Tab beside Tab), a
// rebinding that takes the key off the action that had it and outlives a restart, a damaged store
// read as the defaults, and the reset.
#include "engine/platform/InputBindings.h"

#include <gtest/gtest.h>

#include "engine/platform/MemoryPrefs.h"

namespace engine {
namespace {

TEST(InputBindingsTest, DefaultKeysAndButtonsAskForTheirActions) {
    const InputBindings bindings;
    const struct {
        SDL_Keycode key;
        bool shift;
        std::optional<GameAction> action;
    } keys[] = {
        {SDLK_TAB, false, GameAction::FocusNext},  {SDLK_TAB, true, GameAction::FocusPrevious},
        {SDLK_RETURN, true, GameAction::Confirm},  // the key alone when the chord is not bound
        {SDLK_ESCAPE, false, GameAction::Back},    {SDLK_2, false, GameAction::Answer2},
        {SDLK_F11, false, GameAction::Fullscreen}, {SDLK_q, false, std::nullopt},
    };
    for (const auto& c : keys) {
        EXPECT_EQ(bindings.ActionForKey(c.key, c.shift), c.action) << SDL_GetKeyName(c.key);
    }
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_A), GameAction::Confirm);
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_B), GameAction::Back);
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_START), GameAction::Settings);
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), GameAction::Down);
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), std::nullopt);
    EXPECT_EQ(bindings.KeyLabel(GameAction::FocusPrevious), "Shift+Tab");
    EXPECT_EQ(bindings.ButtonLabel(GameAction::Settings), "start");
}

TEST(InputBindingsTest, ABindingTakesItsKeyFromTheOtherActionAndOutlivesARestart) {
    MemoryPrefs prefs;
    {
        InputBindings bindings(&prefs);
        bindings.BindKey(GameAction::Confirm, {SDLK_h});  // H was the history's
        bindings.BindButton(GameAction::Back, SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(bindings.ActionForKey(SDLK_h, false), GameAction::Confirm);
        EXPECT_EQ(bindings.ActionForKey(SDLK_RETURN, false), std::nullopt);
        EXPECT_TRUE(bindings.Keys(GameAction::History).empty());
        EXPECT_TRUE(bindings.Buttons(GameAction::Confirm).empty());
    }
    InputBindings again(&prefs);
    EXPECT_EQ(again.ActionForKey(SDLK_h, false), GameAction::Confirm);
    EXPECT_EQ(again.ActionForKey(SDLK_RETURN, false), std::nullopt);
    EXPECT_TRUE(again.Keys(GameAction::History).empty());
    EXPECT_EQ(again.ActionForButton(SDL_CONTROLLER_BUTTON_A), GameAction::Back);
    EXPECT_EQ(prefs.GetString(InputBindings::KeyPrefKey(GameAction::Confirm)),
              std::to_string(SDLK_h));

    again.Reset();
    EXPECT_EQ(again.ActionForKey(SDLK_RETURN, false), GameAction::Confirm);
    EXPECT_EQ(again.ActionForKey(SDLK_h, false), GameAction::History);
    EXPECT_FALSE(prefs.HasKey(InputBindings::KeyPrefKey(GameAction::Confirm)));
    EXPECT_EQ(InputBindings(&prefs).ActionForButton(SDL_CONTROLLER_BUTTON_A), GameAction::Confirm);
}

TEST(InputBindingsTest, StoredTextIsReadWhollyOrAsTheDefault) {
    MemoryPrefs prefs;
    prefs.SetString(InputBindings::KeyPrefKey(GameAction::Back), "shift+113");  // Shift+Q
    prefs.SetString(InputBindings::KeyPrefKey(GameAction::Confirm), "13,abc");
    prefs.SetString(InputBindings::KeyPrefKey(GameAction::History), "-5");
    prefs.SetString(InputBindings::PadPrefKey(GameAction::Settings), "a,nosuchbutton");
    prefs.SetString(InputBindings::PadPrefKey(GameAction::History), "");
    const InputBindings bindings(&prefs);
    EXPECT_EQ(bindings.ActionForKey(SDLK_q, true), GameAction::Back);
    EXPECT_EQ(bindings.ActionForKey(SDLK_ESCAPE, false), std::nullopt);
    EXPECT_EQ(bindings.Keys(GameAction::Confirm), InputBindings::DefaultKeys(GameAction::Confirm));
    EXPECT_EQ(bindings.Keys(GameAction::History), InputBindings::DefaultKeys(GameAction::History));
    EXPECT_EQ(bindings.Buttons(GameAction::Settings),
              InputBindings::DefaultButtons(GameAction::Settings));
    EXPECT_TRUE(bindings.Buttons(GameAction::History).empty());  // "" is no button, on purpose
}

TEST(InputBindingsTest, KeyNamesReadBackAsTheirChords) {
    for (const KeyChord chord : {KeyChord{SDLK_RETURN}, KeyChord{SDLK_TAB, true}, KeyChord{SDLK_h},
                                 KeyChord{SDLK_F11}, KeyChord{SDLK_KP_ENTER}}) {
        EXPECT_EQ(InputBindings::ChordFromName(InputBindings::KeyName(chord)), chord)
            << InputBindings::KeyName(chord);
    }
    EXPECT_EQ(InputBindings::ChordFromName("no such key"), std::nullopt);
    EXPECT_EQ(InputBindings::ChordFromName("shift+"), std::nullopt);
}

// The controls page's wait for the new key or button, row by row of the header's table.
TEST(InputBindingsTest, AWaitTakesTheNextPressWhateverTheTimeAndEscapeCallsItOff) {
    MemoryPrefs prefs;
    InputBindings bindings(&prefs);
    EXPECT_FALSE(bindings.OfferKey({SDLK_k}));  // no wait: the key acts as usual

    bindings.AwaitKey(GameAction::FocusPrevious);
    EXPECT_TRUE(bindings.OfferKey({SDLK_LSHIFT}));  // Shift on its way to a chord
    EXPECT_FALSE(bindings.OfferButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(bindings.OfferKey({SDLK_j, true}));
    EXPECT_FALSE(bindings.Waiting());
    EXPECT_EQ(bindings.ActionForKey(SDLK_j, true), GameAction::FocusPrevious);
    EXPECT_EQ(bindings.ActionForKey(SDLK_TAB, true), GameAction::FocusNext);  // Tab alone, then

    bindings.AwaitKey(GameAction::Back);
    EXPECT_TRUE(bindings.OfferKey({SDLK_ESCAPE}));
    EXPECT_FALSE(bindings.Waiting());
    EXPECT_EQ(bindings.ActionForKey(SDLK_ESCAPE, false), GameAction::Back);
    bindings.AwaitKey(GameAction::Back);
    EXPECT_TRUE(bindings.OfferButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_FALSE(bindings.Waiting());

    bindings.AwaitButton(GameAction::History);
    EXPECT_FALSE(bindings.OfferKey({SDLK_TAB}));  // keys still move the focus meanwhile
    EXPECT_TRUE(bindings.OfferButton(SDL_CONTROLLER_BUTTON_B));
    EXPECT_EQ(bindings.ActionForButton(SDL_CONTROLLER_BUTTON_B), GameAction::History);
    EXPECT_TRUE(bindings.Buttons(GameAction::Back).empty());
    EXPECT_EQ(InputBindings(&prefs).ActionForButton(SDL_CONTROLLER_BUTTON_B), GameAction::History);
}

}  // namespace
}  // namespace engine
