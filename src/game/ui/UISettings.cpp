#include "game/ui/UISettings.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/data/ScenesDataBase.h"
#include "game/effects/Blur.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/translations/TranslatedText.h"
#include "game/ui/UILanguageLabel.h"
#include "game/ui/UISettingsButton.h"

namespace Vendra::UI {
namespace {

Audios::Audio* SoundOwner() {
    Game* game = Game::Instance();
    return game ? game->Audio() : nullptr;
}

void PlayClick() {
    if (Audios::Audio* audio = SoundOwner()) {
        audio->PlayClick();
    }
}

engine::Tween Vector3Tween(engine::Node& node, engine::Vector3 (engine::Node::*get)() const,
                           void (engine::Node::*set)(engine::Vector3), engine::Vector3 to,
                           float time) {
    engine::Node* target = &node;
    return engine::Tween::To<engine::Vector3>(
        target, [target, get] { return (target->*get)(); },
        [target, set](const engine::Vector3& value) { (target->*set)(value); }, to, time);
}

}  // namespace

void UISettings::Start() {
    engine::Node& node = GetNode();
    node.SetActive(false);
    node.SetLocalPosition({0.0f, 0.0f, 0.0f});
    node.SetLocalScale({0.0f, 0.0f, 0.0f});
    if (Audios::Audio* audio = SoundOwner()) {
        if (m_soundsButton) {
            m_soundsButton->UpdateSprite(audio->SoundMuted());
        }
        if (m_musicButton) {
            m_musicButton->UpdateSprite(audio->MusicMuted());
        }
    }
    if (m_LanguageLabel) {
        m_languagePreview = m_LanguageLabel->LanguagePreview().Subscribe(
            engine::Bind(this, &UISettings::OnLanguagePreview));
    }
}

void UISettings::Open(ESettingsWindowType type) {
    PlayClick();
    if (auto* blur = KinQuest::Effects::Blur::Instance()) {
        blur->Show(m_tweenTime);
    }
    if (m_LanguageLabel) {
        m_LanguageLabel->Open();
    }
    const bool playmode = type == ESettingsWindowType::Playmode;
    if (m_restartSceneButton) {
        m_restartSceneButton->SetActive(playmode);
    }
    if (m_resetProgressButton) {
        m_resetProgressButton->SetActive(!playmode);
    }
    if (m_LanguageLabel) {
        m_LanguageLabel->GetNode().SetActive(!playmode);
    }
    engine::Node& node = GetNode();
    if (m_settingsButton) {
        m_startPos = m_settingsButton->WorldPosition();
    }
    node.SetWorldPosition(m_startPos);
    node.SetActive(true);

    m_showSequence.Kill();
    if (engine::World* world = GetWorld()) {
        m_showSequence = world->Tweens().CreateSequence();
        m_showSequence.SetLink(this);
        m_showSequence
            .Insert(0.0f, Vector3Tween(node, &engine::Node::LocalPosition,
                                       &engine::Node::SetLocalPosition, {0.0f, 0.0f, 0.0f},
                                       engine::Motion::Duration(m_tweenTime)))
            .Insert(0.0f,
                    Vector3Tween(node, &engine::Node::LocalScale, &engine::Node::SetLocalScale,
                                 {1.0f, 1.0f, 1.0f}, engine::Motion::Duration(m_tweenTime)));
    }
    // One entry per showing: opened again while shown, the panel already has its entry.
    if (!m_escapePushed) {
        m_escapePushed = true;
        MyInput::SetActiveEscapeAction(engine::Bind(this, &UISettings::OnBackKey));
    }
}

void UISettings::OnBackKey() {
    m_escapePushed = false;
    HideStuff();
}

void UISettings::Hide() {
    // Only the panel's own entry is popped: the close control tapped again while the panel shrinks
    // would otherwise pop the entry below it (a running level's), and the next back key would
    // open the main menu under the level.
    if (m_escapePushed) {
        m_escapePushed = false;
        MyInput::SkipTopAction();
    }
    HideStuff();
}

void UISettings::HideStuff() {
    PlayClick();
    if (auto* blur = KinQuest::Effects::Blur::Instance()) {
        blur->Hide(m_tweenTime);
    }
    if (m_LanguageLabel) {
        m_LanguageLabel->Close();
    }
    m_showSequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    engine::Node& node = GetNode();
    m_showSequence = world->Tweens().CreateSequence();
    m_showSequence.SetLink(this);
    m_showSequence
        .Insert(0.0f,
                Vector3Tween(node, &engine::Node::WorldPosition, &engine::Node::SetWorldPosition,
                             m_startPos, engine::Motion::Duration(m_tweenTime)))
        .Insert(0.0f, Vector3Tween(node, &engine::Node::LocalScale, &engine::Node::SetLocalScale,
                                   {0.0f, 0.0f, 0.0f}, engine::Motion::Duration(m_tweenTime)))
        .OnComplete([this] { GetNode().SetActive(false); });
}

void UISettings::ToggleSound() {
    PlayClick();
    Audios::Audio* audio = SoundOwner();
    if (!audio) {
        return;
    }
    audio->SetSoundMuted(!audio->SoundMuted());
    if (m_soundsButton) {
        m_soundsButton->UpdateSprite(audio->SoundMuted());
    }
}

void UISettings::ToggleMusic() {
    PlayClick();
    Audios::Audio* audio = SoundOwner();
    if (!audio) {
        return;
    }
    audio->SetMusicMuted(!audio->MusicMuted());
    if (m_musicButton) {
        m_musicButton->UpdateSprite(audio->MusicMuted());
    }
}

void UISettings::ResetProgress() {
    PlayClick();
    Data::ScenesDataBase* dataBase = Data::ScenesDataBase::Instance();
    if (dataBase) {
        dataBase->ClearProgress();
    }
    Hide();
    if (dataBase) {
        dataBase->ResetData();
    }
}

void UISettings::RestartCurrentLevel() {
    Game* game = Game::Instance();
    if (Scene::Scenes* scenes = game ? game->Scenes() : nullptr) {
        scenes->ReloadCurrentLevel();
    }
    Hide();
}

void UISettings::BackToMainMenu() {
    Game* game = Game::Instance();
    Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    if (UI::Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr) {
        level->FinishLevel(true, false);
    } else {
        engine::Log::Warning("UISettings: back to the menu with no level running");
    }
    Hide();
}

void UISettings::OnLanguagePreview(int language) {
    for (Translations::TranslatedText* text :
         GetComponentsInChildren<Translations::TranslatedText>()) {
        if (text->IsActiveAndEnabled()) {
            text->LanguagePreview(language);
        }
    }
}

void UISettings::RegisterType(engine::TypeBuilder<UISettings>& type) {
    type.Field("m_LanguageLabel", &UISettings::m_LanguageLabel)
        .Field("m_settingsButton", &UISettings::m_settingsButton)
        .Field("m_soundsButton", &UISettings::m_soundsButton)
        .Field("m_musicButton", &UISettings::m_musicButton)
        .Field("m_restartSceneButton", &UISettings::m_restartSceneButton)
        .Field("m_resetProgressButton", &UISettings::m_resetProgressButton)
        .Method("OpenFromMainMenu", &UISettings::OpenFromMainMenu)
        .Method("Hide", &UISettings::Hide)
        .Method("ToggleSound", &UISettings::ToggleSound)
        .Method("ToggleMusic", &UISettings::ToggleMusic)
        .Method("ResetProgress", &UISettings::ResetProgress)
        .Method("RestartCurrentLevel", &UISettings::RestartCurrentLevel)
        .Method("BackToMainMenu", &UISettings::BackToMainMenu);
}

KQ_REGISTER_COMPONENT(UISettings);

}  // namespace Vendra::UI
