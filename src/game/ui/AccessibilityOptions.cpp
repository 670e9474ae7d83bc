#include "game/ui/AccessibilityOptions.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Motion.h"
#include "engine/ui/TextComfort.h"
#include "game/ui/HighContrastBox.h"

namespace Vendra::UI {
namespace {

constexpr std::string_view kTextScale = "TextScale";
constexpr std::string_view kLineSpacing = "LineSpacing";
constexpr std::string_view kFont = "Font";
constexpr std::string_view kHighContrast = "HighContrast";
constexpr std::string_view kTextSpeed = "TextSpeed";
constexpr std::string_view kAutoAdvance = "AutoAdvance";
constexpr std::string_view kReducedMotion = "ReducedMotion";
constexpr std::string_view kNarration = "Narration";
constexpr std::string_view kMasterVolume = "MasterVolume";
constexpr std::string_view kMusicVolume = "MusicVolume";
constexpr std::string_view kSoundVolume = "SoundVolume";
constexpr std::string_view kVoiceVolume = "VoiceVolume";
constexpr std::string_view kMonoAudio = "MonoAudio";

constexpr int kMinTextSpeed = 50;
constexpr int kMaxTextSpeed = 400;
constexpr int kMinAutoAdvance = 100;
constexpr int kMaxAutoAdvance = 2000;

bool ReadFlag(engine::Prefs& prefs, std::string_view key) {
    return prefs.GetString(key, "false") == "true";
}

int ReadInt(engine::Prefs& prefs, std::string_view key, int low, int high, int fallback) {
    return AccessibilityOptions::ReadPercent(prefs.GetString(key, ""), low, high, fallback);
}

const char* FlagText(bool value) {
    return value ? "true" : "false";
}

const char* FontText(EReadingFont font) {
    return font == EReadingFont::Dyslexic ? "dyslexic" : "default";
}

}  // namespace

AccessibilityOptions::AccessibilityOptions(engine::Prefs* prefs) : m_prefs(prefs) {
    if (m_prefs) {
        m_values = Read(*m_prefs);
    }
}

int AccessibilityOptions::ReadPercent(std::string_view text, int low, int high, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end) {
        return fallback;
    }
    if (error == std::errc::result_out_of_range) {
        return text.front() == '-' ? low : high;
    }
    return std::clamp(value, low, high);
}

int AccessibilityOptions::ReadTextSpeed(std::string_view text) {
    if (text == "instant") {
        return AccessibilityValues::kInstant;
    }
    return ReadPercent(text, kMinTextSpeed, kMaxTextSpeed, 100);
}

int AccessibilityOptions::ReadAutoAdvance(std::string_view text) {
    const int ms = ReadPercent(text, 0, kMaxAutoAdvance, 0);
    // Anything from 1 to the shortest time reads as the shortest: a stored "on" never turns off.
    return ms == 0 ? 0 : std::max(ms, kMinAutoAdvance);
}

std::string AccessibilityOptions::TextSpeedText(int speed) {
    return speed == AccessibilityValues::kInstant ? "instant" : std::to_string(speed);
}

AccessibilityValues AccessibilityOptions::Read(engine::Prefs& prefs) {
    AccessibilityValues v;
    v.textScale = ReadInt(prefs, kTextScale, 100, 200, 100);
    v.lineSpacing = ReadInt(prefs, kLineSpacing, 100, 150, 100);
    v.font = prefs.GetString(kFont, "default") == "dyslexic" ? EReadingFont::Dyslexic
                                                             : EReadingFont::Default;
    v.highContrast = ReadFlag(prefs, kHighContrast);
    v.textSpeed = ReadTextSpeed(prefs.GetString(kTextSpeed, "100"));
    v.autoAdvance = ReadAutoAdvance(prefs.GetString(kAutoAdvance, "0"));
    v.reducedMotion = ReadFlag(prefs, kReducedMotion);
    v.narration = ReadFlag(prefs, kNarration);
    v.masterVolume = ReadInt(prefs, kMasterVolume, 0, 100, 100);
    v.musicVolume = ReadInt(prefs, kMusicVolume, 0, 100, 100);
    v.soundVolume = ReadInt(prefs, kSoundVolume, 0, 100, 100);
    v.voiceVolume = ReadInt(prefs, kVoiceVolume, 0, 100, 100);
    v.monoAudio = ReadFlag(prefs, kMonoAudio);
    return v;
}

