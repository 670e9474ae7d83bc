// Audio: the mute flags as the preferences store holds them, the soundtrack volume and its fade,
// and the click that restarts on every press.
#include "game/core/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"

namespace Vendra::Audios {
namespace {

using Kind = engine::SilentAudioBackend::CallKind;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : m_world(engine::Services{MakePlatform()}) {
        m_world.GetServices().audio = &m_backend;
    }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        return platform;
    }

    // The game's node with Audio; the click and soundtrack nodes start inactive, as in content.
    Audio& Build() {
        auto root = std::make_unique<engine::Node>("Game");
        Audio& audio = root->AddComponent<Audio>();
        m_click = &MakeSource(*root, "Click", m_clickClip, /*loop=*/false);
        m_soundtrack = &MakeSource(*root, "Soundtrack", m_musicClip, /*loop=*/true);
        audio.SetSources(m_click, m_soundtrack);
        m_world.AddRoot(std::move(root));
        return audio;
    }
    static engine::AudioSource& MakeSource(engine::Node& parent, const char* name,
                                           engine::AudioClip& clip, bool loop) {
        engine::Node& node = parent.CreateChild(name);
        engine::AudioSource& source = node.AddComponent<engine::AudioSource>();
        source.SetClip(&clip);
        source.SetLoop(loop);
        node.SetActive(false);
        return source;
    }
    int PlaysOf(const std::string& clip) const {
        int plays = 0;
        for (const auto& call : m_backend.Calls()) {
            plays += call.kind == Kind::Play && call.clip == clip;
        }
        return plays;
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    engine::SilentAudioBackend m_backend;
    engine::AudioClip m_clickClip{"click", 0.2f};
    engine::AudioClip m_musicClip{"soundtrack", 60.0f};
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    engine::AudioSource* m_click = nullptr;
    engine::AudioSource* m_soundtrack = nullptr;
};

struct StoredFlagCase {
    const char* name;
    std::optional<std::string> stored;  // none: the key is missing
    bool muted;
};

class AudioStoredFlagTest : public AudioTest,
                            public ::testing::WithParamInterface<StoredFlagCase> {};

TEST_P(AudioStoredFlagTest, OnlyTheExactTextTrueMutes) {
    if (GetParam().stored) {
        m_prefs->SetString("soundMutedKey", *GetParam().stored);
        m_prefs->SetString("musicMutedKey", *GetParam().stored);
    }
    Audio& audio = Build();
    m_driver.RunFrames(1);
    EXPECT_EQ(audio.SoundMuted(), GetParam().muted);
    EXPECT_EQ(audio.MusicMuted(), GetParam().muted);
    EXPECT_FLOAT_EQ(m_soundtrack->Volume(), GetParam().muted ? 0.0f : 1.0f)
        << "the volume is in place after the first frame";
    EXPECT_TRUE(m_soundtrack->IsPlaying()) << "the soundtrack plays, muted or not";
}

INSTANTIATE_TEST_SUITE_P(Values, AudioStoredFlagTest,
                         ::testing::Values(StoredFlagCase{"Missing", std::nullopt, false},
                                           StoredFlagCase{"True", "true", true},
                                           StoredFlagCase{"False", "false", false},
                                           StoredFlagCase{"Capitalised", "True", false},
                                           StoredFlagCase{"Shouting", "TRUE", false},
                                           StoredFlagCase{"Padded", "true ", false},
                                           StoredFlagCase{"One", "1", false},
                                           StoredFlagCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AnIntegerUnderAMuteKeyCountsAsAudible) {
    m_prefs->SetInt("musicMutedKey", 1);
    EXPECT_FALSE(Build().MusicMuted());
}

TEST_F(AudioTest, SettingTheFlagsWritesExactlyTrueOrFalse) {
    Audio& audio = Build();
    m_prefs->ClearWrites();
    audio.SetSoundMuted(true);
    audio.SetMusicMuted(true);
    audio.SetSoundMuted(false);
    audio.SetMusicMuted(false);
    EXPECT_EQ(m_prefs->Writes(),
              (std::vector<std::string>{
                  "SetString soundMutedKey true", "SetString musicMutedKey true",
                  "SetString soundMutedKey false", "SetString musicMutedKey false"}));
}

TEST_F(AudioTest, MutingMusicFadesTheSoundtrackOutOverHalfASecondAndBackIn) {
    Audio& audio = Build();
    m_driver.RunFrames(1);
    ASSERT_FLOAT_EQ(m_soundtrack->Volume(), 1.0f);

    audio.SetMusicMuted(true);
    m_driver.RunSeconds(0.25);
    EXPECT_GT(m_soundtrack->Volume(), 0.0f);
    EXPECT_LT(m_soundtrack->Volume(), 1.0f);
    m_driver.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(m_soundtrack->Volume(), 0.0f);
    EXPECT_TRUE(m_soundtrack->IsPlaying()) << "muting never stops the soundtrack";

    audio.SetMusicMuted(false);
    m_driver.RunSeconds(0.55);
    EXPECT_FLOAT_EQ(m_soundtrack->Volume(), 1.0f);
    EXPECT_EQ(PlaysOf("soundtrack"), 1);
}

TEST_F(AudioTest, UnmutingDuringAFadeOutEndsAudible) {
    Audio& audio = Build();
    m_driver.RunFrames(1);
    audio.SetMusicMuted(true);
    m_driver.RunSeconds(0.2);
    audio.SetMusicMuted(false);
    m_driver.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(m_soundtrack->Volume(), 1.0f);
}

TEST_F(AudioTest, EachClickRestartsTheClickSound) {
    Audio& audio = Build();
    m_driver.RunFrames(1);
    audio.PlayClick();
    audio.PlayClick();  // while the first is still sounding
    EXPECT_EQ(PlaysOf("click"), 2);
    EXPECT_TRUE(m_click->IsPlaying());
}

TEST_F(AudioTest, AMutedClickPlaysNothingAndKeepsItsVolume) {
    Audio& audio = Build();
    m_driver.RunFrames(1);
    m_click->SetVolume(0.7f);
    audio.SetSoundMuted(true);
    audio.PlayClick();
    EXPECT_EQ(PlaysOf("click"), 0);
    EXPECT_FLOAT_EQ(m_click->Volume(), 0.7f);
}

TEST_F(AudioTest, WithoutSourcesNothingBreaks) {
    auto root = std::make_unique<engine::Node>("Game");
    Audio& audio = root->AddComponent<Audio>();
    m_world.AddRoot(std::move(root));
    m_driver.RunFrames(1);
    audio.PlayClick();
    audio.SetMusicMuted(true);
    m_driver.RunFrames(1);
    EXPECT_TRUE(audio.MusicMuted());
}

}  // namespace
}  // namespace Vendra::Audios
