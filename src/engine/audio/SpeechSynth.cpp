#include "engine/audio/SpeechSynth.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <span>

#include "engine/audio/SpeechStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Only one synthesiser may drive espeak-ng at a time.
std::mutex& EngineLock() {
    static std::mutex lock;
    return lock;
}

int OnSynth(short* wav, int count, espeak_EVENT* events) {
    auto* stream = events ? static_cast<SpeechStream*>(events->user_data) : nullptr;
    if (!stream) {
        return 0;
    }
    for (espeak_EVENT* event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type == espeakEVENT_WORD && event->length > 0) {
            // Positions are counted in characters from 1.
            stream->AddWord({event->sample, std::max(0, event->text_position - 1), event->length});
        }
    }
    if (wav && count > 0) {
        stream->Append(std::span<const int16_t>(wav, static_cast<size_t>(count)));
    }
    return stream->IsCancelled() ? 1 : 0;  // 1 stops the synthesis
}

}  // namespace

SpeechSynth::SpeechSynth() : m_worker([this] { Run(); }) {}

SpeechSynth::~SpeechSynth() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        if (m_latest) {
            m_latest->Cancel();
        }
    }
    m_wake.notify_all();
    m_worker.join();
}

int SpeechSynth::SampleRate() const {
    const std::lock_guard lock(m_mutex);
    return m_sampleRate;
}

std::shared_ptr<SpeechStream> SpeechSynth::Speak(std::string text, std::string voice, int rate) {
    const std::lock_guard lock(m_mutex);
    if (m_latest) {
        m_latest->Cancel();
    }
    if (m_hasPending) {
        m_pending.stream->Cancel();
        m_pending.stream->Finish();
    }
    m_latest = std::make_shared<SpeechStream>(std::move(text), m_sampleRate);
    m_pending = {m_latest, std::move(voice), std::clamp(rate, 80, 450)};
    m_hasPending = true;
    m_wake.notify_all();
    return m_latest;
}

void SpeechSynth::Run() {
    const std::lock_guard engineLock(EngineLock());
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (status == ENS_OK) {
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr);
    }
    const bool ready = status == ENS_OK;
    if (ready) {
        espeak_SetSynthCallback(&OnSynth);
        const std::lock_guard lock(m_mutex);
        m_sampleRate = espeak_ng_GetSampleRate();
    } else {
        char message[256] = {};
        espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
        Log::Warning(std::string("Narration: the speech synthesiser could not start (") + message +
                     "); nothing is read aloud");
        espeak_ng_ClearErrorContext(&context);
    }
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_hasPending; });
            if (m_quit) {
                break;
            }
            request = std::move(m_pending);
            m_hasPending = false;
        }
        if (ready) {
            Synthesise(request);
        }
        request.stream->Finish();
    }
    if (ready) {
        espeak_ng_Terminate();
    }
}

void SpeechSynth::Synthesise(const Request& request) {
    static std::string s_missingVoice;
    if (espeak_ng_SetVoiceByName(request.voice.c_str()) != ENS_OK) {
        if (s_missingVoice != request.voice) {
            s_missingVoice = request.voice;
            Log::Warning("Narration: espeak-ng has no voice '" + request.voice +
                         "'; texts in it are not read aloud");
        }
        return;
    }
    espeak_ng_SetParameter(espeakRATE, request.rate, 0);
    const std::string& text = request.stream->Text();
    espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, request.stream.get());
}

}  // namespace engine
