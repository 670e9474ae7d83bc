#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(AudioBackend::ClampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() : AudioBackend("SdlMixerAudioBackend") {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device could be opened (") + SDL_GetError() +
                     "); the game runs without sound");
        return;
    }
    // Without the OGG decoder only WAV clips decode; an OGG clip then reports its own error line.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
        Log::Warning(std::string("Audio: no sound device could be opened (") + Mix_GetError() +
                     "); the game runs without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    int frequency = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    // The fold reads 16-bit stereo frames; a device opened any other way gets no fold.
    m_canFold = Mix_QuerySpec(&frequency, &format, &outputChannels) != 0 &&
                format == AUDIO_S16SYS && outputChannels == kOutputChannels;
    const int channels = Mix_AllocateChannels(kChannelCount);
    m_channelVoice.assign(static_cast<size_t>(channels > 0 ? channels : 0), kNoVoice);
    if (format == AUDIO_S16SYS) {
        m_speech = std::make_unique<SdlMixerSpeechChannel>(frequency, outputChannels);
    } else {
        Log::Warning("Audio: the sound device does not take 16-bit samples; narration is silent");
    }
    Mix_SetPostMix(&SdlMixerAudioBackend::PostMix, this);
}

void SdlMixerAudioBackend::PostMix(void* self, uint8_t* stream, int bytes) {
    auto& backend = *static_cast<SdlMixerAudioBackend*>(self);
    if (backend.m_speech) {
        backend.m_speech->MixInto(stream, bytes);
    }
    if (backend.m_fold.load()) {
        FoldStereoToMono(reinterpret_cast<int16_t*>(stream),
                         static_cast<size_t>(bytes) / sizeof(int16_t));
    }
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!m_open) {
        return;
    }
    // Mix_SetPostMix takes the device's lock: no post-mix runs once it returns, so the voice can
    // go.
    Mix_SetPostMix(nullptr, nullptr);
    m_speech.reset();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::VoiceId SdlMixerAudioBackend::PlayStreamed(const AudioClip& clip, float volume,
                                                         bool loop) {
    // The volume goes on before the stream starts, as for a channel.
    Mix_VolumeMusic(MixerVolume(volume));
    // A count of 1 plays the stream once.
    if (Mix_PlayMusic(clip.Music(), loop ? -1 : 1) != 0) {
        Log::Warning("Audio: '" + clip.GetName() + "' could not be played: " + Mix_GetError());
        return kNoVoice;
    }
    m_streamVoice = m_nextVoice++;
    return m_streamVoice;
}

AudioBackend::VoiceId SdlMixerAudioBackend::DoPlay(const AudioClip& clip, float volume, bool loop) {
    if (m_open && clip.Music()) {
        return PlayStreamed(clip, volume, loop);
    }
    if (!m_open || !clip.Chunk()) {
        return kNoVoice;
    }
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<size_t>(channel) >= m_channelVoice.size()) {
        Log::Warning("Audio: all " + std::to_string(m_channelVoice.size()) + " voices are busy; '" +
                     clip.GetName() + "' is not played");
        return kNoVoice;
    }
    // The volume goes on before the sound starts, so no first buffer is mixed at the old one.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) < 0) {
        Log::Warning("Audio: '" + clip.GetName() + "' could not be played: " + Mix_GetError());
        return kNoVoice;
    }
    const VoiceId voice = m_nextVoice++;
    m_channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlMixerAudioBackend::DoSetVolume(VoiceId voice, float volume) {
    if (IsStreamVoice(voice)) {
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlMixerAudioBackend::DoStop(VoiceId voice) {
    if (IsStreamVoice(voice)) {
        Mix_HaltMusic();
        m_streamVoice = kNoVoice;
        return;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        m_channelVoice[static_cast<size_t>(channel)] = kNoVoice;
    }
}

void SdlMixerAudioBackend::FoldStereoToMono(int16_t* samples, size_t count) {
    for (size_t i = 0; i + 1 < count; i += kOutputChannels) {
        const int mean = (static_cast<int>(samples[i]) + static_cast<int>(samples[i + 1])) / 2;
        samples[i] = static_cast<int16_t>(mean);
        samples[i + 1] = static_cast<int16_t>(mean);
    }
}

void SdlMixerAudioBackend::ApplyMono(bool mono) {
    m_fold.store(m_open && m_canFold && mono);
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    return IsStreamVoice(voice) || ChannelOf(voice) >= 0;
}

bool SdlMixerAudioBackend::IsStreamVoice(VoiceId voice) const {
    return m_open && voice != kNoVoice && voice == m_streamVoice && Mix_PlayingMusic() != 0;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == kNoVoice) {
        return -1;
    }
    for (size_t channel = 0; channel < m_channelVoice.size(); ++channel) {
        if (m_channelVoice[channel] == voice) {
            const int index = static_cast<int>(channel);
            return Mix_Playing(index) != 0 ? index : -1;
        }
    }
    return -1;
}

SpeechChannel& SdlMixerAudioBackend::Speech() {
    if (m_speech) {
        return *m_speech;
    }
    return m_silentSpeech;
}

void SdlMixerAudioBackend::Tick(double seconds) {
    if (!m_speech) {
        m_silentSpeech.Advance(seconds);
    }
}

}  // namespace engine
