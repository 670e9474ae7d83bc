// AudioSource over the silent backend: what the source asks the backend for as its node is
// switched on and off, and how volume and mute reach a voice that is already playing.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// "play 1 click 0.50 once", "volume 1 0.25", "stop 1".
std::vector<std::string> Describe(const std::vector<SilentAudioBackend::Call>& calls) {
    std::vector<std::string> lines;
    for (const auto& call : calls) {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", call.volume);
        const std::string voice = std::to_string(call.voice);
        switch (call.kind) {
            case SilentAudioBackend::CallKind::Play:
                lines.push_back("play " + voice + " " + call.clip + " " + volume +
                                (call.loop ? " loop" : " once"));
                break;
            case SilentAudioBackend::CallKind::SetVolume:
                lines.push_back("volume " + voice + " " + volume);
                break;
            case SilentAudioBackend::CallKind::Stop:
                lines.push_back("stop " + voice);
                break;
        }
    }
    return lines;
}

// A world with the silent backend installed and a root holding "parent/speaker", the speaker
// carrying an AudioSource with the clip "click" (half a second long). The speaker starts inactive.
struct Rig {
    SilentAudioBackend audio;
    AudioClip clip{"click", 0.5f};
    AudioClip otherClip{"other", 1.0f};
    World world;
    FixedStepDriver driver{world};
    Node* parent = nullptr;
    Node* speaker = nullptr;
    AudioSource* source = nullptr;

    Rig() {
        world.GetServices().audio = &audio;
        auto root = std::make_unique<Node>("root");
        parent = &root->CreateChild("parent");
        speaker = &parent->CreateChild("speaker");
        speaker->SetActive(false);
        source = &speaker->AddComponent<AudioSource>();
        source->SetClip(&clip);
        world.AddRoot(std::move(root));
    }
    std::vector<std::string> Calls() const { return Describe(audio.Calls()); }
};

struct LifecycleCase {
    const char* name;
    std::function<void(AudioSource&)> configure;
    std::function<void(Rig&)> act;
    std::vector<std::string> expected;
};

class AudioSourceLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(AudioSourceLifecycleTest, AsksTheBackendForTheExpectedCalls) {
    ScopedLogCapture log;
    Rig rig;
    GetParam().configure(*rig.source);
    GetParam().act(rig);
    EXPECT_EQ(rig.Calls(), GetParam().expected);
}

void Nothing(AudioSource&) {}
void Activate(Rig& rig) {
    rig.speaker->SetActive(true);
}
void Deactivate(Rig& rig) {
    rig.speaker->SetActive(false);
}

const LifecycleCase kLifecycleCases[] = {
    {"ActivationPlaysOnce", Nothing, Activate, {"play 1 click 1.00 once"}},
    {"DeactivationStops",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         Deactivate(rig);
     },
     {"play 1 click 1.00 once", "stop 1"}},
    {"ReactivationPlaysAgain",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         Deactivate(rig);
         Activate(rig);
     },
     {"play 1 click 1.00 once", "stop 1", "play 2 click 1.00 once"}},
    {"ParentDeactivationStops",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         rig.parent->SetActive(false);
         rig.parent->SetActive(true);
     },
     {"play 1 click 1.00 once", "stop 1", "play 2 click 1.00 once"}},
    {"DisablingTheComponentStops",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         rig.source->SetEnabled(false);
     },
     {"play 1 click 1.00 once", "stop 1"}},
    {"DestroyingTheNodeStops",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         rig.world.Destroy(*rig.speaker);
         rig.driver.RunFrames(1);
     },
     {"play 1 click 1.00 once", "stop 1"}},
    {"WithoutPlayOnAwakeActivationIsSilent",
     [](AudioSource& source) { source.SetPlayOnAwake(false); },
     [](Rig& rig) {
         Activate(rig);
         Deactivate(rig);
         Activate(rig);
     },
     {}},
    {"PlayWhilePlayingRestarts",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         rig.source->Play();
     },
     {"play 1 click 1.00 once", "stop 1", "play 2 click 1.00 once"}},
    {"LoopFlagIsPassed",
     [](AudioSource& source) { source.SetLoop(true); },
     Activate,
     {"play 1 click 1.00 loop"}},
    {"VolumeIsPassedAtPlay",
     [](AudioSource& source) { source.SetVolume(0.4f); },
     Activate,
     {"play 1 click 0.40 once"}},
    {"MutedPlaysAtZero",
     [](AudioSource& source) { source.SetMute(true); },
     Activate,
     {"play 1 click 0.00 once"}},
    {"SettingsBeforePlayingSendNothing",
     [](AudioSource& source) {
         source.SetVolume(0.3f);
         source.SetMute(true);
         source.SetMute(false);
         source.Stop();
     },
     Activate,
     {"play 1 click 0.30 once"}},
    {"ChangingTheClipStopsTheOldSound",
     Nothing,
     [](Rig& rig) {
         Activate(rig);
         rig.source->SetClip(&rig.otherClip);
         rig.source->Play();
     },
     {"play 1 click 1.00 once", "stop 1", "play 2 other 1.00 once"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceLifecycleTest, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSourceTest, VolumeAndMuteReachThePlayingVoiceLive) {
    Rig rig;
    rig.source->SetLoop(true);
    rig.speaker->SetActive(true);
    const auto voice = rig.audio.Calls().at(0).voice;

    rig.source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(rig.audio.VoiceVolume(voice), 0.25f);
    rig.source->SetMute(true);
    EXPECT_FLOAT_EQ(rig.audio.VoiceVolume(voice), 0.0f);
    // While muted, a new volume is kept for later and the voice stays silent.
    rig.source->SetVolume(0.75f);
    EXPECT_FLOAT_EQ(rig.audio.VoiceVolume(voice), 0.0f);
    EXPECT_FLOAT_EQ(rig.source->Volume(), 0.75f);
    rig.source->SetMute(false);
    EXPECT_FLOAT_EQ(rig.audio.VoiceVolume(voice), 0.75f);

    EXPECT_EQ(rig.Calls(),
              (std::vector<std::string>{"play 1 click 1.00 loop", "volume 1 0.25", "volume 1 0.00",
                                        "volume 1 0.00", "volume 1 0.75"}));
}

TEST(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{0.3f, 0.3f},
                          {-1.0f, 0.0f},
                          {2.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {-std::numeric_limits<float>::infinity(), 0.0f}};
    Rig rig;
    rig.source->SetLoop(true);
    rig.speaker->SetActive(true);
    const auto voice = rig.audio.Calls().at(0).voice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        rig.source->SetVolume(c.in);
        EXPECT_EQ(rig.source->Volume(), c.out);
        EXPECT_EQ(rig.audio.VoiceVolume(voice), c.out);
    }
}

