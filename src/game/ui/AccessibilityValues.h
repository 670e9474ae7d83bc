#pragma once
// AccessibilityValues: the player's accessibility options as plain values (what
// AccessibilityOptions reads from and writes to the preferences store). Every field at its default
// leaves the game exactly as it plays without the options.
namespace Vendra::UI {

enum class EReadingFont { Default = 0, Dyslexic = 1 };

struct AccessibilityValues {
    static constexpr int kInstant = 0;  // textSpeed: the whole text at once

    int textScale = 100;    // % of the size content gives, 100..200
    int lineSpacing = 100;  // %, 100..150
    EReadingFont font = EReadingFont::Default;
    bool highContrast = false;
    int textSpeed = 100;  // reveal speed in %, 50..400, or kInstant
    int autoAdvance = 0;  // ms per word before the next view comes by itself; 0 = off
    bool reducedMotion = false;
    bool narration = false;
    int masterVolume = 100;  // 0..100 each
    int musicVolume = 100;
    int soundVolume = 100;
    int voiceVolume = 100;
    bool monoAudio = false;

    bool operator==(const AccessibilityValues&) const = default;
};

}  // namespace Vendra::UI
