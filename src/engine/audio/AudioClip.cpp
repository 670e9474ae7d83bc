#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool MixerIsOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// Seconds of sound in a chunk, from the device format the mixer converted it to.
float ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return 0.0f;
    }
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frequency <= 0 || bytesPerFrame <= 0) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(chunk.alen) / bytesPerFrame / frequency);
}

bool StartsWith(std::span<const uint8_t> bytes, size_t offset, const char* tag) {
    const size_t length = std::strlen(tag);
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, tag, length) == 0;
}

// The containers the game ships sounds in; used where the mixer cannot decode to check.
bool HasSoundSignature(std::span<const uint8_t> bytes) {
    const bool wav = StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE");
    return wav || StartsWith(bytes, 0, "OggS");
}

}  // namespace

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void AudioClip::MusicDeleter::operator()(_Mix_Music* music) const {
    Mix_FreeMusic(music);
}

size_t AudioClip::HeldBytes() const {
    if (m_music) {
        return m_file.size();
    }
    return m_chunk ? m_chunk->alen : 0;
}

std::unique_ptr<AudioClip> AudioClip::Streamed(const std::string& name,
                                               std::span<const uint8_t> bytes) {
    std::unique_ptr<AudioClip> clip(new AudioClip(name));
    clip->m_file.assign(bytes.begin(), bytes.end());
    // freesrc = 1: the stream closes the memory reader when it is freed, or at once on failure.
    SDL_RWops* reader =
        SDL_RWFromConstMem(clip->m_file.data(), static_cast<int>(clip->m_file.size()));
    clip->m_music.reset(reader ? Mix_LoadMUS_RW(reader, 1) : nullptr);
    if (!clip->m_music) {
        return nullptr;
    }
    const double seconds = Mix_MusicDuration(clip->m_music.get());
    clip->m_length = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    return clip;
}

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : Asset(std::move(name)), m_length(lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

AudioClip::AudioClip(std::string name, ChunkHandle chunk)
    : Asset(std::move(name)), m_chunk(std::move(chunk)), m_length(ChunkLength(*m_chunk)) {}

AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::Load(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("Audio clip '" + name +
                   "' could not be loaded: " + (bytes.empty() ? "no data" : "file too large"));
        return nullptr;
    }
    if (!MixerIsOpen()) {
        if (!HasSoundSignature(bytes)) {
            Log::Error("Audio clip '" + name + "' could not be loaded: not a WAV or OGG file");
            return nullptr;
        }
        return std::make_unique<AudioClip>(std::move(name));
    }
    if (bytes.size() >= kStreamFromBytes) {
        if (std::unique_ptr<AudioClip> streamed = Streamed(name, bytes)) {
            return streamed;
        }
    }
    // freesrc = 1: the mixer closes the memory stream whether or not decoding works.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    ChunkHandle chunk(stream ? Mix_LoadWAV_RW(stream, 1) : nullptr);
    if (!chunk) {
        Log::Error("Audio clip '" + name + "' could not be decoded: " + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(chunk)));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    const std::string failure = "Audio clip '" + name + "' could not be loaded: ";
    // Only regular files: reading a directory through a stream buffer throws.
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    const uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
    if (!regular || error) {
        Log::Error(failure + "cannot read " + path);
        return nullptr;
    }
    if (size > static_cast<uintmax_t>(INT_MAX)) {
        Log::Error(failure + "file too large");
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::Error(failure + "cannot read " + path);
        return nullptr;
    }
    return Load(name, bytes);
}

}  // namespace engine
