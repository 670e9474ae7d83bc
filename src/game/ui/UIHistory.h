#pragma once
// UIHistory: the history page - the lines of the running scene the player has seen so far, oldest
// first, in a list that scrolls (drag, wheel, or its Earlier and Later buttons), with a button
// that reads them all aloud. Opened from the play screen's history button (HistoryButton) or the
// H key; closed by its own close button, the key again or the back key.
//
//   step       | effect
//   -----------+--------------------------------------------------------------------------------
//   Open       | nothing while no level plays; else the list is filled from the level's story
//              | texts in the order they were first shown, scrolled to the newest line, the page
//              | shown over the play screen (its dim catches every tap), its hide pushed on the
//              | back-key stack, and its title spoken when narration is on
//   Close      | hides the page; takes its back-key entry back unless the back key ran it
//   ReadAloud  | the narrator reads every line in turn (nothing when narration is off)
//   Earlier /  | scrolls a third of the visible height towards the first / the last line
//   Later      |
//
// Set in content: m_lines (the list's content node, a vertical layout), m_lineTemplate (one line:
// a Text), m_scroll (the list's scroll view), m_title (the page's title text). The page's node is
// inactive while closed.
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class ScrollRect;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIHistory : public engine::Component {
public:
    static constexpr float kScrollStep = 1.0f / 3.0f;  // of the visible height

    void Open();
    void Close();
    void Toggle();
    void ReadAloud();
    void Earlier();
    void Later();

    bool IsOpen() const;
    // The lines on the page now, oldest first.
    std::vector<std::string> Lines() const;

    // The page of the running scene, inactive ones included; null outside the main scene.
    static UIHistory* Find();

    void Update() override;

    static void RegisterType(engine::TypeBuilder<UIHistory>& type);

private:
    void Fill(const std::vector<std::string>& lines);
    void ScrollBy(float fraction);
    void HideFromBackKey();

    engine::Ref<engine::Node> m_lines;         // content
    engine::Template m_lineTemplate;           // content: a Text
    engine::Ref<engine::ScrollRect> m_scroll;  // content
    engine::Ref<engine::Text> m_title;         // content
};

}  // namespace Vendra::UI
