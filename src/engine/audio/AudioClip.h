#pragma once
// AudioClip: one decoded sound asset (a click, a soundtrack). The asset database loads clips from
// the packaged assets folder (".wav" and ".ogg", see AudioAssetLoaders) and owns them; audio
// sources point at them with Ref<AudioClip>, which content sets with {"asset": "audio/click.wav"}.
//
// Decoding goes through SDL2_mixer, which converts the samples to the format of the open device.
// That needs an open mixer, so the order contract is: create the SdlMixerAudioBackend before
// loading clips. A clip loaded while no mixer is open (headless runs, tools, tests) keeps only its
// name and plays as silence; its bytes are still checked for a WAV or OGG signature so that a
// broken file is reported in every kind of run.
//
// Loading never throws: a file that cannot be read or decoded logs one error line and gives null.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/content/Asset.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Asset {
public:
    // A clip without samples, `lengthSeconds` long (0 = unknown): plays as silence.
    explicit AudioClip(std::string name, float lengthSeconds = 0.0f);
    ~AudioClip() override;

    // Decodes WAV or OGG bytes; null (and an error line) when they are not a sound.
    static std::unique_ptr<AudioClip> Load(std::string name, std::span<const uint8_t> bytes);
    // Reads and decodes a file; the clip is named after the file name without its extension.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path);

    // Play length in seconds; 0 when unknown.
    float Length() const { return m_length; }
    bool HasSamples() const { return m_chunk != nullptr; }
    // The decoded samples for SdlMixerAudioBackend; null for a clip without samples. Freeing the
    // clip halts every mixer channel still playing it.
    Mix_Chunk* Chunk() const { return m_chunk.get(); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    AudioClip(std::string name, ChunkHandle chunk);

    ChunkHandle m_chunk;
    float m_length = 0.0f;
};

}  // namespace engine