TEST(AudioSourceTest, IsPlayingFollowsTheVoice) {
    Rig rig;
    EXPECT_FALSE(rig.source->IsPlaying());
    rig.speaker->SetActive(true);
    EXPECT_TRUE(rig.source->IsPlaying());
    rig.audio.Advance(0.6);  // past the half-second clip
    EXPECT_FALSE(rig.source->IsPlaying());
    // A finished voice takes no more volume changes.
    rig.audio.ClearCalls();
    rig.source->SetVolume(0.5f);
    EXPECT_TRUE(rig.audio.Calls().empty());

    rig.source->Play();
    EXPECT_TRUE(rig.source->IsPlaying());
    rig.source->Stop();
    EXPECT_FALSE(rig.source->IsPlaying());
}

struct RefusalCase {
    const char* name;
    std::function<void(Rig&)> breakIt;
    const char* warning;  // a fragment of the expected warning, or null for none
};

class AudioSourceRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(AudioSourceRefusalTest, PlaysNothingAndSaysWhy) {
    ScopedLogCapture log;
    Rig rig;
    rig.speaker->SetActive(true);
    rig.source->Stop();
    GetParam().breakIt(rig);
    rig.audio.ClearCalls();

    rig.source->Play();

    EXPECT_TRUE(rig.audio.Calls().empty());
    EXPECT_FALSE(rig.source->IsPlaying());
    if (GetParam().warning) {
        EXPECT_TRUE(log.Contains(GetParam().warning)) << ::testing::PrintToString(log.Lines());
    } else {
        EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    }
}

const RefusalCase kRefusalCases[] = {
    {"NoClip", [](Rig& rig) { rig.source->SetClip(nullptr); }, "has no clip"},
    {"ClipDestroyed",
     [](Rig& rig) {
         auto gone = std::make_unique<AudioClip>("gone", 1.0f);
         rig.source->SetClip(gone.get());
     },
     "has no clip"},
    {"ComponentDisabled", [](Rig& rig) { rig.source->SetEnabled(false); }, "inactive or disabled"},
    {"NodeInactive", [](Rig& rig) { rig.speaker->SetActive(false); }, "inactive or disabled"},
    {"NoBackend", [](Rig& rig) { rig.world.GetServices().audio = nullptr; }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSourceTest, AVoiceOfAGoneBackendIsNeverSentToTheNextOne) {
    Rig rig;
    rig.source->SetLoop(true);
    auto first = std::make_unique<SilentAudioBackend>();
    rig.world.GetServices().audio = first.get();
    rig.speaker->SetActive(true);
    ASSERT_TRUE(rig.source->IsPlaying());

    first.reset();
    EXPECT_FALSE(rig.world.GetServices().audio) << "a destroyed backend reads as none";
    rig.world.GetServices().audio = &rig.audio;
    // The rig's backend already holds a voice with the same id as the dead backend's one.
    rig.audio.Play(rig.clip, 1.0f, true);
    rig.audio.ClearCalls();

    EXPECT_FALSE(rig.source->IsPlaying());
    rig.source->SetVolume(0.5f);
    rig.speaker->SetActive(false);
    EXPECT_TRUE(rig.audio.Calls().empty());
    EXPECT_TRUE(rig.audio.IsPlaying(1));

    rig.speaker->SetActive(true);
    EXPECT_EQ(rig.Calls(), (std::vector<std::string>{"play 2 click 0.50 loop"}));
}

}  // namespace
}  // namespace engine
