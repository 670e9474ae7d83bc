#pragma once
// SilentAudioBackend: an audio backend that makes no sound. Headless runs install it instead of
// the device backend, and tests install it to see what the game asked for: every play, volume
// change and stop is recorded in call order.
//
// Time is simulated: a voice plays until it is stopped, until Advance has moved past its clip's
// length (clips of unknown length, and looping voices, never run out), or until Finish ends it on
// demand. Nothing advances by itself; whoever drives the frames calls Advance (or Tick, the same),
// which moves the speech channel on too.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClockedSpeechChannel.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    enum class CallKind { Play, SetVolume, Stop };
    // One call on the backend. `clip` and `loop` are set for Play; `volume` for Play and SetVolume.
    struct Call {
        CallKind kind;
        VoiceId voice;
        std::string clip;
        float volume;
        bool loop;
    };

    SilentAudioBackend() : AudioBackend("SilentAudioBackend") {}
    SpeechChannel& Speech() override { return m_speech; }
    void Tick(double seconds) override { Advance(seconds); }

    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Call>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // The volume a voice plays at now; 0 for a voice that is not playing.
    float VoiceVolume(VoiceId voice) const;

    // Moves simulated time on; non-looping voices whose clip length has passed finish.
    void Advance(double seconds);
    // Ends a voice now, as if its sound had run out (recorded as nothing: the game did not ask).
    void Finish(VoiceId voice);
    void FinishAll();

protected:
    VoiceId DoPlay(const AudioClip& clip, float volume, bool loop) override;
    void DoSetVolume(VoiceId voice, float volume) override;
    void DoStop(VoiceId voice) override;

private:
    struct Voice {
        VoiceId id;
        double remaining;  // seconds left; negative = plays until stopped
        float volume;
    };
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;

    std::vector<Call> m_calls;
    std::vector<Voice> m_voices;  // the playing ones
    VoiceId m_nextVoice = 1;
    ClockedSpeechChannel m_speech;
};

}  // namespace engine
