// The synthesiser is what narration hears and what its highlight follows: these run real
// espeak-ng on its worker and check the streams it makes - sound in every language the game
// speaks, word marks that name the words of the text in order and sit where their sound starts,
// and a new utterance that cuts the old one short.
#include "engine/audio/SpeechSynth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SpeechStream.h"

namespace engine {
namespace {

// Waits (in real time: the worker is a thread) until the stream's synthesis is over.
bool WaitFinished(const SpeechStream& stream) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stream.IsFinished()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<int16_t> AllSamples(SpeechStream& stream) {
    std::vector<int16_t> samples(static_cast<size_t>(stream.MadeSamples()));
    stream.Read(samples);
    return samples;
}

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to && i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The characters [first, first + count) of a UTF-8 text, counted in code points.
std::string CodePoints(const std::u32string& text, int first, int count) {
    std::string out;
    for (char32_t c : text.substr(static_cast<size_t>(first), static_cast<size_t>(count))) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(SpeechSynthTest, EveryLanguageSpeaksItsWordsInOrderWhereTheirSoundIs) {
    struct Case {
        const char* voice;
        std::string text;
        std::u32string chars;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"en", "The queue is long.", U"The queue is long.", {"The", "queue", "is", "long"}},
        {"pl", "Zażółć gęślą jaźń.", U"Zażółć gęślą jaźń.", {"Zażółć", "gęślą", "jaźń"}},
        {"es", "La cola es larga.", U"La cola es larga.", {"La", "cola", "es", "larga"}},
        {"de",
         "Die Schlange ist lang.",
         U"Die Schlange ist lang.",
         {"Die", "Schlange", "ist", "lang"}},
        {"fr", "La file est longue.", U"La file est longue.", {"La", "file", "est", "longue"}},
        {"uk", "Черга довга.", U"Черга довга.", {"Черга", "довга"}},
    };
    SpeechSynth synth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        const std::shared_ptr<SpeechStream> stream = synth.Speak(c.text, c.voice);
        ASSERT_TRUE(WaitFinished(*stream));
        const std::vector<SpeechStream::WordMark> marks = stream->Words();
        ASSERT_EQ(marks.size(), c.words.size());
        const std::vector<int16_t> samples = AllSamples(*stream);
        // Half a second of speech at least, and clearly not silence.
        ASSERT_GT(samples.size(), static_cast<size_t>(synth.SampleRate() / 2));
        EXPECT_GT(Rms(samples, 0, samples.size()), 300.0);
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(CodePoints(c.chars, marks[i].firstChar, marks[i].charCount), c.words[i]);
            if (i > 0) {
                EXPECT_GT(marks[i].sample, marks[i - 1].sample);
            }
            // The word's own stretch of samples carries sound.
            const auto from = static_cast<size_t>(marks[i].sample);
            const size_t to =
                i + 1 < marks.size() ? static_cast<size_t>(marks[i + 1].sample) : samples.size();
            EXPECT_GT(Rms(samples, from, to), 200.0) << c.words[i];
        }
    }
}

TEST(SpeechSynthTest, ANewUtteranceCancelsTheOldAndStartsItsMarksFromZero) {
    SpeechSynth synth;
    const std::string longText(400, 'a');
    const std::shared_ptr<SpeechStream> first =
        synth.Speak("One two three four five six seven eight nine ten. " + longText, "en");
    const std::shared_ptr<SpeechStream> second = synth.Speak("Hello there.", "en");
    EXPECT_TRUE(first->IsCancelled());
    EXPECT_TRUE(first->IsDone());
    ASSERT_TRUE(WaitFinished(*second));
    EXPECT_FALSE(second->IsCancelled());
    const auto marks = second->Words();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].firstChar, 0);
    EXPECT_LT(marks[0].sample, synth.SampleRate() / 2);
}

TEST(SpeechSynthTest, AMissingVoiceFinishesEmpty) {
    SpeechSynth synth;
    const std::shared_ptr<SpeechStream> stream = synth.Speak("Hello.", "no-such-voice");
    ASSERT_TRUE(WaitFinished(*stream));
    EXPECT_EQ(stream->MadeSamples(), 0);
    EXPECT_TRUE(stream->IsDone());
}

}  // namespace
}  // namespace engine
