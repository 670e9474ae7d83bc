#include "game/core/Narrator.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/SpeechChannel.h"
#include "engine/audio/SpeechStream.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/ECategoryMenu.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/CategoryMenu.h"
#include "game/ui/ControlSpeech.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"

namespace Vendra::Audios {
namespace {

// The stored options are read again this often (frames), so a change made elsewhere is taken up.
constexpr long kOptionsEveryFrames = 30;

std::string PlainText(const engine::Text& widget) {
    engine::RichTextParser parser;
    engine::RichTextParser::Result parsed;
    parser.Parse(widget.GetText(), engine::Color::White(), widget.RichText(), parsed);
    return parsed.plainText;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n") == std::string::npos;
}

// The characters [first, first + count) of `text`, counted in code points.
std::string CodePoints(const std::string& text, int first, int count) {
    std::string out;
    int index = 0;
    for (size_t pos = 0; pos < text.size() && index < first + count; ++index) {
        const size_t start = pos;
        engine::Utf8::Next(text, pos);
        if (index >= first) {
            out.append(text, start, pos - start);
        }
    }
    return out;
}

// A highlight that stands out from the text's own colour: deep blue on dark text, warm yellow on
// light text.
engine::Color HighlightFor(const engine::Color& textColor) {
    const float luminance = 0.2126f * textColor.r + 0.7152f * textColor.g + 0.0722f * textColor.b;
    return luminance < 0.5f ? engine::Color::FromBytes(0x0B, 0x57, 0xD0)
                            : engine::Color::FromBytes(0xFF, 0xD8, 0x4D);
}

}  // namespace

Narrator::Narrator() = default;

Narrator* Narrator::Find() {
    Game* game = Game::Instance();
    return game ? game->Narrator() : nullptr;
}
Narrator::~Narrator() = default;

std::string Narrator::VoiceFor(int language) {
    switch (language) {
        case engine::SystemLanguage::kPolish:
            return "pl";
        case engine::SystemLanguage::kSpanish:
            return "es";
        case engine::SystemLanguage::kGerman:
            return "de";
        case engine::SystemLanguage::kFrench:
            return "fr";
        case engine::SystemLanguage::kUkrainian:
            return "uk";
        default:
            return "en";
    }
}

void Narrator::Awake() {
    ReadOptions();
}

void Narrator::OnDestroy() {
    StopAll();
    m_synth.reset();
}

void Narrator::SetOn(bool on) {
    if (on == m_on) {
        return;
    }
    m_on = on;
    if (!on) {
        StopAll();
    }
}

void Narrator::ReadOptions() {
    // The options object (the accessibility page's) when the game is there; a scene without it
    // (tests, tools) reads the stored switch now and then.
    if (Game* game = Game::Instance()) {
        SetOn(game->Accessibility().Values().narration);
        return;
    }
    if (--m_framesToOptions > 0) {
        return;
    }
    m_framesToOptions = kOptionsEveryFrames;
    const auto& prefs = GetServices().platform.prefs;
    if (prefs) {
        SetOn(prefs->GetString(kNarrationKey, "false") == "true");
    }
}

engine::SpeechChannel* Narrator::Channel() const {
    engine::AudioBackend* backend = GetServices().audio.Get();
    return backend ? &backend->Speech() : nullptr;
}

int Narrator::Language() const {
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    return i18n ? i18n->CurrentLanguage() : engine::SystemLanguage::kEnglish;
}

void Narrator::Say(engine::Text& widget, Urgency urgency) {
    if (!m_on) {
        return;
    }
    std::string text = PlainText(widget);
    if (IsBlank(text)) {
        return;
    }
    Enqueue({std::move(text), engine::Ref<engine::Text>(&widget)}, urgency);
}

void Narrator::SayLine(std::string text, Urgency urgency) {
    if (!m_on || IsBlank(text)) {
        return;
    }
    Enqueue({std::move(text), {}}, urgency);
}

void Narrator::SayTextsUnder(engine::Node& node, Urgency urgency) {
    if (!m_on || !node.ActiveInHierarchy()) {
        return;
    }
    if (node.GetComponent<engine::Selectable>()) {
        return;
    }
    if (engine::Text* text = node.GetComponent<engine::Text>();
        text && text->IsActiveAndEnabled()) {
        Say(*text, urgency);
        urgency = Urgency::Queue;
    }
    for (const auto& child : node.Children()) {
        SayTextsUnder(*child, urgency);
        if (!m_queue.empty() || m_stream) {
            urgency = Urgency::Queue;
        }
    }
}

void Narrator::Enqueue(Line line, Urgency urgency) {
    if (urgency == Urgency::Interrupt) {
        StopAll();
    }
    m_queue.push_back(std::move(line));
}

void Narrator::Forget(const engine::Text& widget) {
    std::erase_if(m_queue, [&](const Line& line) { return line.widget.Get() == &widget; });
    if (m_current.widget.Get() == &widget) {
        EndCurrent();
    }
}

void Narrator::ForgetUnder(const engine::Node& node) {
    const auto under = [&](const engine::Text* text) {
        for (const engine::Node* n = text ? &text->GetNode() : nullptr; n; n = n->Parent()) {
            if (n == &node) {
                return true;
            }
        }
        return false;
    };
    std::erase_if(m_queue, [&](const Line& line) { return under(line.widget.Get()); });
    if (under(m_current.widget.Get())) {
        EndCurrent();
    }
}

void Narrator::StopAll() {
    m_queue.clear();
    EndCurrent();
}

void Narrator::RepeatLast() {
    if (m_on && m_last) {
        Line line = *m_last;
        Enqueue(std::move(line), Urgency::Interrupt);
    }
}

void Narrator::EndCurrent() {
    ClearHighlight();
    if (m_stream) {
        m_stream->Cancel();
        if (engine::SpeechChannel* channel = Channel(); channel && channel->Playing() == m_stream) {
            channel->Stop();
        }
    }
    m_stream.reset();
    m_current = {};
}

void Narrator::StartNext() {
    if (m_queue.empty()) {
        return;
    }
    engine::SpeechChannel* channel = Channel();
    if (!channel) {
        m_queue.clear();
        return;
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_synth) {
        m_synth = std::make_unique<engine::SpeechSynth>();
    }
    m_stream = m_synth->Speak(m_current.text, VoiceFor(Language()));
    channel->Play(m_stream);
    m_last = m_current;
}

void Narrator::NoticeFocus(engine::Selectable* focused) {
    Game* game = Game::Instance();
    const Translations::I18n* i18n = game ? game->I18n() : nullptr;
    if (focused != m_focused.Get()) {
        m_focused = focused;
        m_focusedValue = focused ? UI::ControlSpeech::Value(*focused, i18n) : std::string();
        if (focused && m_on) {
            SayLine(UI::ControlSpeech::Describe(*focused, i18n), Urgency::Interrupt);
        }
        return;
    }
    if (!focused) {
        return;
    }
    // The focused control's value changed (a slider stepped, an option's arrow pressed).
    std::string value = UI::ControlSpeech::Value(*focused, i18n);
    if (value != m_focusedValue) {
        m_focusedValue = std::move(value);
        SayLine(m_focusedValue, Urgency::Interrupt);
    }
}

void Narrator::NoticeScreen() {
    UI::UIManager* ui = UI::UIManager::Instance();
    if (!ui) {
        return;
    }
    Game* game = Game::Instance();
    Translations::I18n* i18n = game ? game->I18n() : nullptr;
    std::string screen;
    std::string key;
    UI::UISettings* settings = ui->Settings.Get();
    if (settings && settings->GetNode().ActiveInHierarchy()) {
        screen = key = "Settings_Title";
    } else if (!ui->MenusVisible()) {
        screen = "";  // a scene plays: its texts speak for themselves
    } else if (auto* category = dynamic_cast<UI::CategoryMenu*>(ui->CurrentMenu())) {
        key = "Category_" + Data::CategoryName(category->Type);
        screen = key;
    } else if (dynamic_cast<UI::MainMenu*>(ui->CurrentMenu())) {
        screen = key = "Speech_MainMenu";
    }
    if (screen == m_screen) {
        return;
    }
    m_screen = screen;
    if (!key.empty() && i18n) {
        SayLine(i18n->GetTranslation(key), Urgency::Interrupt);
    }
}

void Narrator::ApplyVolumes() {
    engine::AudioBackend* backend = GetServices().audio.Get();
    if (!backend) {
        return;
    }
    // The player's voice volume (and the master volume) come through the voice bus's gain.
    backend->Speech().SetVolume(backend->GainOf(engine::AudioBus::Voice));
    // The other sounds go down while a line speaks and come back after it, over a fifth of a
    // second each way rather than with a jump.
    const float target = m_stream && m_on ? kDuckedGain : 1.0f;
    const engine::World* world = GetWorld();
    const float step = (world ? world->GetTime().deltaTime : 1.0f / 60.0f) / kDuckSeconds;
    float ducking = backend->Ducking();
    ducking =
        ducking < target ? std::min(target, ducking + step) : std::max(target, ducking - step);
    if (ducking != backend->Ducking()) {
        backend->SetDucking(ducking);
    }
}

void Narrator::Highlight() {
    engine::Text* widget = m_current.widget.Get();
    if (!widget || !m_stream) {
        return;
    }
    const std::optional<engine::SpeechStream::WordMark> word =
        m_stream->WordAt(m_stream->PlayedSamples());
    if (!word) {
        widget->SetEmphasis(std::nullopt);
        return;
    }
    // Set every frame: a new text on the widget (the reveal's end) drops the emphasis.
    widget->SetEmphasis(
        engine::ColorSpan{word->firstChar, word->charCount, HighlightFor(widget->GetColor())});
}

void Narrator::ClearHighlight() {
    if (engine::Text* widget = m_current.widget.Get()) {
        widget->SetEmphasis(std::nullopt);
    }
}

std::optional<Narrator::Speech> Narrator::Speaking() const {
    if (!m_stream) {
        return std::nullopt;
    }
    Speech speech{m_current.text, {}};
    if (const auto word = m_stream->WordAt(m_stream->PlayedSamples())) {
        speech.word = CodePoints(m_current.text, word->firstChar, word->charCount);
    }
    return speech;
}

void Narrator::Update() {
    ReadOptions();
    ApplyVolumes();
    if (!m_on) {
        return;
    }
    NoticeScreen();
    if (m_stream && m_stream->IsDone()) {
        EndCurrent();
    }
    if (!m_stream) {
        StartNext();
    }
    Highlight();
}

void Narrator::RegisterType(engine::TypeBuilder<Narrator>& type) {
    type.Method("RepeatLast", &Narrator::RepeatLast);
}

KQ_REGISTER_COMPONENT(Narrator);

}  // namespace Vendra::Audios
