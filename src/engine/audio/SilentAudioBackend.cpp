#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioBackend::VoiceId SilentAudioBackend::DoPlay(const AudioClip& clip, float volume, bool loop) {
    const VoiceId id = m_nextVoice++;
    const float clamped = ClampVolume(volume);
    m_calls.push_back({CallKind::Play, id, clip.GetName(), clamped, loop});
    const double remaining = loop || clip.Length() <= 0.0f ? -1.0 : clip.Length();
    m_voices.push_back({id, remaining, clamped});
    return id;
}

void SilentAudioBackend::DoSetVolume(VoiceId voice, float volume) {
    const float clamped = ClampVolume(volume);
    m_calls.push_back({CallKind::SetVolume, voice, {}, clamped, false});
    if (Voice* playing = FindVoice(voice)) {
        playing->volume = clamped;
    }
}

void SilentAudioBackend::DoStop(VoiceId voice) {
    m_calls.push_back({CallKind::Stop, voice, {}, 0.0f, false});
    Finish(voice);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return FindVoice(voice) != nullptr;
}

float SilentAudioBackend::VoiceVolume(VoiceId voice) const {
    const Voice* playing = FindVoice(voice);
    return playing ? playing->volume : 0.0f;
}

void SilentAudioBackend::Advance(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    m_speech.Advance(seconds);
    for (Voice& voice : m_voices) {
        if (voice.remaining >= 0.0) {
            voice.remaining = std::max(0.0, voice.remaining - seconds);
        }
    }
    std::erase_if(m_voices, [](const Voice& voice) { return voice.remaining == 0.0; });
}

void SilentAudioBackend::Finish(VoiceId voice) {
    std::erase_if(m_voices, [voice](const Voice& playing) { return playing.id == voice; });
}

void SilentAudioBackend::FinishAll() {
    m_voices.clear();
}

SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId id) {
    auto it = std::find_if(m_voices.begin(), m_voices.end(),
                           [id](const Voice& voice) { return voice.id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId id) const {
    auto it = std::find_if(m_voices.begin(), m_voices.end(),
                           [id](const Voice& voice) { return voice.id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

}  // namespace engine
