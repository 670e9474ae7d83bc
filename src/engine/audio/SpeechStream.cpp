#include "engine/audio/SpeechStream.h"

#include <algorithm>

namespace engine {

SpeechStream::SpeechStream(std::string text, int sampleRate)
    : m_text(std::move(text)), m_sampleRate(sampleRate > 0 ? sampleRate : 22050) {}

void SpeechStream::Append(std::span<const int16_t> samples) {
    const std::lock_guard lock(m_mutex);
    m_samples.insert(m_samples.end(), samples.begin(), samples.end());
}

void SpeechStream::AddWord(WordMark mark) {
    const std::lock_guard lock(m_mutex);
    // Marks arrive in speaking order; one out of order would make WordAt step back.
    if (!m_words.empty() && mark.sample < m_words.back().sample) {
        mark.sample = m_words.back().sample;
    }
    m_words.push_back(mark);
}

void SpeechStream::Finish() {
    m_finished.store(true);
}

size_t SpeechStream::Read(std::span<int16_t> out) {
    if (m_cancelled.load()) {
        return 0;
    }
    const std::lock_guard lock(m_mutex);
    const auto from = static_cast<size_t>(m_played.load());
    const size_t count = std::min(out.size(), m_samples.size() - std::min(from, m_samples.size()));
    std::copy_n(m_samples.begin() + static_cast<std::ptrdiff_t>(from), count, out.begin());
    m_played.store(static_cast<int64_t>(from + count));
    return count;
}

size_t SpeechStream::Skip(int64_t count) {
    if (m_cancelled.load() || count <= 0) {
        return 0;
    }
    const std::lock_guard lock(m_mutex);
    const int64_t from = m_played.load();
    const int64_t to = std::min<int64_t>(from + count, static_cast<int64_t>(m_samples.size()));
    m_played.store(std::max(from, to));
    return static_cast<size_t>(std::max<int64_t>(0, to - from));
}

int64_t SpeechStream::MadeSamples() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<int64_t>(m_samples.size());
}

double SpeechStream::PlayedSeconds() const {
    return static_cast<double>(m_played.load()) / m_sampleRate;
}

std::optional<SpeechStream::WordMark> SpeechStream::WordAt(int64_t sample) const {
    const std::lock_guard lock(m_mutex);
    const auto after =
        std::upper_bound(m_words.begin(), m_words.end(), sample,
                         [](int64_t value, const WordMark& mark) { return value < mark.sample; });
    if (after == m_words.begin()) {
        return std::nullopt;
    }
    return *std::prev(after);
}

std::vector<SpeechStream::WordMark> SpeechStream::Words() const {
    const std::lock_guard lock(m_mutex);
    return m_words;
}

bool SpeechStream::IsDone() const {
    if (m_cancelled.load()) {
        return true;
    }
    if (!m_finished.load()) {
        return false;
    }
    return m_played.load() >= MadeSamples();
}

}  // namespace engine