void AccessibilityOptions::Set(const AccessibilityValues& values) {
    AccessibilityValues next = values;
    next.textScale = std::clamp(next.textScale, 100, 200);
    next.lineSpacing = std::clamp(next.lineSpacing, 100, 150);
    if (next.textSpeed != AccessibilityValues::kInstant) {
        next.textSpeed = std::clamp(next.textSpeed, kMinTextSpeed, kMaxTextSpeed);
    }
    next.autoAdvance =
        next.autoAdvance <= 0 ? 0 : std::clamp(next.autoAdvance, kMinAutoAdvance, kMaxAutoAdvance);
    for (int* volume :
         {&next.masterVolume, &next.musicVolume, &next.soundVolume, &next.voiceVolume}) {
        *volume = std::clamp(*volume, 0, 100);
    }
    if (next == m_values) {
        return;
    }
    const AccessibilityValues before = m_values;
    m_values = next;
    Write(before);
    Apply();
    m_changed.Invoke();
}

void AccessibilityOptions::Write(const AccessibilityValues& before) const {
    if (!m_prefs) {
        return;
    }
    const AccessibilityValues& v = m_values;
    const auto number = [&](std::string_view key, int was, int now) {
        if (was != now) {
            m_prefs->SetString(key, std::to_string(now));
        }
    };
    const auto flag = [&](std::string_view key, bool was, bool now) {
        if (was != now) {
            m_prefs->SetString(key, FlagText(now));
        }
    };
    number(kTextScale, before.textScale, v.textScale);
    number(kLineSpacing, before.lineSpacing, v.lineSpacing);
    if (before.font != v.font) {
        m_prefs->SetString(kFont, FontText(v.font));
    }
    flag(kHighContrast, before.highContrast, v.highContrast);
    if (before.textSpeed != v.textSpeed) {
        m_prefs->SetString(kTextSpeed, TextSpeedText(v.textSpeed));
    }
    number(kAutoAdvance, before.autoAdvance, v.autoAdvance);
    flag(kReducedMotion, before.reducedMotion, v.reducedMotion);
    flag(kNarration, before.narration, v.narration);
    number(kMasterVolume, before.masterVolume, v.masterVolume);
    number(kMusicVolume, before.musicVolume, v.musicVolume);
    number(kSoundVolume, before.soundVolume, v.soundVolume);
    number(kVoiceVolume, before.voiceVolume, v.voiceVolume);
    flag(kMonoAudio, before.monoAudio, v.monoAudio);
}

void AccessibilityOptions::Apply() {
    const AccessibilityValues& v = m_values;
    engine::TextComfort::Set(
        {static_cast<float>(v.textScale) / 100.0f, static_cast<float>(v.lineSpacing) / 100.0f,
         v.font == EReadingFont::Dyslexic},
        m_world);
    engine::Motion::SetReduced(v.reducedMotion);
    if (m_world) {
        HighContrastBox::ApplyTo(*m_world, v.highContrast);
    }
    if (engine::AudioBackend* audio = m_audio.Get()) {
        audio->SetMasterVolume(static_cast<float>(v.masterVolume) / 100.0f);
        audio->SetBusVolume(engine::AudioBus::Music, static_cast<float>(v.musicVolume) / 100.0f);
        audio->SetBusVolume(engine::AudioBus::Sound, static_cast<float>(v.soundVolume) / 100.0f);
        audio->SetBusVolume(engine::AudioBus::Voice, static_cast<float>(v.voiceVolume) / 100.0f);
        audio->SetMono(v.monoAudio);
    }
}

nlohmann::ordered_json AccessibilityOptions::ToJson() const {
    const AccessibilityValues& v = m_values;
    nlohmann::ordered_json json;
    json["textScale"] = v.textScale;
    json["lineSpacing"] = v.lineSpacing;
    json["font"] = FontText(v.font);
    json["highContrast"] = v.highContrast;
    json["textSpeed"] = TextSpeedText(v.textSpeed);
    json["autoAdvance"] = v.autoAdvance;
    json["reducedMotion"] = v.reducedMotion;
    json["narration"] = v.narration;
    json["masterVolume"] = v.masterVolume;
    json["musicVolume"] = v.musicVolume;
    json["soundVolume"] = v.soundVolume;
    json["voiceVolume"] = v.voiceVolume;
    json["monoAudio"] = v.monoAudio;
    return json;
}

}  // namespace Vendra::UI
