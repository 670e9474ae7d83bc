#pragma once
// SdlMixerAudioBackend: plays clips through the sound device with SDL2_mixer. The app creates one
// at start-up (before loading any clip, see AudioClip) and hands it to its world in the Services.
//
// The device is opened once, in the constructor, and closed in the destructor; create one per
// process. When no device can be opened (no sound card, no sound server, a bad SDL_AUDIODRIVER)
// the constructor logs one warning line and the backend stays silent: every Play gives kNoVoice
// and nothing else happens, so the game runs on without sound.
//
// One post-mix over the whole output adds the narration voice, then folds it all to mono when
// asked, so mono covers every channel, the soundtrack and the voice at once.
//
// Each voice is one mixer channel. A channel is reused once its sound has ended, and the voice
// that played on it before then reads as not playing, so an old id never steers a newer sound.
//
// A streamed clip (see AudioClip) plays on the mixer's music stream rather than a channel; its
// voice is steered like any other, and reads as not playing once another streamed clip starts.
//
// Speech plays through an SdlMixerSpeechChannel on the open device; without a device the speech
// channel is a clocked one that Tick moves on, so narration still keeps time in silence.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClockedSpeechChannel.h"
#include "engine/audio/SdlMixerSpeechChannel.h"

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Sounds that can play at the same time; a Play beyond that is dropped with a warning.
    static constexpr int kChannelCount = 16;

    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SpeechChannel& Speech() override;
    void Tick(double seconds) override;

    // Folds interleaved left/right frames into their mean, in place: a player who hears on one
    // side only misses nothing panned to the other. `count` is in samples (two per frame).
    static void FoldStereoToMono(int16_t* samples, size_t count);

    // False when no device could be opened and the backend is silent.
    bool IsOpen() const { return m_open; }

    bool IsPlaying(VoiceId voice) const override;

protected:
    VoiceId DoPlay(const AudioClip& clip, float volume, bool loop) override;
    void DoSetVolume(VoiceId voice, float volume) override;
    void DoStop(VoiceId voice) override;
    void ApplyMono(bool mono) override;

private:
    // Runs on the device's thread, after the channels and the music stream are mixed.
    static void PostMix(void* self, uint8_t* stream, int bytes);

    // The channel `voice` plays on, or -1 when it no longer owns one.
    int ChannelOf(VoiceId voice) const;
    // Whether `voice` is the streamed clip playing now.
    bool IsStreamVoice(VoiceId voice) const;
    VoiceId PlayStreamed(const AudioClip& clip, float volume, bool loop);

    bool m_open = false;
    bool m_canFold = false;  // the device mixes 16-bit stereo, which the mono fold reads
    std::atomic<bool> m_fold{false};
    std::vector<VoiceId> m_channelVoice;  // by channel: the voice that last started on it
    VoiceId m_nextVoice = 1;
    VoiceId m_streamVoice = kNoVoice;
    std::unique_ptr<SdlMixerSpeechChannel> m_speech;
    ClockedSpeechChannel m_silentSpeech;
};

}  // namespace engine
