// Decoding clips from bytes and files, with the mixer open on the dummy driver and with no mixer
// at all (the headless case), including the broken inputs that must give null and an error line.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ScopedAudioDriver.h"
#include "WavBytes.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class WithMixer : public ::testing::Test {
protected:
    test::ScopedAudioDriver driver{"dummy"};
    SdlMixerAudioBackend mixer;
};

TEST_F(WithMixer, LengthMatchesTheSourceWhateverItsFormat) {
    ASSERT_TRUE(mixer.IsOpen());
    struct Case {
        int rate;
        int channels;
        int frames;
        float seconds;
    };
    // The mixer resamples to its own format; the length must come out in seconds of the source.
    const Case cases[] = {{22050, 1, 2205, 0.1f}, {44100, 2, 22050, 0.5f}, {8000, 1, 8000, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        auto clip = AudioClip::Load("tone", test::MakeWav(c.rate, c.channels, c.frames));
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->HasSamples());
        EXPECT_EQ(clip->GetName(), "tone");
        EXPECT_NEAR(clip->Length(), c.seconds, 0.005f);
    }
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> TruncatedWav() {
    auto bytes = test::MakeWav(22050, 1, 100);
    bytes.resize(20);
    return bytes;
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool rejectedWithoutMixer;  // without a mixer only the file signature can be checked
};

class AudioClipBadBytesTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AudioClipBadBytesTest, GiveNullAndAnErrorLine) {
    for (const bool mixerOpen : {true, false}) {
        SCOPED_TRACE(mixerOpen ? "with mixer" : "without mixer");
        test::ScopedAudioDriver driver{mixerOpen ? "dummy" : "no-such-driver"};
        ScopedLogCapture log;
        std::optional<SdlMixerAudioBackend> mixer;
        mixer.emplace();
        ASSERT_EQ(mixer->IsOpen(), mixerOpen);
        log.Sink().Clear();

        auto clip = AudioClip::Load("broken", GetParam().bytes);

        if (mixerOpen || GetParam().rejectedWithoutMixer) {
            EXPECT_EQ(clip, nullptr);
            ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
            EXPECT_TRUE(log.Contains("Audio clip 'broken' could not be"));
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_FALSE(clip->HasSamples());
        }
    }
}

const BadCase kBadCases[] = {
    {"Empty", {}, true},
    {"NotASound", Bytes("hello, this is not a sound file at all"), true},
    {"PngPicture", Bytes("\x89PNG\r\n\x1a\n0000IHDR"), true},
    {"TruncatedWav", TruncatedWav(), false},
    {"OggSignatureOnly", Bytes("OggS and then nothing that decodes"), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, AudioClipBadBytesTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WithMixer, LoadsAFileNamedAfterItsStem) {
    ASSERT_TRUE(mixer.IsOpen());
    const auto path = std::filesystem::path(::testing::TempDir()) / "kq_audio_beep.wav";
    {
        const auto bytes = test::MakeWav(22050, 1, 2205);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    auto clip = AudioClip::LoadFile(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "kq_audio_beep");
    EXPECT_TRUE(clip->HasSamples());
}

TEST(AudioClipTest, MissingOrUnreadableFilesGiveNullAndAnErrorLine) {
    const std::string paths[] = {"/nonexistent/sounds/click.wav", ::testing::TempDir(), ""};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        ScopedLogCapture log;
        EXPECT_EQ(AudioClip::LoadFile(path), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Lines());
    }
}

TEST(AudioClipTest, AClipWithoutSamplesNeverHasANegativeLength) {
    EXPECT_EQ(AudioClip("a", -2.0f).Length(), 0.0f);
    EXPECT_EQ(AudioClip("b", 1.5f).Length(), 1.5f);
    EXPECT_FALSE(AudioClip("c").HasSamples());
}

}  // namespace
}  // namespace engine
