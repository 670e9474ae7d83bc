#pragma once
// SpeechChannel: where narration is heard - one utterance at a time, at its own volume, beside
// (not among) the clip voices of the AudioBackend that owns it. Play replaces the stream playing,
// so speech never overlaps itself. How far a stream has been played is the stream's own
// PlayedSamples, which the channel moves on as it plays.
//
// SdlMixerSpeechChannel plays on the sound device; ClockedSpeechChannel plays silently on the
// game's clock (headless runs, tests, a machine without sound). Main thread only.
#include <memory>

namespace engine {

class SpeechStream;

class SpeechChannel {
public:
    virtual ~SpeechChannel() = default;

    // Starts `stream` from its play position; the stream playing before stops (it is cancelled).
    virtual void Play(std::shared_ptr<SpeechStream> stream) = 0;
    virtual void Stop() = 0;
    // 0..1 (clamped; NaN reads as 0), applied at once.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // The stream playing, or null.
    virtual std::shared_ptr<SpeechStream> Playing() const = 0;
};

}  // namespace engine
