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
//
// Mixing: every voice plays on a bus (AudioBus). What reaches the device is the voice's own volume
// (the source's, which fades write) times GainOf(its bus): the master volume, the bus's volume and,
// for Sound and Music, the ducking factor. A change of any of these reaches every playing voice at
// once. Mono folds left and right together (the device backend does it after the mix). All gains
// start at 1 and mono off, so a backend nobody tunes plays every voice at its own volume.
//
// Speech: every backend has one speech channel (narration) beside its clip voices.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBus.h"
#include "engine/core/Object.h"

namespace engine {

class AudioClip;
class SpeechChannel;

class AudioBackend : public Object {
public:
    using VoiceId = uint64_t;
    static constexpr VoiceId kNoVoice = 0;

    explicit AudioBackend(std::string name) : Object(std::move(name)) {}
    ~AudioBackend() override = default;

    // A volume brought into 0..1; NaN reads as 0, so bad content cannot reach the mixer.
    static float ClampVolume(float volume);

    // Starts `clip` at `volume` (0..1) on `bus`, repeating until stopped when `loop`. Returns
    // kNoVoice when nothing could be started.
    VoiceId Play(const AudioClip& clip, float volume, bool loop, AudioBus bus = AudioBus::Sound);
    // Changes the own volume (0..1) of a playing voice at once.
    void SetVolume(VoiceId voice, float volume);
    void Stop(VoiceId voice);
    virtual bool IsPlaying(VoiceId voice) const = 0;

    virtual SpeechChannel& Speech() = 0;
    // The frame's time, for a backend that keeps its own clock (a silent one); once a frame.
    virtual void Tick(double /*seconds*/) {}

    // The player's volumes, each 0..1 (clamped like ClampVolume).
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_master; }
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return m_bus[Index(bus)]; }
    // Lowers Sound and Music while speech plays: 1 is no ducking, 0 silences them.
    void SetDucking(float factor);
    float Ducking() const { return m_ducking; }
    // What a voice's own volume is multiplied by on `bus`.
    float GainOf(AudioBus bus) const;
    void SetMono(bool mono);
    bool Mono() const { return m_mono; }

protected:
    // The backend's own work, with the volume already mixed (own volume x GainOf).
    virtual VoiceId DoPlay(const AudioClip& clip, float mixedVolume, bool loop) = 0;
    virtual void DoSetVolume(VoiceId voice, float mixedVolume) = 0;
    virtual void DoStop(VoiceId voice) = 0;
    // Mono switched; the device backend installs or removes its fold.
    virtual void ApplyMono(bool /*mono*/) {}

private:
    struct VoiceMix {
        AudioBus bus;
        float volume;
    };
    static size_t Index(AudioBus bus) { return static_cast<size_t>(bus); }
    // Sends every playing voice its volume again; forgets the ones that have ended.
    void RemixAll();

    std::unordered_map<VoiceId, VoiceMix> m_mix;
    std::array<float, 3> m_bus{1.0f, 1.0f, 1.0f};
    float m_master = 1.0f;
    float m_ducking = 1.0f;
    bool m_mono = false;
};

}  // namespace engine
