#pragma once
// Narrator: reads the game aloud when the player's "Narration" option is on - every story text as
// it is revealed, the answers as they fly in, the end panel's texts, notices, each screen's title
// when it opens and the control the keyboard (or gamepad) focus moves to, by name, role and value.
// The word being spoken is painted in a highlight colour on its text (Text::SetEmphasis), moved on
// by the synthesiser's word marks as the speech channel plays them, not by a timer.
//
// Sits on Game's node or below it; Game::Narrator() hands it out. Who calls it:
//   PrettyText / PrettyAnswer / PrettyPopUpText  Say(widget) as their entrance starts,
//   Forget(widget)
//                                                when they are reset (the view moved on)
//   SaveProblemNotice                            Say(widget) when the notice shows
//   DebriefView                                  SayTextsUnder(the page) on Open, ForgetUnder
//                                                on Close
//   UICard                                       the scene's name and tips on each page shown
//   ProTipLabel                                  Say(its tip) as it slides in, Forget on hide
//   the app, once a frame                        NoticeFocus(the focused control)
//   the repeat key                               RepeatLast()
//   the state line                               Speaking()
//
// Lines:
//   urgency     | effect
//   ------------+---------------------------------------------------------------------------
//   Queue       | spoken after the lines before it (a view's texts, then its answers)
//   Interrupt   | the line speaking and every queued one stop first (a focus move, a title)
// One line speaks at a time: the speech channel plays one stream and a new one cancels the old.
// While a line speaks, the game's other sounds are lowered (ducking) and come back after it.
//
// The switch is the accessibility options' Narration; the voice is heard at the voice bus's gain
// (VoiceVolume times MasterVolume).
//
// Off (the default): nothing is synthesised, nothing is highlighted, the sounds are not lowered;
// switching it off mid-line stops the line at once.
//
// Synthesis runs on the SpeechSynth's worker; this component only starts lines and reads how far
// they have been played, in its Update. Main thread only.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Selectable;
class SpeechChannel;
class SpeechStream;
class SpeechSynth;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Audios {

class Narrator : public engine::Component {
public:
    enum class Urgency { Queue, Interrupt };

    // What the state line's "speaking" shows: the line and the word being spoken ("" between
    // words, before the first one is reached).
    struct Speech {
        std::string text;
        std::string word;
    };

    // The stored switch, read where the game's options object is not there (tests, tools).
    static constexpr const char* kNarrationKey = "Narration";
    // How far the other sounds go down while a line speaks, and how fast.
    static constexpr float kDuckedGain = 0.35f;
    static constexpr float kDuckSeconds = 0.2f;

    Narrator();
    ~Narrator() override;

    bool IsOn() const { return m_on; }
    void SetOn(bool on);

    // Speaks the plain text of `widget` (markup removed), highlighting its words as they are
    // spoken. An empty text says nothing.
    void Say(engine::Text& widget, Urgency urgency);
    // Speaks `text` with nothing to highlight.
    void SayLine(std::string text, Urgency urgency);
    // Every visible text under `node` in order, skipping those on controls (a button's label is
    // spoken when the button is focused).
    void SayTextsUnder(engine::Node& node, Urgency urgency);
    // Drops the queued lines of `widget` and stops it when it is speaking.
    void Forget(const engine::Text& widget);
    // The same for every text under `node`.
    void ForgetUnder(const engine::Node& node);
    // Stops the line speaking and forgets the queued ones.
    void StopAll();
    // Speaks the last line again.
    void RepeatLast();
    // The control with the focus now (null: none); a new one is spoken, a slider's new value too.
    void NoticeFocus(engine::Selectable* focused);

    std::optional<Speech> Speaking() const;

    // The game's narrator (through Game), or null outside the main scene.
    static Narrator* Find();

    // espeak-ng's voice for a language number of the game; English for one it does not know.
    static std::string VoiceFor(int language);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<Narrator>& type);

private:
    struct Line {
        std::string text;
        engine::Ref<engine::Text> widget;  // where its words are highlighted; may be null
    };

    void Enqueue(Line line, Urgency urgency);
    void StartNext();
    void EndCurrent();
    void Highlight();
    void ClearHighlight();
    void NoticeScreen();
    void ReadOptions();
    void ApplyVolumes();
    engine::SpeechChannel* Channel() const;
    int Language() const;

    bool m_on = false;
    std::unique_ptr<engine::SpeechSynth> m_synth;  // started with the first line
    std::deque<Line> m_queue;
    Line m_current;
    std::shared_ptr<engine::SpeechStream> m_stream;
    std::optional<Line> m_last;
    long m_framesToOptions = 0;

    engine::Ref<engine::Selectable> m_focused;
    std::string m_focusedValue;
    std::string m_screen;  // the screen whose title was last spoken
};

}  // namespace Vendra::Audios
