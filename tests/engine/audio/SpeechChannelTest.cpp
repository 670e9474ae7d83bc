// The speech channels: the device one must put the synthesiser's 22 kHz mono samples on the
// sound device at the device's rate, in every output channel, at the channel's volume (recorded
// through SDL's disk driver and measured); the clocked one must move a stream on with the game's
// clock, no faster than its samples are made. The stream's word lookup is what the highlight uses.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "ScopedAudioDriver.h"
#include "engine/audio/ClockedSpeechChannel.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SpeechChannel.h"
#include "engine/audio/SpeechStream.h"

namespace engine {
namespace {

constexpr int kSourceRate = 22050;

std::shared_ptr<SpeechStream> Tone(double seconds, double hertz, int16_t amplitude) {
    auto stream = std::make_shared<SpeechStream>("tone", kSourceRate);
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kSourceRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<int16_t>(amplitude * std::sin(2.0 * std::numbers::pi * hertz *
                                                      static_cast<double>(i) / kSourceRate));
    }
    stream->Append(samples);
    stream->Finish();
    return stream;
}

TEST(SpeechStreamTest, TheWordAtASampleIsTheLastOneStartedByThen) {
    SpeechStream stream("one two three", kSourceRate);
    stream.AddWord({0, 0, 3});
    stream.AddWord({1000, 4, 3});
    stream.AddWord({900, 8, 5});  // out of order: held at the one before
    const struct {
        int64_t sample;
        int firstChar;  // -1: no word yet
    } cases[] = {{-1, -1}, {0, 0}, {999, 0}, {1000, 8}, {50000, 8}};
    for (const auto& c : cases) {
        const auto word = stream.WordAt(c.sample);
        EXPECT_EQ(word ? word->firstChar : -1, c.firstChar) << c.sample;
    }
}

TEST(ClockedSpeechChannelTest, PlaysWithTheClockAsFarAsTheSamplesAreMade) {
    ClockedSpeechChannel channel;
    auto stream = std::make_shared<SpeechStream>("x", kSourceRate);
    stream->Append(std::vector<int16_t>(kSourceRate / 2));  // half a second made so far
    channel.Play(stream);
    channel.Advance(0.25);
    EXPECT_EQ(stream->PlayedSamples(), kSourceRate / 4);
    channel.Advance(0.5);  // the synthesiser is behind: playback waits at what was made
    EXPECT_EQ(stream->PlayedSamples(), kSourceRate / 2);
    stream->Append(std::vector<int16_t>(kSourceRate / 2));
    stream->Finish();
    channel.Advance(0.01);  // the quarter second owed is caught up with first
    EXPECT_NEAR(stream->PlayedSamples(), 0.76 * kSourceRate, 1.0);
    channel.Advance(1.0);
    EXPECT_TRUE(stream->IsDone());
    EXPECT_FALSE(channel.Playing());

    // A new stream cancels the one before: speech never overlaps itself.
    auto first = Tone(1.0, 200.0, 1000);
    auto second = Tone(1.0, 200.0, 1000);
    channel.Play(first);
    channel.Play(second);
    EXPECT_TRUE(first->IsCancelled());
    EXPECT_EQ(channel.Playing(), second);
}

TEST(SdlMixerSpeechChannelTest, TheDeviceHearsTheToneResampledInBothEarsAtTheVolume) {
    char path[] = "/tmp/kq-speech-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    std::vector<int16_t> recorded;
    {
        test::ScopedAudioDriver driver{"disk"};
        SdlMixerAudioBackend backend;
        ASSERT_TRUE(backend.IsOpen());
        backend.Speech().SetVolume(0.5f);
        auto tone = Tone(0.4, 441.0, 16000);
        backend.Speech().Play(tone);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!tone->IsDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(tone->IsDone());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    std::remove(path);
    recorded.resize(bytes.size() / 2);
    std::memcpy(recorded.data(), bytes.data(), recorded.size() * 2);
    // 44.1 kHz stereo: frames with sound, left and right equal.
    size_t first = 0;
    while (first < recorded.size() && recorded[first] == 0) {
        ++first;
    }
    first -= first % 2;
    const size_t frames = 44100 * 3 / 10;  // 0.3 s inside the 0.4 s tone
    ASSERT_GE(recorded.size(), first + 2 * frames);
    double sum = 0.0;
    int crossings = 0;
    for (size_t f = 0; f < frames; ++f) {
        const int16_t left = recorded[first + 2 * f];
        const int16_t right = recorded[first + 2 * f + 1];
        EXPECT_EQ(left, right) << "frame " << f;
        sum += static_cast<double>(left) * left;
        if (f > 0 && (recorded[first + 2 * (f - 1)] < 0) != (left < 0)) {
            ++crossings;
        }
    }
    // A sine of amplitude 16000 at half volume: RMS 8000 / sqrt(2); 441 Hz: 882 crossings a second.
    EXPECT_NEAR(std::sqrt(sum / frames), 8000.0 / std::sqrt(2.0), 300.0);
    EXPECT_NEAR(crossings / 0.3, 882.0, 15.0);
}

}  // namespace
}  // namespace engine
