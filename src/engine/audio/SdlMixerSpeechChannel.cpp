#include "engine/audio/SdlMixerSpeechChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SpeechStream.h"

namespace engine {

SdlMixerSpeechChannel::SdlMixerSpeechChannel(int deviceRate, int deviceChannels)
    : m_deviceRate(deviceRate > 0 ? deviceRate : 44100),
      m_deviceChannels(deviceChannels > 0 ? deviceChannels : 2) {}

SdlMixerSpeechChannel::~SdlMixerSpeechChannel() {
    if (m_stream) {
        m_stream->Cancel();
    }
}

void SdlMixerSpeechChannel::Play(std::shared_ptr<SpeechStream> stream) {
    const std::lock_guard lock(m_mutex);
    if (m_stream && m_stream != stream) {
        m_stream->Cancel();
    }
    m_stream = std::move(stream);
    m_previous = 0;
    m_current = 0;
    m_phase = 1.0;
    m_sourceNext = m_sourceCount = 0;
    m_buffering = true;
}

void SdlMixerSpeechChannel::Stop() {
    const std::lock_guard lock(m_mutex);
    if (m_stream) {
        m_stream->Cancel();
    }
    m_stream.reset();
}

void SdlMixerSpeechChannel::SetVolume(float volume) {
    m_volume.store(AudioBackend::ClampVolume(volume));
}

std::shared_ptr<SpeechStream> SdlMixerSpeechChannel::Playing() const {
    const std::lock_guard lock(m_mutex);
    return m_stream && !m_stream->IsDone() ? m_stream : nullptr;
}

void SdlMixerSpeechChannel::MixInto(uint8_t* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(int16_t)) / m_deviceChannels;
    Mix(reinterpret_cast<int16_t*>(stream), frames);
}

bool SdlMixerSpeechChannel::StreamIsAhead() {
    if (m_buffering) {
        const int64_t ahead = m_stream->MadeSamples() - m_stream->PlayedSamples();
        m_buffering = !m_stream->IsFinished() &&
                      static_cast<double>(ahead) < kLeadSeconds * m_stream->SampleRate();
    }
    return !m_buffering;
}

void SdlMixerSpeechChannel::Mix(int16_t* out, int frames) {
    const std::lock_guard lock(m_mutex);
    if (!m_stream || frames <= 0 || !StreamIsAhead()) {
        return;
    }
    const double step = static_cast<double>(m_stream->SampleRate()) / m_deviceRate;
    const float volume = m_volume.load();
    for (int frame = 0; frame < frames; ++frame) {
        while (m_phase >= 1.0) {
            if (m_sourceNext == m_sourceCount) {
                // Small reads keep the stream's play position within a few milliseconds of what
                // is heard. Run dry, the stream waits until the synthesiser is ahead again.
                m_sourceCount = m_stream->Read(m_source);
                m_sourceNext = 0;
                if (m_sourceCount == 0) {
                    m_buffering = true;
                    return;
                }
            }
            m_previous = m_current;
            m_current = m_source[m_sourceNext++];
            m_phase -= 1.0;
        }
        const double sample = m_previous + (m_current - m_previous) * m_phase;
        m_phase += step;
        const auto value = static_cast<int>(std::lround(sample * volume));
        for (int channel = 0; channel < m_deviceChannels; ++channel) {
            int16_t& slot = out[frame * m_deviceChannels + channel];
            slot = static_cast<int16_t>(std::clamp(slot + value, -32768, 32767));
        }
    }
}

}  // namespace engine
