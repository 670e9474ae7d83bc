// The player's volumes on the backend: each voice plays at its own volume times the gain of its
// bus (master x bus x ducking, the voice never ducked), and a change of any gain reaches every
// playing voice at once, the fades on a voice's own volume included.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

TEST(AudioBusTest, EveryVoicePlaysAtItsOwnVolumeTimesItsBusGain) {
    SilentAudioBackend audio;
    const AudioClip clip("clip", 60.0f);
    const auto music = audio.Play(clip, 0.5f, true, AudioBus::Music);
    const auto sound = audio.Play(clip, 1.0f, true, AudioBus::Sound);
    const auto voice = audio.Play(clip, 1.0f, true, AudioBus::Voice);

    struct Step {
        const char* what;
        void (*apply)(AudioBackend&);
        float music, sound, voice;
    };
    const Step steps[] = {
        {"all at 1", [](AudioBackend&) {}, 0.5f, 1.0f, 1.0f},
        {"music 60", [](AudioBackend& a) { a.SetBusVolume(AudioBus::Music, 0.6f); }, 0.3f, 1.0f,
         1.0f},
        {"master 50", [](AudioBackend& a) { a.SetMasterVolume(0.5f); }, 0.15f, 0.5f, 0.5f},
        {"ducked", [](AudioBackend& a) { a.SetDucking(0.2f); }, 0.03f, 0.1f, 0.5f},
        {"voice 0", [](AudioBackend& a) { a.SetBusVolume(AudioBus::Voice, 0.0f); }, 0.03f, 0.1f,
         0.0f},
        {"undone",
         [](AudioBackend& a) {
             a.SetDucking(1.0f);
             a.SetMasterVolume(1.0f);
             a.SetBusVolume(AudioBus::Voice, 7.0f);  // clamped to 1
         },
         0.3f, 1.0f, 1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(audio);
        EXPECT_NEAR(audio.VoiceVolume(music), step.music, 1e-5f);
        EXPECT_NEAR(audio.VoiceVolume(sound), step.sound, 1e-5f);
        EXPECT_NEAR(audio.VoiceVolume(voice), step.voice, 1e-5f);
    }
    // A fade writes the voice's own volume; the bus gain still applies on top.
    audio.SetVolume(music, 1.0f);
    EXPECT_NEAR(audio.VoiceVolume(music), 0.6f, 1e-5f);
    // A voice started now starts at the gains in force.
    const auto late = audio.Play(clip, 1.0f, false, AudioBus::Music);
    EXPECT_NEAR(audio.VoiceVolume(late), 0.6f, 1e-5f);
}

TEST(AudioBusTest, AnUnchangedGainSendsNothingAndEndedVoicesAreLeftAlone) {
    SilentAudioBackend audio;
    const AudioClip clip("clip", 1.0f);
    const auto a = audio.Play(clip, 1.0f, false);
    audio.Advance(2.0);  // a's clip has ended
    const auto b = audio.Play(clip, 1.0f, true);
    audio.ClearCalls();

    audio.SetMasterVolume(1.0f);
    audio.SetBusVolume(AudioBus::Sound, 1.0f);
    EXPECT_TRUE(audio.Calls().empty()) << "gains at the same value steer no voice";

    audio.SetMasterVolume(0.5f);
    ASSERT_EQ(audio.Calls().size(), 1u) << "only the playing voice is sent its volume";
    EXPECT_EQ(audio.Calls()[0].voice, b);
    EXPECT_FALSE(audio.IsPlaying(a));
}

TEST(AudioBusTest, MonoFoldsEachFrameIntoTheMeanOfItsTwoSides) {
    // Left only, right only, both loud at the extremes (no overflow), and a trailing half frame.
    int16_t samples[] = {20000, 0, 0, -12000, 32767, 32767, -32768, -32768, 5};
    SdlMixerAudioBackend::FoldStereoToMono(samples, std::size(samples));
    const int16_t expected[] = {10000, 10000, -6000, -6000, 32767, 32767, -32768, -32768, 5};
    for (size_t i = 0; i < std::size(samples); ++i) {
        EXPECT_EQ(samples[i], expected[i]) << "sample " << i;
    }
}

}  // namespace
}  // namespace engine
