// The silent backend is what every headless run and audio test relies on to see what was played,
// so its record and its simulated voice ends are pinned here.
#include "engine/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Services.h"

namespace engine {
namespace {

using CallKind = SilentAudioBackend::CallKind;

TEST(SilentAudioBackendTest, RecordsEveryCallInOrder) {
    SilentAudioBackend audio;
    const AudioClip click("click", 0.2f);
    const AudioClip music("music", 60.0f);

    const auto a = audio.Play(click, 1.0f, false);
    const auto b = audio.Play(music, 0.5f, true);
    audio.SetVolume(b, 0.25f);
    audio.Stop(a);
    audio.SetVolume(b, 7.0f);

    ASSERT_EQ(audio.Calls().size(), 5u);
    const auto& calls = audio.Calls();
    EXPECT_EQ(calls[0].kind, CallKind::Play);
    EXPECT_EQ(calls[0].clip, "click");
    EXPECT_EQ(calls[0].voice, a);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, CallKind::Play);
    EXPECT_EQ(calls[1].clip, "music");
    EXPECT_EQ(calls[1].voice, b);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.5f);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[2].kind, CallKind::SetVolume);
    EXPECT_EQ(calls[2].voice, b);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.25f);
    EXPECT_EQ(calls[3].kind, CallKind::Stop);
    EXPECT_EQ(calls[3].voice, a);
    EXPECT_EQ(calls[4].kind, CallKind::SetVolume);
    EXPECT_FLOAT_EQ(calls[4].volume, 1.0f);  // recorded as it reaches the voice

    EXPECT_NE(a, AudioBackend::kNoVoice);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    EXPECT_FLOAT_EQ(audio.VoiceVolume(b), 1.0f);
}

struct EndCase {
    const char* name;
    float length;
    bool loop;
    std::function<void(SilentAudioBackend&, AudioBackend::VoiceId)> act;
    bool stillPlaying;
};

class SilentAudioBackendEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(SilentAudioBackendEndTest, VoiceEndsOnlyWhenItsTimeIsUpOrOnDemand) {
    SilentAudioBackend audio;
    const AudioClip clip("clip", GetParam().length);
    const auto voice = audio.Play(clip, 1.0f, GetParam().loop);
    GetParam().act(audio, voice);
    EXPECT_EQ(audio.IsPlaying(voice), GetParam().stillPlaying);
}

const EndCase kEndCases[] = {
    {"BeforeItsLength", 0.5f, false, [](auto& a, auto) { a.Advance(0.4); }, true},
    {"PastItsLength", 0.5f, false, [](auto& a, auto) { a.Advance(0.6); }, false},
    {"PastItsLengthInSteps", 0.5f, false,
     [](auto& a, auto) {
         for (int i = 0; i < 40; ++i)
             a.Advance(1.0 / 60.0);
     },
     false},
    {"LoopingNeverRunsOut", 0.5f, true, [](auto& a, auto) { a.Advance(1000.0); }, true},
    {"UnknownLengthNeverRunsOut", 0.0f, false, [](auto& a, auto) { a.Advance(1000.0); }, true},
    {"NegativeTimeIsIgnored", 0.5f, false, [](auto& a, auto) { a.Advance(-10.0); }, true},
    {"NaNTimeIsIgnored", 0.5f, false,
     [](auto& a, auto) { a.Advance(std::numeric_limits<double>::quiet_NaN()); }, true},
    {"FinishedOnDemand", 0.0f, true, [](auto& a, auto v) { a.Finish(v); }, false},
    {"AllFinishedOnDemand", 0.0f, true, [](auto& a, auto) { a.FinishAll(); }, false},
    {"FinishingAnotherVoiceLeavesItAlone", 0.0f, true, [](auto& a, auto v) { a.Finish(v + 1); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SilentAudioBackendEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SilentAudioBackendTest, AFinishedVoiceStaysFinished) {
    SilentAudioBackend audio;
    const AudioClip clip("clip", 0.0f);
    const auto voice = audio.Play(clip, 0.8f, true);
    audio.Finish(voice);
    audio.SetVolume(voice, 0.5f);
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FLOAT_EQ(audio.VoiceVolume(voice), 0.0f);
    // A new play gets a new id rather than reviving the old one.
    EXPECT_NE(audio.Play(clip, 1.0f, true), voice);
}

TEST(SilentAudioBackendTest, ADestroyedBackendReadsAsNoneInTheServices) {
    auto audio = std::make_unique<SilentAudioBackend>();
    Services services;
    services.audio = audio.get();
    EXPECT_EQ(services.audio.Get(), audio.get());
    audio.reset();
    EXPECT_EQ(services.audio.Get(), nullptr);
}

}  // namespace
}  // namespace engine
