#pragma once
// ClockedSpeechChannel: a speech channel without a device. Advance moves the playing stream on by
// that much time, as far as the synthesiser has made samples, so the spoken word still follows
// the game's clock where nothing is heard. SilentAudioBackend owns one and advances it with its
// own Advance; SdlMixerAudioBackend uses one while no device is open.
#include <memory>

#include "engine/audio/SpeechChannel.h"

namespace engine {

class ClockedSpeechChannel : public SpeechChannel {
public:
    void Play(std::shared_ptr<SpeechStream> stream) override;
    void Stop() override;
    void SetVolume(float volume) override;
    float Volume() const override { return m_volume; }
    std::shared_ptr<SpeechStream> Playing() const override { return m_stream; }

    void Advance(double seconds);

private:
    std::shared_ptr<SpeechStream> m_stream;
    float m_volume = 1.0f;
    double m_owed = 0.0;  // time not yet played because the samples were not made yet
};

}  // namespace engine
