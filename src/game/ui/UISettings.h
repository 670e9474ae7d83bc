#pragma once
// UISettings: the settings panel, one pop-up that serves the main menu (language, sound, music,
// reset progress) and a running scene (sound, music, restart the scene, back to the menu). It grows
// out of the settings button, blurs what lies behind it and shrinks back into that button.
//
// Who calls it: the main menu's settings button (OpenFromMainMenu, bound in content), the level
// controller's ShowSettings (Open(Playmode)), the panel's own buttons (bound in content), and the
// back key (HideStuff, pushed by every Open).
//
//   window type | shown                                  | hidden
//   ------------+----------------------------------------+-----------------------------------
//   MainMenu    | language chooser, reset-progress button | restart-scene button
//   Playmode    | restart-scene button                   | language chooser, reset-progress
//
// Language: the chooser previews a language on the panel's own active texts only; leaving the
// panel by any road (close control, back key, reset, restart, back to menu) runs HideStuff, which
// commits the language on show. Stepping back to the store's language before leaving commits and
// reloads nothing.
//
// Escape stack: an Open pushes HideStuff unless the panel's entry is already there; Hide (the close
// control and the three actions) pops that entry first, and only while it is there, the back key
// pops it by running it. A second close while the panel shrinks pops nothing. Sound and music: the
// toggles flip the sound owner's mute flags and show the muted flag (UISettingsButton). Reset
// progress asks no question; the language, sound, music, feedback and rating entries of the
// preferences store stay.
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UILanguageLabel;
class UISettingsButton;

enum class ESettingsWindowType : int32_t { MainMenu = 0, Playmode = 1 };

class UISettings : public engine::Component {
public:
    // The panel's own rectangle (its node).
    engine::Node& Rect() { return GetNode(); }

    void OpenFromMainMenu() { Open(ESettingsWindowType::MainMenu); }
    void Open(ESettingsWindowType type);
    // Pops the top escape action, then HideStuff.
    void Hide();
    // The closing animation, with the language commit; the back-key action of the panel.
    void HideStuff();
    void ToggleSound();
    void ToggleMusic();
    void ResetProgress();
    void RestartCurrentLevel();
    void BackToMainMenu();
    // Every active translated text below the panel shows its text in `language`.
    void OnLanguagePreview(int language);

    float TweenTime() const { return m_tweenTime; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UISettings>& type);

private:
    // The panel's entry on the escape stack: the back key closes the panel.
    void OnBackKey();

    engine::Ref<UILanguageLabel> m_LanguageLabel;     // content
    engine::Ref<engine::Node> m_settingsButton;       // content
    engine::Ref<UISettingsButton> m_soundsButton;     // content
    engine::Ref<UISettingsButton> m_musicButton;      // content
    engine::Ref<engine::Node> m_restartSceneButton;   // content
    engine::Ref<engine::Node> m_resetProgressButton;  // content
    engine::SequenceHandle m_showSequence;
    engine::Vector3 m_startPos;
    float m_tweenTime = 0.5f;
    // Whether this panel's HideStuff is on the escape stack.
    bool m_escapePushed = false;
    engine::Connection m_languagePreview;
};

}  // namespace Vendra::UI
