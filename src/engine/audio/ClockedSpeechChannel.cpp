#include "engine/audio/ClockedSpeechChannel.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SpeechStream.h"

namespace engine {

void ClockedSpeechChannel::Play(std::shared_ptr<SpeechStream> stream) {
    if (m_stream && m_stream != stream) {
        m_stream->Cancel();
    }
    m_stream = std::move(stream);
    m_owed = 0.0;
}

void ClockedSpeechChannel::Stop() {
    if (m_stream) {
        m_stream->Cancel();
    }
    m_stream.reset();
}

void ClockedSpeechChannel::SetVolume(float volume) {
    m_volume = AudioBackend::ClampVolume(volume);
}

void ClockedSpeechChannel::Advance(double seconds) {
    if (!m_stream || seconds <= 0.0) {
        return;
    }
    // A synthesiser a little behind the clock is caught up with, not skipped: the time it owes
    // is played once its samples arrive, but never more than a second of it.
    m_owed = std::min(m_owed + seconds, 1.0);
    const auto wanted = static_cast<int64_t>(std::floor(m_owed * m_stream->SampleRate()));
    const size_t played = m_stream->Skip(wanted);
    m_owed -= static_cast<double>(played) / m_stream->SampleRate();
    if (m_stream->IsDone()) {
        m_stream.reset();
        m_owed = 0.0;
    }
}

}  // namespace engine
