#pragma once
// SpeechSynth: turns text into speech with libespeak-ng on a worker thread of its own, so that
// synthesis never runs in a frame. Speak hands back a SpeechStream at once; the worker fills it
// with samples and with a word mark per espeakEVENT_WORD (the synthesiser's own word events,
// which carry the word's character position), and finishes it. A SpeechChannel plays it.
//
// One utterance at a time: Speak cancels the stream it made before, and the worker stops that
// synthesis at its next callback. espeak-ng keeps global state, so only the worker calls it, and
// one SpeechSynth exists at a time (the narrator's); a second one waits for the first to end.
//
// Voices: a language code as espeak-ng names its voices ("en", "pl", "es", "de", "fr", "uk").
// When espeak-ng or its data cannot be loaded, or the voice is missing, the stream is finished
// empty and one warning line says why (once per cause); the game goes on silent.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SpeechStream;

class SpeechSynth {
public:
    SpeechSynth();
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // `text` is plain UTF-8 (no markup): its characters are what the word marks count.
    // `rate` in words a minute (espeak-ng takes 80 to 450).
    std::shared_ptr<SpeechStream> Speak(std::string text, std::string voice, int rate = 165);

    // The sample rate of the streams (known once the worker has started espeak-ng; 22050 until).
    int SampleRate() const;

private:
    struct Request {
        std::shared_ptr<SpeechStream> stream;
        std::string voice;
        int rate = 0;
    };
    void Run();
    void Synthesise(const Request& request);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Request m_pending;
    bool m_hasPending = false;
    bool m_quit = false;
    int m_sampleRate = 22050;
    std::shared_ptr<SpeechStream> m_latest;
    std::thread m_worker;
};

}  // namespace engine
