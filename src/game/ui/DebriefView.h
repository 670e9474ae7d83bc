#pragma once
// DebriefView: the "Why?" page of a scene: what was going on for the child, the idea behind the
// sound reaction, the words to try, what to expect, how to make things right after a wrong
// ending, and one line for the answer the player chose. One page in the main scene, above the
// level and the card window; the end panel's "Why?" control (EndScenePanel::ShowDebrief) opens it
// after an ending, the card window's (UICard::ShowDebrief) for a scene already played.
//
// Every text is a translation: the page's bodies are TranslatedTexts whose keys Open points at
// the scene's own (<prefix>_Child, _Principle, _Words, _Expect, _Repair, _Choice_<Answer>), so
// they follow a language change like any text, and the state line reads them as shown texts.
//
//   opened from        repair section              choice section
//   a correct ending   hidden                      the chosen answer's line, in repair's place
//   a wrong ending     shown                       the chosen answer's line
//   the card window    shown                       hidden (no answer to speak of)
//
// With narration on, Open reads the page aloud from its title down (its word highlighted like a
// view's texts), stopping what was being said; Close stops it.
//
// The back key and the page's own control close it (Close). Opening it again while open only
// refills it. A scene without a debrief (empty prefix) opens nothing and logs an error line: its
// controls are not built.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/core/Singleton.h"

namespace engine {
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Translations {
class TranslatedText;
}

namespace Vendra::UI {

class DebriefView : public Vendra::Singleton<DebriefView> {
public:
    // The parts of a debrief, in the page's order; each is a key suffix ("_Child") of the scene.
    static const std::vector<std::string>& PartSuffixes();
    // "_Choice_Left", "_Choice_Middle", "_Choice_Right" (by answer value).
    static std::string ChoiceSuffix(int answer);

    // Fills the page from the keys under `keyPrefix` ("Shoes_Debrief") and shows it. `answer` is
    // the answer played (0..2), or -1 when there is none (the card window); `correct` says whether
    // it was the sound one.
    void Open(const std::string& keyPrefix, int answer, bool correct);
    void Close();
    bool IsOpen() const;
    // The prefix and the answer shown last.
    const std::string& KeyPrefix() const { return m_keyPrefix; }
    int Answer() const { return m_answer; }

    // For the content check: every key of the debrief under `keyPrefix` (eight) with the text
    // widget that shows it; the three choice lines share one widget.
    std::vector<std::pair<std::string, engine::Text*>> Widgets(const std::string& keyPrefix);

    static void RegisterType(engine::TypeBuilder<DebriefView>& type);

private:
    Translations::TranslatedText* Body(size_t part) const;
    void PlaceChoice(bool inRepairsPlace);

    engine::Ref<engine::Node> m_Page;                                 // content
    engine::Ref<Translations::TranslatedText> m_Title;                // content: the scene name
    std::vector<engine::Ref<Translations::TranslatedText>> m_Bodies;  // content, PartSuffixes order
    engine::Ref<engine::Node> m_RepairSection;                        // content
    engine::Ref<engine::Node> m_ChoiceSection;                        // content
    std::string m_keyPrefix;
    int m_answer = -1;
    bool m_placesTaken = false;
    engine::Vector2 m_repairPlace;
    engine::Vector2 m_choicePlace;
};

}  // namespace Vendra::UI
