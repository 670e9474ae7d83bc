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
// Long clips are streamed: a file of kStreamFromBytes or more (the soundtrack) keeps its file bytes
// and is decoded a buffer at a time while it plays, on the mixer's one music stream, instead of
// being held decoded (four times the bytes of a 22 kHz mono WAV at the device's 44.1 kHz stereo).
// Only one streamed clip sounds at a time: starting another ends the one before.
//
// Loading never throws: a file that cannot be read or decoded logs one error line and gives null.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr size_t kStreamFromBytes = size_t{256} << 10;

    // A clip without samples, `lengthSeconds` long (0 = unknown): plays as silence.
    explicit AudioClip(std::string name, float lengthSeconds = 0.0f);
    ~AudioClip() override;

    // Decodes WAV or OGG bytes; null (and an error line) when they are not a sound.
    static std::unique_ptr<AudioClip> Load(std::string name, std::span<const uint8_t> bytes);
    // Reads and decodes a file; the clip is named after the file name without its extension.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path);

    // Play length in seconds; 0 when unknown.
    float Length() const { return m_length; }
    bool HasSamples() const { return m_chunk != nullptr || m_music != nullptr; }
    bool IsStreamed() const { return m_music != nullptr; }
    // The decoded samples for SdlMixerAudioBackend; null for a clip without samples or a streamed
    // one. Freeing the clip halts every mixer channel still playing it.
    Mix_Chunk* Chunk() const { return m_chunk.get(); }
    // The stream of a streamed clip; null otherwise. Freeing the clip halts it if it plays.
    _Mix_Music* Music() const { return m_music.get(); }
    // Bytes the clip holds for its sound: the decoded samples, or a streamed clip's file.
    size_t HeldBytes() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };
    using MusicHandle = std::unique_ptr<_Mix_Music, MusicDeleter>;

    AudioClip(std::string name, ChunkHandle chunk);
    // Null when the mixer cannot stream these bytes (they are then decoded whole).
    static std::unique_ptr<AudioClip> Streamed(const std::string& name,
                                               std::span<const uint8_t> bytes);

    ChunkHandle m_chunk;
    // The stream reads the file bytes in place, so they go after it.
    std::vector<uint8_t> m_file;
    MusicHandle m_music;
    float m_length = 0.0f;
};

}  // namespace engine
