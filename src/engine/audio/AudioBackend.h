#pragma once
// AudioBackend: the sound output that audio sources play through. A backend plays a clip on a
// voice and hands back the voice's id; the id then steers that one playing sound (live volume,
// stop, is-playing). SdlMixerAudioBackend plays through the sound device; SilentAudioBackend plays
// nothing and records what it was asked, for headless runs and tests.
//
// Who holds it: the app creates one at start-up and hands it to its world in the Services; a test
// hands its world a SilentAudioBackend the same way. A world without one (or whose backend was
// destroyed: the Services hold it as a Ref) has silent audio sources. Main thread only.
//
// Voice contract: ids are unique within one backend and never reused; kNoVoice (0) means nothing
// is playing. A finished or stopped voice reads as not playing, and steering it does nothing.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

class AudioBackend : public Object {
public:
    using VoiceId = uint64_t;
    static constexpr VoiceId kNoVoice = 0;

    explicit AudioBackend(std::string name) : Object(std::move(name)) {}
    ~AudioBackend() override = default;

    // A volume brought into 0..1; NaN reads as 0, so bad content cannot reach the mixer.
    static float ClampVolume(float volume);

    // Starts `clip` at `volume` (0..1), repeating until stopped when `loop`. Returns kNoVoice when
    // nothing could be started.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Changes the volume (0..1) of a playing voice at once.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace engine
