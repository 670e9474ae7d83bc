#include "game/ui/ControlSpeech.h"

#include <cctype>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/translations/I18n.h"
#include "game/ui/SpokenName.h"
#include "game/ui/UIAccessibilityRow.h"
#include "game/ui/UIControlsRow.h"

namespace Vendra::UI {
namespace {

std::string Translate(const Translations::I18n* i18n, const std::string& key,
                      const char* fallback) {
    if (!i18n) {
        return fallback;
    }
    std::string text = i18n->GetTranslation(key);
    return text.empty() || text == key ? fallback : text;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

// The shown texts under `node`, in order, leaving out the subtrees of other controls.
void CollectTexts(const engine::Node& node, const engine::Node* skip, std::string& out) {
    if (&node == skip || !node.ActiveInHierarchy()) {
        return;
    }
    if (skip && node.GetComponent<engine::Selectable>()) {
        return;  // another control's label is that control's name
    }
    if (const engine::Text* text = node.GetComponent<engine::Text>();
        text && text->IsActiveAndEnabled()) {
        const std::string shown = text->ShownText();
        if (!IsBlank(shown)) {
            out += out.empty() ? shown : " " + shown;
        }
    }
    for (const auto& child : node.Children()) {
        CollectTexts(*child, skip, out);
    }
}

}  // namespace

std::string ControlSpeech::WordsOfName(const std::string& name) {
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '_' || c == '-') {
            words += ' ';
            continue;
        }
        const bool startsWord = i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                                std::islower(static_cast<unsigned char>(name[i - 1]));
        if (startsWord) {
            words += ' ';
        }
        words += c;
    }
    return words;
}

std::string ControlSpeech::Name(engine::Selectable& control, const Translations::I18n* i18n) {
    engine::Node& node = control.GetNode();
    if (const SpokenName* spoken = node.GetComponent<SpokenName>();
        spoken && !spoken->Key().empty()) {
        return Translate(i18n, spoken->Key(), spoken->Key().c_str());
    }
    std::string own;
    for (const auto& child : node.Children()) {
        CollectTexts(*child, nullptr, own);
    }
    if (const engine::Text* text = node.GetComponent<engine::Text>()) {
        const std::string shown = text->ShownText();
        own = IsBlank(shown) ? own : shown;
    }
    if (!IsBlank(own)) {
        return own;
    }
    if (const engine::Node* parent = node.Parent()) {
        std::string beside;
        for (const auto& sibling : parent->Children()) {
            CollectTexts(*sibling, &node, beside);
        }
        if (!IsBlank(beside)) {
            return beside;
        }
    }
    return WordsOfName(node.GetName());
}

std::string ControlSpeech::Value(engine::Selectable& control, const Translations::I18n* i18n) {
    if (const UIAccessibilityRow* row = UIAccessibilityRow::RowOf(control.GetNode())) {
        return row->SpokenValue();
    }
    const auto* slider = dynamic_cast<const engine::Slider*>(&control);
    if (!slider) {
        return {};
    }
    const long percent = std::lround(slider->NormalizedValue() * 100.0f);
    if (!i18n) {
        return std::to_string(percent) + " per cent";
    }
    return i18n->GetPluralTranslation("Speech_Percent[n]", percent);
}

std::string ControlSpeech::Describe(engine::Selectable& control, const Translations::I18n* i18n) {
    if (const UIAccessibilityRow* row = UIAccessibilityRow::RowOf(control.GetNode())) {
        return row->SpokenName() + ", " + row->SpokenRole() + ", " + row->SpokenValue();
    }
    if (const UIControlsRow* row = UIControlsRow::RowOf(control.GetNode())) {
        return row->SpokenName() + ", " + Translate(i18n, "Speech_Button", "button") + ", " +
               row->SpokenValueOf(control.GetNode());
    }
    const bool slider = dynamic_cast<const engine::Slider*>(&control) != nullptr;
    std::string line = Name(control, i18n) + ", " +
                       (slider ? Translate(i18n, "Speech_Slider", "slider")
                               : Translate(i18n, "Speech_Button", "button"));
    const std::string value = Value(control, i18n);
    if (!value.empty()) {
        line += ", " + value;
    }
    return line;
}

}  // namespace Vendra::UI
