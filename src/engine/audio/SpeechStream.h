#pragma once
// SpeechStream: one utterance on its way from the speech synthesiser to the speaker. The synth's
// worker appends mono 16-bit samples and word marks as it makes them; the speech channel reads the
// samples on the sound device's thread; the main thread asks how far playback has got and which
// word that is. So the spoken word is known from what was played, not from a timer.
//
//   who              | calls
//   -----------------+---------------------------------------------------------------------
//   synth worker     | Append, AddWord, Finish (no more samples), IsCancelled (to stop early)
//   speech channel   | Read (takes the next samples), Skip (a channel without a device)
//   main thread      | PlayedSamples, WordAt, IsDone, Cancel
//
// A word mark says where a word starts in the samples and which characters of the spoken text it
// covers (code points from 0, as the text's colour spans count them). Every call is thread-safe;
// the lock is held only to copy samples or marks, never while waiting.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SpeechStream {
public:
    struct WordMark {
        int64_t sample = 0;  // where the word starts
        int firstChar = 0;
        int charCount = 0;
        bool operator==(const WordMark&) const = default;
    };

    SpeechStream(std::string text, int sampleRate);

    const std::string& Text() const { return m_text; }
    int SampleRate() const { return m_sampleRate; }

    void Append(std::span<const int16_t> samples);
    void AddWord(WordMark mark);
    // Synthesis is over: once the samples made so far are played the stream is done.
    void Finish();
    bool IsFinished() const { return m_finished.load(); }

    // Copies up to out.size() samples from the play position on and moves it past them.
    size_t Read(std::span<int16_t> out);
    // Moves the play position on by up to `count` samples, as far as they have been made.
    size_t Skip(int64_t count);

    int64_t PlayedSamples() const { return m_played.load(); }
    int64_t MadeSamples() const;
    double PlayedSeconds() const;
    // The word being spoken at `sample`: the last mark at or before it; none before the first.
    std::optional<WordMark> WordAt(int64_t sample) const;
    std::vector<WordMark> Words() const;

    // Stops the stream: the worker ends its synthesis, the channel reads nothing more.
    void Cancel() { m_cancelled.store(true); }
    bool IsCancelled() const { return m_cancelled.load(); }
    // Cancelled, or finished and played to its end.
    bool IsDone() const;

private:
    const std::string m_text;
    const int m_sampleRate;
    mutable std::mutex m_mutex;
    std::vector<int16_t> m_samples;  // all made so far; an utterance is a few hundred kB at most
    std::vector<WordMark> m_words;
    std::atomic<int64_t> m_played{0};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_cancelled{false};
};

}  // namespace engine
