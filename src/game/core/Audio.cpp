#include "game/core/Audio.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace Vendra::Audios {

bool Audio::ReadMuted(const std::string& key) const {
    const auto& prefs = GetServices().platform.prefs;
    return prefs && prefs->GetString(key, "false") == "true";
}

void Audio::WriteMuted(const std::string& key, bool muted) const {
    if (const auto& prefs = GetServices().platform.prefs) {
        prefs->SetString(key, muted ? "true" : "false");
    }
}

void Audio::Awake() {
    // The player's music volume applies to the soundtrack alone; everything else is a sound.
    if (engine::AudioSource* soundtrack = m_soundtrackSource.Get()) {
        soundtrack->SetBus(engine::AudioBus::Music);
    }
    m_soundMuted = ReadMuted(m_soundMutedKey);
    m_musicMuted = ReadMuted(m_musicMutedKey);
    LerpSoundTrackVolume(m_musicMuted, true);
}

void Audio::Start() {
    if (engine::AudioSource* soundtrack = m_soundtrackSource.Get()) {
        soundtrack->GetNode().SetActive(true);
    }
}

void Audio::SetSources(engine::Ref<engine::AudioSource> click,
                       engine::Ref<engine::AudioSource> soundtrack) {
    m_clickSource = std::move(click);
    m_soundtrackSource = std::move(soundtrack);
}

void Audio::SetSoundMuted(bool muted) {
    m_soundMuted = muted;
    WriteMuted(m_soundMutedKey, muted);
}

void Audio::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    WriteMuted(m_musicMutedKey, muted);
    LerpSoundTrackVolume(m_musicMuted, false);
}

void Audio::PlayClick() {
    engine::AudioSource* click = m_clickSource.Get();
    if (m_soundMuted || !click) {
        return;
    }
    engine::Node& node = click->GetNode();
    if (click->IsActiveAndEnabled()) {
        node.SetActive(false);
    }
    node.SetActive(true);
}

void Audio::LerpSoundTrackVolume(bool mute, bool instant) {
    engine::AudioSource* soundtrack = m_soundtrackSource.Get();
    engine::World* world = GetWorld();
    if (!soundtrack || !world) {
        return;
    }
    // Linked to the source: the fade ends quietly if the source goes away first.
    const engine::Ref<engine::AudioSource> source = soundtrack;
    world->Tweens().To<float>(
        source, [source] { return source ? source->Volume() : 0.0f; },
        [source](const float& volume) {
            if (source) {
                source->SetVolume(volume);
            }
        },
        mute ? 0.0f : 1.0f, instant ? 0.0f : kSoundtrackFadeSeconds);
}

void Audio::RegisterType(engine::TypeBuilder<Audio>& type) {
    type.Field("m_clickSource", &Audio::m_clickSource)
        .Field("m_soundtrackSource", &Audio::m_soundtrackSource)
        .Method("PlayClick", &Audio::PlayClick);
}

KQ_REGISTER_COMPONENT(Audio);

}  // namespace Vendra::Audios
