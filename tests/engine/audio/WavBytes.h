#pragma once
// Builds a small 16-bit PCM WAV file in memory, so the audio tests need no sound files.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::test {

inline std::vector<uint8_t> MakeWav(int sampleRate, int channels, int frames) {
    std::vector<uint8_t> bytes;
    auto put = [&bytes](const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    auto put32 = [&put](uint32_t value) { put(&value, 4); };  // the test machines are little endian
    auto put16 = [&put](uint16_t value) { put(&value, 2); };

    const uint16_t bytesPerFrame = static_cast<uint16_t>(2 * channels);
    const uint32_t dataSize = static_cast<uint32_t>(frames) * bytesPerFrame;
    put("RIFF", 4);
    put32(36 + dataSize);
    put("WAVE", 4);
    put("fmt ", 4);
    put32(16);
    put16(1);  // PCM
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(sampleRate));
    put32(static_cast<uint32_t>(sampleRate) * bytesPerFrame);
    put16(bytesPerFrame);
    put16(16);
    put("data", 4);
    put32(dataSize);
    for (int frame = 0; frame < frames; ++frame) {
        // A quiet square wave.
        const int16_t sample = (frame / 50) % 2 ? 2000 : -2000;
        for (int channel = 0; channel < channels; ++channel) {
            put16(static_cast<uint16_t>(sample));
        }
    }
    return bytes;
}

}  // namespace engine::test
