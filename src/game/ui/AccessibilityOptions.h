#pragma once
// AccessibilityOptions: the one owner of the player's accessibility options. It reads them from the
// preferences store when made, writes each one back the moment it is set, and fires Changed after
// every change; text, audio, motion, narration and the state line read it, and nothing else keeps a
// copy. Game owns one for the run (Game::Accessibility()); the accessibility page sets it.
//
// Stored as text, like the mute keys (the key names are the option names):
//   key           | text                                  | default
//   --------------+---------------------------------------+----------
//   TextScale     | "100".."200"                          | "100"
//   LineSpacing   | "100".."150"                          | "100"
//   Font          | "default" | "dyslexic"                | "default"
//   HighContrast  | "true" | "false"                      | "false"
//   TextSpeed     | "50".."400" or "instant"              | "100"
//   AutoAdvance   | "0" (off) or 100..2000 ms per word    | "0"
//   ReducedMotion, Narration, MonoAudio | "true" | "false" | "false"
//   MasterVolume, MusicVolume, SoundVolume, VoiceVolume | "0".."100" | "100"
// Reading: only the exact "true" is true; a number out of its range is brought into it; text that
// is no number, or a missing key, reads as the default. Nothing read is written back, so a store
// from a newer game keeps its values.
//
// Apply pushes the values into the engine (reading comfort, audio gains and mono, reduced motion);
// the options call it after every change, and Game calls it once at start.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/ui/AccessibilityValues.h"

namespace engine {
class AudioBackend;
class Prefs;
class World;
}  // namespace engine

namespace Vendra::UI {

class AccessibilityOptions {
public:
    // `prefs` may be null (no store): the options then live for the run only.
    explicit AccessibilityOptions(engine::Prefs* prefs);

    const AccessibilityValues& Values() const { return m_values; }
    // Stores every value that differs from the current ones, applies and fires Changed once.
    void Set(const AccessibilityValues& values);
    // Back to every default (stored too).
    void Reset() { Set(AccessibilityValues{}); }

    // Fired after any change, with the new values in Values().
    engine::Event<>& Changed() { return m_changed; }

    // The engine world whose texts re-lay out on a change of reading comfort, and the sound
    // output the volumes and mono go to; either may be null.
    void SetWorld(engine::World* world) { m_world = world; }
    void SetAudio(engine::Ref<engine::AudioBackend> audio) { m_audio = std::move(audio); }
    void Apply();

    // The state line's "accessibility" object.
    nlohmann::ordered_json ToJson() const;

    // The stored texts, both ways (tests read them as tables).
    static AccessibilityValues Read(engine::Prefs& prefs);
    static int ReadPercent(std::string_view text, int low, int high, int fallback);
    static int ReadTextSpeed(std::string_view text);
    static int ReadAutoAdvance(std::string_view text);
    static std::string TextSpeedText(int speed);

private:
    void Write(const AccessibilityValues& before) const;

    engine::Prefs* m_prefs;
    engine::World* m_world = nullptr;
    engine::Ref<engine::AudioBackend> m_audio;
    AccessibilityValues m_values;
    engine::Event<> m_changed;
};

}  // namespace Vendra::UI
