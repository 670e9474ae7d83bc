#pragma once
// AccessibilitySteps: what each row of the accessibility page steps through, and how its value is
// shown and spoken. Each option has an ordered list of steps; the row's two arrows move to the next
// or previous step (a stored value between steps, which the store allows, moves to the nearest step
// on that side), and stop at the ends: no wrap-around, so a volume held at 100 never jumps to 0.
//
//   option                      | steps                              | shown as (English)
//   ----------------------------+------------------------------------+-------------------
//   TextScale                   | 100 125 150 175 200                | "150%"
//   LineSpacing                 | 100 125 150                        | "125%"
//   Font                        | default, dyslexic                  | "Standard"
//   HighContrast, ReducedMotion,| off, on                            | "On" / "Off"
//   Narration, MonoAudio        |                                    |
//   TextSpeed                   | 50 75 100 150 200 300 400 instant  | "x1.5" / "Instant"
//   AutoAdvance                 | off 200 300 400 600 800 ms/word    | "Off" / "0.4 s"
//   the four volumes            | 0 10 20 ... 100                    | "60%"
// The words come from the translation table (A11y_* keys); Role names what kind of control the
// row is, for the narrator ("slider", "switch", "choice").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/AccessibilityValues.h"

namespace Vendra::UI {

enum class EAccessibilityOption : int32_t {
    TextScale = 0,
    LineSpacing,
    Font,
    HighContrast,
    TextSpeed,
    AutoAdvance,
    ReducedMotion,
    Narration,
    MasterVolume,
    MusicVolume,
    SoundVolume,
    VoiceVolume,
    MonoAudio,
};

enum class EAccessibilityRole { Slider, Switch, Choice };

class AccessibilitySteps {
public:
    // Looks a word up in the current language (the translation table in the game, a map in tests).
    using Translate = std::function<std::string(const std::string& key)>;

    static int Get(const AccessibilityValues& values, EAccessibilityOption option);
    static void Put(AccessibilityValues& values, EAccessibilityOption option, int value);
    // The option's steps in order (TextSpeed's "instant" is AccessibilityValues::kInstant, last).
    static const std::vector<int>& Steps(EAccessibilityOption option);
    // The value one step on (+1) or back (-1) from `value`; `value` itself at an end.
    static int Step(EAccessibilityOption option, int value, int direction);

    static EAccessibilityRole Role(EAccessibilityOption option);
    // "A11y_TextScale": the key of the row's name.
    static std::string NameKey(EAccessibilityOption option);
    static std::string ValueText(EAccessibilityOption option, int value, Translate translate);
};

}  // namespace Vendra::UI
