#include "game/scenes/pretty_elements/PrettyText.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/core/Narrator.h"
#include "game/scenes/ResumePoint.h"
#include "game/scenes/pretty_elements/ColorToHex.h"
#include "game/scenes/pretty_elements/ReadingPace.h"

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size();) {
        engine::Utf8::Next(text, pos);
        ++count;
    }
    return count;
}

}  // namespace

std::string PrettyText::TextValue() const {
    std::string shown = m_textValue;
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}

void PrettyText::CreateTextValue(std::string_view value) {
    m_validatedText = SplitIntoParts(value);
    // A part boundary is a space, which no tag holds, so the shown characters before a boundary
    // are those of the text up to it.
    engine::RichTextParser parser;
    engine::RichTextParser::Result parsed;
    std::string prefix;
    m_partStarts.assign(1, 0);
    for (const PartText& part : m_validatedText) {
        prefix += part.Value;
        parser.Parse(prefix, engine::Color::White(), true, parsed);
        m_partStarts.push_back(static_cast<int>(parsed.chars.size()));
    }
}

std::vector<PrettyText::PartText> PrettyText::SplitIntoParts(std::string_view value) {
    // Bytes are safe to split on: no byte of a multi-byte UTF-8 sequence is a space or "_".
    std::vector<PartText> parts;
    std::string current;
    for (const char c : value) {
        if (c == ' ') {
            parts.emplace_back(current + " ");
            current.clear();
        } else {
            current += c == '_' ? ' ' : c;
        }
    }
    if (!current.empty()) {
        parts.emplace_back(std::move(current));
    }
    return parts;
}

float PrettyText::PartTime(const PartText& part, float oneLetterTime) {
    const float time = oneLetterTime * static_cast<float>(CodePointCount(part.Value));
    return std::min(time, kLongestPartTime);
}

std::string PrettyText::RevealMarkup(size_t revealing, engine::Color revealColor) const {
    std::string text;
    for (size_t i = 0; i < revealing && i < m_validatedText.size(); ++i) {
        text += m_validatedText[i].Value;
    }
    if (revealing < m_validatedText.size()) {
        text += "<color=" + ColorToHex(revealColor) + ">" + m_validatedText[revealing].Value +
                "</color>";
    }
    text += m_transparentColorBef;
    for (size_t i = revealing + 1; i < m_validatedText.size(); ++i) {
        text += m_validatedText[i].Value;
    }
    text += m_transparentColorAft;
    return text;
}

std::array<engine::ColorSpan, 2> PrettyText::RevealSpans(size_t revealing, float alpha) const {
    const size_t parts = m_validatedText.size();
    const auto start = [&](size_t part) { return m_partStarts[std::min(part, parts)]; };
    const int end = m_partStarts.back();
    // The alpha as the markup form writes it, so both forms draw the same pixels.
    const float shownAlpha = ColorAsHexReads({0.0f, 0.0f, 0.0f, alpha}).a;
    return {engine::ColorSpan::Fade(start(revealing), start(revealing + 1) - start(revealing),
                                    shownAlpha),
            engine::ColorSpan::Fade(start(revealing + 1), end - start(revealing + 1), 0.0f)};
}

void PrettyText::Init() {
    if (!m_textGenerated) {
        m_textGenerated = true;
        engine::Text* widget = TextReference();
        m_textValue = widget ? widget->GetText() : std::string();
        CreateTextValue(m_textValue);
    }
    SetWidgetText(TextValue());
    const engine::ColorSpan hidden = engine::ColorSpan::Fade(0, m_partStarts.back(), 0.0f);
    SetWidgetSpans({&hidden, 1});
}

void PrettyText::Show(std::function<void()> callback) {
    BasePrettyElement::Show(std::move(callback));
    SetIsBusy(true);
    m_shownOrder = ++s_shownCount;
    m_revealPart = 0;
    m_revealAlpha = 0.0f;
    m_PrettyTween = NewSequence();
    if (engine::Text* widget = TextReference()) {
        if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
            narrator->Say(*widget, Audios::Narrator::Urgency::Queue);
        }
    }
    // Appending places each part exactly where the one before it ends, so a part never starts
    // while the previous one is still landing.
    // A resumed view: the words the player had already seen are there at once.
    const int resumed =
        Scene::ResumePoint::TakeResumeWords(static_cast<int>(m_validatedText.size()));
    for (int i = 0; i < resumed; ++i) {
        m_PrettyTween.AppendCallback([this] { ++m_revealPart; });
    }
    for (size_t i = static_cast<size_t>(resumed); i < m_validatedText.size(); ++i) {
        const PartText& part = m_validatedText[i];
        m_PrettyTween.Append(engine::Tween::To<float>(
                                 this, [this] { return m_revealAlpha; },
                                 [this](const float& a) { m_revealAlpha = a; }, 1.0f,
                                 ReadingPace::Scaled(PartTime(part, m_oneLetterTime)))
                                 .OnComplete([this] {
                                     m_revealAlpha = 0.0f;
                                     ++m_revealPart;
                                 }));
    }
    m_PrettyTween
        .OnUpdate([this] {
            if (m_revealPart < m_validatedText.size()) {
                const float alpha = engine::UiEffects::Shared().wordFade ? m_revealAlpha : 1.0f;
                SetWidgetSpans(RevealSpans(m_revealPart, alpha));
            }
        })
        .OnComplete([this] { FinishReveal(); });
}

void PrettyText::FinishReveal() {
    if (m_OnCompleted) {
        const std::function<void()> onCompleted = m_OnCompleted;
        onCompleted();
    }
    m_finishingReveal = true;
    ResetElement();
    m_finishingReveal = false;
    SetWidgetText(TextValue());
}

void PrettyText::InstantComplete() {
    BasePrettyElement::InstantComplete();
    SetWidgetText(TextValue());
}

void PrettyText::ResetElement() {
    BasePrettyElement::ResetElement();
    SetWidgetText("");
    // The view moved on (or the reveal ended, which speaks on): stop reading a text taken away.
    if (engine::Text* widget = TextReference(); widget && !m_finishingReveal) {
        if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
            narrator->Forget(*widget);
        }
    }
}

engine::Text* PrettyText::TextReference() {
    if (!m_textLookedUp) {
        m_textLookedUp = true;
        m_textReference = GetComponent<engine::Text>();
    }
    return m_textReference.Get();
}

void PrettyText::SetWidgetText(const std::string& text) {
    if (engine::Text* widget = TextReference()) {
        widget->SetText(text);
    }
}

void PrettyText::SetWidgetSpans(std::span<const engine::ColorSpan> spans) {
    if (engine::Text* widget = TextReference()) {
        widget->SetColorSpans(spans);
    }
}

void PrettyText::RegisterType(engine::TypeBuilder<PrettyText>& type) {
    type.Base<BasePrettyElement>().Field("m_oneLetterTime", &PrettyText::m_oneLetterTime);
}

KQ_REGISTER_COMPONENT(PrettyText);

}  // namespace Vendra::UI::Scenes::PrettyElements
