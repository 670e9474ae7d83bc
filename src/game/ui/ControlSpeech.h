#pragma once
// ControlSpeech: what the narrator says when the focus lands on a control - its name, its role and,
// for a slider, its value: "Music volume, slider, 60 per cent". The narrator calls it on every
// focus move.
//
// A control on a row of the accessibility page says what its row says (the option's name, its
// role - slider, switch or choice - and its value). Any other control's name, first that applies:
//   1. a SpokenName on the control's node (a translation key, for controls drawn as an icon)
//   2. the control's own visible text (a button's label)
//   3. the texts beside it in its parent (a slider's row label), without other controls' texts
//   4. the node's name, its words split apart ("SettingsButton" -> "Settings Button")
// The role is the slider's or the button's; the words come from the translation table
// (Speech_Button, Speech_Slider, Speech_Percent[n]) in the language on show.
#include <string>

namespace engine {
class Selectable;
}

namespace Vendra::Translations {
class I18n;
}

namespace Vendra::UI {

class ControlSpeech {
public:
    ControlSpeech() = delete;

    static std::string Describe(engine::Selectable& control, const Translations::I18n* i18n);
    static std::string Name(engine::Selectable& control, const Translations::I18n* i18n);
    // "60 per cent" for a slider at 60 % of its range, an accessibility row's value, "" for a
    // control without a value.
    static std::string Value(engine::Selectable& control, const Translations::I18n* i18n);
    // "SettingsButton" -> "Settings Button"; "_" and "-" read as spaces.
    static std::string WordsOfName(const std::string& name);
};

}  // namespace Vendra::UI
