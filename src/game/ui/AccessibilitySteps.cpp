#include "game/ui/AccessibilitySteps.h"

#include <cstdio>

namespace Vendra::UI {
namespace {

using O = EAccessibilityOption;

// Where a value sits in its steps' order: "instant" comes after every speed.
int Rank(O option, int value) {
    if (option == O::TextSpeed && value == AccessibilityValues::kInstant) {
        return 1 << 30;
    }
    return value;
}

std::string WithNumber(const std::string& format, const std::string& number) {
    std::string text = format;
    if (const size_t at = text.find("{n}"); at != std::string::npos) {
        text.replace(at, 3, number);
    } else {
        text = number;
    }
    return text;
}

// 150 hundredths as "1.5", with the language's decimal mark.
std::string Decimal(int hundredths, const std::string& mark) {
    const int whole = hundredths / 100;
    const int fraction = hundredths % 100;
    char digits[8];
    if (fraction == 0) {
        return std::to_string(whole);
    }
    if (fraction % 10 == 0) {
        std::snprintf(digits, sizeof digits, "%d", fraction / 10);
    } else {
        std::snprintf(digits, sizeof digits, "%02d", fraction);
    }
    return std::to_string(whole) + mark + digits;
}

}  // namespace

int AccessibilitySteps::Get(const AccessibilityValues& v, O option) {
    switch (option) {
        case O::TextScale:
            return v.textScale;
        case O::LineSpacing:
            return v.lineSpacing;
        case O::Font:
            return static_cast<int>(v.font);
        case O::HighContrast:
            return v.highContrast ? 1 : 0;
        case O::TextSpeed:
            return v.textSpeed;
        case O::AutoAdvance:
            return v.autoAdvance;
        case O::ReducedMotion:
            return v.reducedMotion ? 1 : 0;
        case O::Narration:
            return v.narration ? 1 : 0;
        case O::MasterVolume:
            return v.masterVolume;
        case O::MusicVolume:
            return v.musicVolume;
        case O::SoundVolume:
            return v.soundVolume;
        case O::VoiceVolume:
            return v.voiceVolume;
        case O::MonoAudio:
            return v.monoAudio ? 1 : 0;
    }
    return 0;
}

void AccessibilitySteps::Put(AccessibilityValues& v, O option, int value) {
    switch (option) {
        case O::TextScale:
            v.textScale = value;
            break;
        case O::LineSpacing:
            v.lineSpacing = value;
            break;
        case O::Font:
            v.font = value != 0 ? EReadingFont::Dyslexic : EReadingFont::Default;
            break;
        case O::HighContrast:
            v.highContrast = value != 0;
            break;
        case O::TextSpeed:
            v.textSpeed = value;
            break;
        case O::AutoAdvance:
            v.autoAdvance = value;
            break;
        case O::ReducedMotion:
            v.reducedMotion = value != 0;
            break;
        case O::Narration:
            v.narration = value != 0;
            break;
        case O::MasterVolume:
            v.masterVolume = value;
            break;
        case O::MusicVolume:
            v.musicVolume = value;
            break;
        case O::SoundVolume:
            v.soundVolume = value;
            break;
        case O::VoiceVolume:
            v.voiceVolume = value;
            break;
        case O::MonoAudio:
            v.monoAudio = value != 0;
            break;
    }
}

const std::vector<int>& AccessibilitySteps::Steps(O option) {
    static const std::vector<int> scale{100, 125, 150, 175, 200};
    static const std::vector<int> spacing{100, 125, 150};
    static const std::vector<int> onOff{0, 1};
    static const std::vector<int> speed{50,  75,  100, 150,
                                        200, 300, 400, AccessibilityValues::kInstant};
    static const std::vector<int> advance{0, 200, 300, 400, 600, 800};
    static const std::vector<int> volume{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    switch (option) {
        case O::TextScale:
            return scale;
        case O::LineSpacing:
            return spacing;
        case O::TextSpeed:
            return speed;
        case O::AutoAdvance:
            return advance;
        case O::MasterVolume:
        case O::MusicVolume:
        case O::SoundVolume:
        case O::VoiceVolume:
            return volume;
        default:
            return onOff;
    }
}

int AccessibilitySteps::Step(O option, int value, int direction) {
    const std::vector<int>& steps = Steps(option);
    const int rank = Rank(option, value);
    if (direction > 0) {
        for (int step : steps) {
            if (Rank(option, step) > rank) {
                return step;
            }
        }
    } else if (direction < 0) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (Rank(option, *it) < rank) {
                return *it;
            }
        }
    }
    return value;
}

EAccessibilityRole AccessibilitySteps::Role(O option) {
    switch (option) {
        case O::TextScale:
        case O::LineSpacing:
        case O::MasterVolume:
        case O::MusicVolume:
        case O::SoundVolume:
        case O::VoiceVolume:
            return EAccessibilityRole::Slider;
        case O::Font:
        case O::TextSpeed:
        case O::AutoAdvance:
            return EAccessibilityRole::Choice;
        default:
            return EAccessibilityRole::Switch;
    }
}

std::string AccessibilitySteps::NameKey(O option) {
    static const char* const names[] = {
        "TextScale",   "LineSpacing",   "Font",      "HighContrast", "TextSpeed",
        "AutoAdvance", "ReducedMotion", "Narration", "MasterVolume", "MusicVolume",
        "SoundVolume", "VoiceVolume",   "MonoAudio"};
    return std::string("A11y_") + names[static_cast<int>(option)];
}

std::string AccessibilitySteps::ValueText(O option, int value, Translate translate) {
    switch (option) {
        case O::Font:
            return translate(value != 0 ? "A11y_Font_Dyslexic" : "A11y_Font_Default");
        case O::TextSpeed:
            if (value == AccessibilityValues::kInstant) {
                return translate("A11y_Instant");
            }
            return WithNumber(translate("A11y_Times"),
                              Decimal(value, translate("A11y_DecimalMark")));
        case O::AutoAdvance:
            if (value == 0) {
                return translate("A11y_Off");
            }
            return WithNumber(translate("A11y_Seconds"),
                              Decimal(value / 10, translate("A11y_DecimalMark")));
        default:
            break;
    }
    if (Role(option) == EAccessibilityRole::Switch) {
        return translate(value != 0 ? "A11y_On" : "A11y_Off");
    }
    return WithNumber(translate("A11y_Percent"), std::to_string(value));
}

}  // namespace Vendra::UI
