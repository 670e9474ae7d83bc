#include "engine/audio/AudioBackend.h"

namespace engine {
AudioBackend::VoiceId AudioBackend::Play(const AudioClip& clip, float volume, bool loop,
                                         AudioBus bus) {
    const float own = ClampVolume(volume);
    const VoiceId voice = DoPlay(clip, own * GainOf(bus), loop);
    if (voice != kNoVoice) {
        m_mix[voice] = {bus, own};
    }
    return voice;
}

void AudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto it = m_mix.find(voice);
    const float own = ClampVolume(volume);
    if (it != m_mix.end()) {
        it->second.volume = own;
    }
    DoSetVolume(voice, own * (it != m_mix.end() ? GainOf(it->second.bus) : 1.0f));
}

void AudioBackend::Stop(VoiceId voice) {
    m_mix.erase(voice);
    DoStop(voice);
}

void AudioBackend::SetMasterVolume(float volume) {
    const float clamped = ClampVolume(volume);
    if (clamped != m_master) {
        m_master = clamped;
        RemixAll();
    }
}

void AudioBackend::SetBusVolume(AudioBus bus, float volume) {
    const float clamped = ClampVolume(volume);
    if (clamped != m_bus[Index(bus)]) {
        m_bus[Index(bus)] = clamped;
        RemixAll();
    }
}

void AudioBackend::SetDucking(float factor) {
    const float clamped = ClampVolume(factor);
    if (clamped != m_ducking) {
        m_ducking = clamped;
        RemixAll();
    }
}

float AudioBackend::GainOf(AudioBus bus) const {
    const float duck = bus == AudioBus::Voice ? 1.0f : m_ducking;
    return m_master * m_bus[Index(bus)] * duck;
}

void AudioBackend::SetMono(bool mono) {
    if (mono == m_mono) {
        return;
    }
    m_mono = mono;
    ApplyMono(mono);
}

void AudioBackend::RemixAll() {
    for (auto it = m_mix.begin(); it != m_mix.end();) {
        if (!IsPlaying(it->first)) {
            it = m_mix.erase(it);
            continue;
        }
        DoSetVolume(it->first, it->second.volume * GainOf(it->second.bus));
        ++it;
    }
}

float AudioBackend::ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace engine
