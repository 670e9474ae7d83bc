#pragma once
// SceneButton: one scene's button in a category menu's scene list. A tap on the focused button
// starts the scene behind the fade; a tap on any other button makes the list snap to it first.
//
// Who calls it: the list's scroll view when a tap ends on the button (LoadNewLevel; content may
// bind it to a button as well), the list every frame (SetFocused).
//
// LoadNewLevel:
//   not focused   the scene's number is the first character of the node's name (content names
//                 the buttons "1...", "2...", up to "9..."); the nearest scene list on the node or
//                 above it snaps to that number. No click sound. A name that does not start with
//                 a digit from 1 to 9 is a content fault: a warning, and the button's own position
//                 in the list is used instead.
//   focused       click sound; without Owner nothing more; otherwise the fade covers the screen
//                 over 0.2 s and then the level loader enters Owner's scene; right after the fade
//                 starts, "LastCategory" stores Owner's category (the app shortcuts continue
//                 there). Without a fade in the scene the level loader is asked at once.
//
// When created it hands Owner to the success badge below it (inactive ones included).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Data {
class LevelOwner;
}

namespace Vendra::UI {

class SuccessButton;

class SceneButton : public engine::Component {
public:
    static constexpr const char* kLastCategoryPrefsKey = "LastCategory";
    static constexpr float kFadeTime = 0.2f;

    engine::Ref<Data::LevelOwner> Owner;  // content

    bool Focused() const { return m_Focused; }
    void SetFocused(bool value) { m_Focused = value; }
    // Owner's name in the current language; empty without Owner.
    std::string SceneName() const;
    SuccessButton* Badge() const { return m_SuccessButton.Get(); }

    void LoadNewLevel();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<SceneButton>& type);

private:
    bool m_Focused = false;
    engine::Ref<SuccessButton> m_SuccessButton;
};

}  // namespace Vendra::UI
