#include "engine/audio/AudioSource.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = AudioBackend::ClampVolume(volume);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    if (mute == m_mute) {
        return;
    }
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    Stop();
    AudioBackend* backend = GetServices().audio.Get();
    if (!backend) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource " + Describe() + ": cannot play while inactive or disabled");
        return;
    }
    const AudioClip* clip = m_clip.Get();
    if (!clip) {
        Log::Warning("AudioSource " + Describe() + ": has no clip to play");
        return;
    }
    m_voice = backend->Play(*clip, EffectiveVolume(), m_loop, m_bus);
    m_voiceBackend = backend;
}

void AudioSource::Stop() {
    if (AudioBackend* backend = m_voiceBackend.Get();
        backend && m_voice != AudioBackend::kNoVoice) {
        backend->Stop(m_voice);
    }
    m_voiceBackend.Reset();
    m_voice = AudioBackend::kNoVoice;
}

bool AudioSource::IsPlaying() const {
    const AudioBackend* backend = m_voiceBackend.Get();
    return backend && m_voice != AudioBackend::kNoVoice && backend->IsPlaying(m_voice);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::ApplyVolume() {
    if (IsPlaying()) {
        m_voiceBackend->SetVolume(m_voice, EffectiveVolume());
    }
}

// A component takes its node's name when added, which is what a content author recognises.
std::string AudioSource::Describe() const {
    return "'" + GetName() + "'";
}

void AudioSource::RegisterType(TypeBuilder<AudioSource>& type) {
    // The volume goes through its setter so that content gets the same clamping as code.
    type.Field("m_clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Field("m_volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("m_loop", &AudioSource::m_loop)
        .Field("m_playOnAwake", &AudioSource::m_playOnAwake)
        .Field("m_mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Field("m_bus", &AudioSource::m_bus)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

KQ_REGISTER_COMPONENT(AudioSource);
KQ_REGISTER_ENUM(AudioBus, {{"Sound", AudioBus::Sound},
                            {"Music", AudioBus::Music},
                            {"Voice", AudioBus::Voice}});

}  // namespace engine
