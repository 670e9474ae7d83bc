#pragma once
// Audio: the game's sound owner - one click sound every button plays first (PlayClick), and one
// soundtrack that plays for the whole run and fades to silence while music is muted. Sits on
// Game's node or below it; Game::Audio() hands it out, the settings panel toggles the two flags.
//
// Preferences: "soundMutedKey" and "musicMutedKey" hold "true" or "false"; only the exact text
// "true" mutes (a missing key, "True" or anything else is audible). Each set writes its key.
//
// Steps:
//   created             read both flags; put the soundtrack volume at 0 (music muted) or 1 at once
//   before first frame  activate the soundtrack's node (the source plays when activated)
//   PlayClick           muted: nothing; else switch the click source's node off (when it is
//                       active) and on, which replays the click from its start
//   MusicMuted set      fade the soundtrack volume to 0 / 1 over 0.5 s; the soundtrack never stops
// Volumes: the soundtrack plays on the music bus and the click on the sound bus, so the player's
// master, music and sound volumes (AccessibilityOptions, applied to the audio backend) scale them
// on top of all this; a mute keeps its volume and silences it.
// Muting sound never touches the click source's volume. A fade already running is not stopped;
// the one started last writes last every frame, so it decides the end value.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Audios {

class Audio : public engine::Component {
public:
    static constexpr float kSoundtrackFadeSeconds = 0.5f;

    bool SoundMuted() const { return m_soundMuted; }
    void SetSoundMuted(bool muted);
    bool MusicMuted() const { return m_musicMuted; }
    void SetMusicMuted(bool muted);

    void PlayClick();
    // Tweens the soundtrack volume to 0 (mute) or 1, over 0 s (instant) or 0.5 s.
    void LerpSoundTrackVolume(bool mute, bool instant);

    void Awake() override;
    void Start() override;

    // Content sets both sources; code that builds the node tree itself (tests, tools) sets them
    // here, before the node goes live.
    void SetSources(engine::Ref<engine::AudioSource> click,
                    engine::Ref<engine::AudioSource> soundtrack);

    static void RegisterType(engine::TypeBuilder<Audio>& type);

private:
    bool ReadMuted(const std::string& key) const;
    void WriteMuted(const std::string& key, bool muted) const;

    engine::Ref<engine::AudioSource> m_clickSource;       // content
    engine::Ref<engine::AudioSource> m_soundtrackSource;  // content
    std::string m_soundMutedKey = "soundMutedKey";
    std::string m_musicMutedKey = "musicMutedKey";
    bool m_soundMuted = false;
    bool m_musicMuted = false;
};

}  // namespace Vendra::Audios
