#pragma once
// AudioSource: a component that plays one clip through the current AudioBackend. The game's sound
// owner keeps a click source and a soundtrack source; content sets their fields.
//
//   field        | effect
//   -------------+-------------------------------------------------------------------------------
//   clip         | the sound; changing it stops the one playing
//   volume       | 0..1 (clamped, NaN reads as 0), applied at once to the playing voice, so a tween
//                | on it fades the sound live
//   loop         | repeat until stopped; takes effect at the next Play
//   playOnAwake  | Play in every OnEnable: when the node is first activated and again each time it
//                | is re-activated (switching the node off and on replays the sound)
//   mute         | plays on at volume 0; unmuting restores the volume
//   bus          | Sound (default), Music or Voice: which of the player's volumes applies; takes
//                | effect at the next Play
//
// Lifecycle: OnDisable stops the sound (node deactivated, component disabled or destroyed).
// Play restarts the sound when it is already playing. A source that is not active and enabled,
// or has no clip, does not play and logs a warning. With no backend installed the source is silent
// and IsPlaying reads false. The voice belongs to the backend that started it: when that backend
// is gone, the source reads as not playing and never steers a newer backend's voices.
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    Ref<AudioClip> Clip() const { return m_clip; }
    void SetClip(Ref<AudioClip> clip);
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    AudioBus Bus() const { return m_bus; }
    void SetBus(AudioBus bus) { m_bus = bus; }

    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // Content sets m_volume, m_loop, m_playOnAwake, m_mute and m_bus, and may bind Play and Stop.
    static void RegisterType(TypeBuilder<AudioSource>& type);

private:
    float EffectiveVolume() const { return m_mute ? 0.0f : m_volume; }
    void ApplyVolume();
    std::string Describe() const;

    Ref<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = true;
    bool m_mute = false;
    AudioBus m_bus = AudioBus::Sound;

    Ref<AudioBackend> m_voiceBackend;  // the backend that started m_voice
    AudioBackend::VoiceId m_voice = AudioBackend::kNoVoice;
};

}  // namespace engine
