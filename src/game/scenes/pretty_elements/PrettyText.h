#pragma once
// PrettyText: a text written word by word. The text widget on the same node keeps the whole text
// laid out from the start, fully transparent, and each part (a word with its trailing space)
// fades in from transparent to its own colour in turn (the widget's colour, or the colour its
// markup gives it), taking m_oneLetterTime per character and at most 1 s per part. A word never
// shows in any other colour on its way in: no dark flash before its colour arrives. With
// UiEffects' wordFade off, each part appears whole when its time starts.
//
// The reveal paints colour spans over the widget's finished layout (Text::SetColorSpans), so no
// glyph moves or rewraps and nothing is laid out again while the words appear. Per update, with
// part k fading in at alpha a:
//   parts 0..k-1 their own colour, part k its own colour at alpha a (as a "#..AA" form reads),
//   parts k+1..end transparent
// which, for a widget in black, is what the markup form of the same moment (RevealMarkup) shows,
// e.g. "Hi <color=#00000080>there </color><color=#00000000>you</color>".
//
// The text is captured from the widget by the first Init only (TranslatedText on the same node
// puts the translation in and calls Init after every refresh; later calls only write the hidden
// full text again). An underscore in the text shows as a space but keeps the words on both sides
// in one part. The split knows nothing of markup: a tag stays in whichever part holds it.
//
// Narration: the text is handed to the narrator as its entrance starts and taken back when the
// element is reset (a view that moves on stops its reading); the reveal's own end keeps it.
//
// Characters are counted as Unicode code points, so a Polish or Spanish word takes as long as
// an English word of the same length.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/TextLayout.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace engine {
class Text;
}

namespace Vendra::UI::Scenes::PrettyElements {

class PrettyText : public BasePrettyElement {
public:
    // One reveal part: a word with its trailing space, a single space, or the last word.
    class PartText {
    public:
        explicit PartText(std::string value) : Value(std::move(value)) {}
        std::string Value;
        bool operator==(const PartText&) const = default;
    };

    static constexpr float kDefaultOneLetterTime = 0.02f;
    static constexpr float kLongestPartTime = 1.0f;

    // The captured text with every underscore shown as a space.
    std::string TextValue() const;
    const std::vector<PartText>& ValidatedText() const { return m_validatedText; }
    bool TextGenerated() const { return m_textGenerated; }
    // The parts shown so far while the reveal runs (every part once it has ended).
    size_t RevealedParts() const { return IsBusy() ? m_revealPart : m_validatedText.size(); }
    float OneLetterTime() const { return m_oneLetterTime; }
    void SetOneLetterTime(float seconds) { m_oneLetterTime = seconds; }

    // Splits `value` into m_validatedText (see SplitIntoParts).
    void CreateTextValue(std::string_view value);
    // A part per word with its trailing space; each further space of a run is a part " " of its
    // own; the last word has no trailing space; "_" becomes a space inside its word. Joining the
    // parts gives the text with underscores shown as spaces.
    static std::vector<PartText> SplitIntoParts(std::string_view value);
    // The reveal time of one part: m_oneLetterTime per character, at most kLongestPartTime.
    static float PartTime(const PartText& part, float oneLetterTime);
    // The widget text while part `revealing` fades in at `revealColor`, as markup.
    std::string RevealMarkup(size_t revealing, engine::Color revealColor) const;
    // The same moment as fade spans over the shown text: the revealing part at `alpha` of its own
    // colour, the hidden rest.
    std::array<engine::ColorSpan, 2> RevealSpans(size_t revealing, float alpha) const;

    // When the text was last shown, as a count of every text shown before it in the run (0:
    // never); the history page puts the lines of a scene in this order.
    uint64_t ShownOrder() const { return m_shownOrder; }

    void Init() override;
    void Show(std::function<void()> callback) override;
    void InstantComplete() override;
    void ResetElement() override;

    static void RegisterType(engine::TypeBuilder<PrettyText>& type);

private:
    engine::Text* TextReference();
    void SetWidgetText(const std::string& text);
    void SetWidgetSpans(std::span<const engine::ColorSpan> spans);
    void FinishReveal();

    engine::Ref<engine::Text> m_textReference;
    bool m_textLookedUp = false;
    std::string m_textValue;
    std::vector<PartText> m_validatedText;
    std::vector<int> m_partStarts{0};  // each part's first shown character, then the count of all
    float m_oneLetterTime = kDefaultOneLetterTime;  // content may set it
    bool m_textGenerated = false;
    std::string m_transparentColorBef = "<color=#00000000>";
    std::string m_transparentColorAft = "</color>";

    // The reveal in progress: the part fading in and how far.
    size_t m_revealPart = 0;
    float m_revealAlpha = 0.0f;
    bool m_finishingReveal = false;  // the reset inside the reveal's end keeps the narration
    uint64_t m_shownOrder = 0;
    static inline uint64_t s_shownCount = 0;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
