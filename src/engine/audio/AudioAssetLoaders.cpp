#include "engine/audio/AudioAssetLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetData.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

std::unique_ptr<Asset> LoadSound(const AssetData& data, const AssetResolver&, ContentError& error) {
    std::unique_ptr<AudioClip> clip = AudioClip::Load(data.path, data.bytes);
    if (!clip) {
        error.Set("", "the sound cannot be decoded (WAV or OGG expected)");
        return nullptr;
    }
    return clip;
}

}  // namespace

void AudioAssetLoaders::RegisterStandIns(AssetDatabase& database) {
    for (const char* extension : {".wav", ".ogg"}) {
        database.RegisterStandIn(extension, [](const std::string& path) -> std::unique_ptr<Asset> {
            return std::make_unique<AudioClip>(path);
        });
    }
}

void AudioAssetLoaders::Register(AssetDatabase& database) {
    database.RegisterLoader(".wav", LoadSound);
    database.RegisterLoader(".ogg", LoadSound);
}

}  // namespace engine
