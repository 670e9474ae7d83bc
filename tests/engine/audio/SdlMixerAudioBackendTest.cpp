// The device backend on SDL's dummy driver (a real mixer with no speakers), and with a driver that
// does not exist, which is how a machine without sound looks to the game.
#include "engine/audio/SdlMixerAudioBackend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "ScopedAudioDriver.h"
#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::unique_ptr<AudioClip> Tone(const char* name) {
    return AudioClip::Load(name, test::MakeWav(22050, 1, 2205));
}

size_t WarningCount(ScopedLogCapture& log) {
    size_t count = 0;
    for (const auto& entry : log.Sink().Entries()) {
        count += entry.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    test::ScopedAudioDriver driver{"dummy"};
    ScopedLogCapture log;
};

TEST_F(SdlMixerAudioBackendTest, OpensTheDummyDeviceAndPlaysAGeneratedWav) {
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.IsOpen()) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    auto clip = Tone("tone");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->HasSamples());

    // Looping voices never end by themselves, so these checks do not depend on the mixer's pace.
    const auto voice = audio.Play(*clip, 0.5f, true);
    ASSERT_NE(voice, AudioBackend::kNoVoice);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.SetVolume(voice, 0.1f);
    audio.SetVolume(voice, -3.0f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));

    EXPECT_NE(audio.Play(*clip, 1.0f, false), AudioBackend::kNoVoice);
    const auto looping = audio.Play(*clip, 1.0f, true);
    // Freeing a clip that is still sounding halts its voices instead of leaving them dangling.
    clip.reset();
    EXPECT_FALSE(audio.IsPlaying(looping));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(SdlMixerAudioBackendTest, AStoppedVoiceNeverSteersTheNextSoundOnItsChannel) {
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.IsOpen());
    auto clip = Tone("tone");
    ASSERT_NE(clip, nullptr);

    const auto first = audio.Play(*clip, 1.0f, true);
    audio.Stop(first);
    const auto second = audio.Play(*clip, 1.0f, true);  // takes the freed channel
    ASSERT_NE(second, AudioBackend::kNoVoice);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second));
}

TEST_F(SdlMixerAudioBackendTest, APlayBeyondTheLastFreeChannelIsDroppedWithAWarning) {
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.IsOpen());
    auto clip = Tone("tone");
    ASSERT_NE(clip, nullptr);
    std::vector<AudioBackend::VoiceId> voices;
    for (int i = 0; i < SdlMixerAudioBackend::kChannelCount; ++i) {
        voices.push_back(audio.Play(*clip, 1.0f, true));
        ASSERT_NE(voices.back(), AudioBackend::kNoVoice);
    }
    EXPECT_EQ(audio.Play(*clip, 1.0f, true), AudioBackend::kNoVoice);
    EXPECT_TRUE(log.Contains("voices are busy; 'tone' is not played"));
    for (auto voice : voices) {
        EXPECT_TRUE(audio.IsPlaying(voice));
    }
}

TEST_F(SdlMixerAudioBackendTest, ASourcePlaysOnActivationThroughTheDevice) {
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.IsOpen());
    auto clip = Tone("tone");
    ASSERT_NE(clip, nullptr);
    World world;
    world.GetServices().audio = &audio;
    auto root = std::make_unique<Node>("speaker");
    root->SetActive(false);
    auto& source = root->AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetLoop(true);
    Node& speaker = world.AddRoot(std::move(root));

    speaker.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.2f);
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SdlMixerAudioBackendTest, ALongClipIsStreamedAndSteeredLikeAnyVoice) {
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.IsOpen());
    const std::vector<uint8_t> file = test::MakeWav(22050, 1, 22050 * 8);
    ASSERT_GE(file.size(), AudioClip::kStreamFromBytes);
    auto song = AudioClip::Load("song", file);
    ASSERT_NE(song, nullptr);
    ASSERT_TRUE(song->IsStreamed());
    EXPECT_NEAR(song->Length(), 8.0f, 0.01f);
    EXPECT_EQ(song->HeldBytes(), file.size()) << "its file, not four times as many samples";
    auto other = AudioClip::Load("other", file);
    ASSERT_NE(other, nullptr);
    auto click = Tone("click");
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->IsStreamed());

    const auto voice = audio.Play(*song, 0.5f, true);
    ASSERT_NE(voice, AudioBackend::kNoVoice);
    const auto clickVoice = audio.Play(*click, 1.0f, true);
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsPlaying(clickVoice)) << "a channel sounds beside the stream";
    audio.SetVolume(voice, 0.1f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    audio.Stop(voice);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsPlaying(clickVoice));

    // One stream at a time: a second streamed clip ends the first, whose voice steers nothing.
    const auto first = audio.Play(*song, 1.0f, true);
    const auto second = audio.Play(*other, 1.0f, true);
    ASSERT_NE(second, AudioBackend::kNoVoice);
    EXPECT_FALSE(audio.IsPlaying(first));
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second));
    other.reset();
    EXPECT_FALSE(audio.IsPlaying(second)) << "freeing a streamed clip halts it";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST(SdlMixerAudioBackendRecordingTest, TheStreamedSoundtrackIsHeardBesideTheNarrationVoice) {
    char path[] = "/tmp/kq-stream-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    {
        test::ScopedAudioDriver driver{"disk"};
        SdlMixerAudioBackend audio;
        ASSERT_TRUE(audio.IsOpen());
        auto song = AudioClip::Load("song", test::MakeWav(22050, 1, 22050 * 8));
        ASSERT_NE(song, nullptr);
        ASSERT_TRUE(song->IsStreamed());
        // The voice's channel is there, idle, as it is all game long.
        ASSERT_FALSE(audio.Speech().Playing());
        ASSERT_NE(audio.Play(*song, 1.0f, true), AudioBackend::kNoVoice);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    std::remove(path);
    std::vector<int16_t> recorded(bytes.size() / 2);
    std::memcpy(recorded.data(), bytes.data(), recorded.size() * 2);
    int loudest = 0;
    for (const int16_t sample : recorded) {
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // The square wave is 2000 high; the device may mix it a little lower.
    EXPECT_GT(loudest, 1500) << recorded.size() << " samples recorded";
}

TEST(SdlMixerAudioBackendMissingDeviceTest, WarnsOnceAndStaysSilent) {
    test::ScopedAudioDriver driver{"no-such-driver"};
    ScopedLogCapture log;
    SdlMixerAudioBackend audio;
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_EQ(WarningCount(log), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("no sound device could be opened"));

    // With no mixer open a clip keeps its name only; playing it, or anything, is silence.
    auto clip = Tone("tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->HasSamples());
    const AudioClip known("known", 2.0f);
    for (const AudioClip* c : {static_cast<const AudioClip*>(clip.get()), &known}) {
        const auto voice = audio.Play(*c, 1.0f, true);
        EXPECT_EQ(voice, AudioBackend::kNoVoice);
        audio.SetVolume(voice, 0.5f);
        audio.Stop(voice);
        EXPECT_FALSE(audio.IsPlaying(voice));
    }
    EXPECT_EQ(WarningCount(log), 1u) << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace engine
