#pragma once
// SdlMixerSpeechChannel: plays narration on the open SDL2_mixer device. The backend's post-mix
// calls MixInto on the device's thread (the music stream is the soundtrack's): it takes the
// synthesiser's mono samples, resamples them to the device's rate by linear interpolation, copies
// them to every output channel at the channel's volume and adds them to what the mixer gives out,
// so clips and the soundtrack play on beside the voice.
//
// A stream starts to be heard, and after it ran dry starts again, only once the synthesiser is
// kLeadSeconds ahead of the play point or has finished: on a busy machine a line comes a moment
// later rather than in stutters (each dry device buffer was a gap in the middle of a word).
//
// Created by SdlMixerAudioBackend once its device is open, destroyed after the backend has taken
// its post-mix off and before the device closes. Play, Stop and SetVolume are called from the
// main thread; a mutex shared with MixInto guards the stream and the resampler, held only for one
// device buffer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/SpeechChannel.h"

namespace engine {

class SdlMixerSpeechChannel : public SpeechChannel {
public:
    // `deviceRate` and `deviceChannels` as the mixer opened them; the format is signed 16-bit.
    SdlMixerSpeechChannel(int deviceRate, int deviceChannels);
    ~SdlMixerSpeechChannel() override;
    SdlMixerSpeechChannel(const SdlMixerSpeechChannel&) = delete;
    SdlMixerSpeechChannel& operator=(const SdlMixerSpeechChannel&) = delete;

    void Play(std::shared_ptr<SpeechStream> stream) override;
    void Stop() override;
    void SetVolume(float volume) override;
    float Volume() const override { return m_volume.load(); }
    std::shared_ptr<SpeechStream> Playing() const override;

    // Adds the voice to one device buffer of signed 16-bit frames; the device's thread only.
    void MixInto(uint8_t* stream, int bytes);

private:
    void Mix(int16_t* out, int frames);

    static constexpr double kLeadSeconds = 0.4;

    // Whether the stream may be heard now (see kLeadSeconds); under the lock.
    bool StreamIsAhead();

    const int m_deviceRate;
    const int m_deviceChannels;
    std::atomic<float> m_volume{1.0f};
    mutable std::mutex m_mutex;
    std::shared_ptr<SpeechStream> m_stream;
    // Resampler state: the two source samples around the play point and the point between them.
    int16_t m_previous = 0;
    int16_t m_current = 0;
    double m_phase = 1.0;  // 1 = m_current is used up, read the next source sample
    static constexpr size_t kSourceChunk = 128;  // about 6 ms of speech
    std::vector<int16_t> m_source = std::vector<int16_t>(kSourceChunk);
    size_t m_sourceNext = 0;
    size_t m_sourceCount = 0;
    bool m_buffering = true;  // waiting for the synthesiser to be ahead
};

}  // namespace engine
