#pragma once
// AudioAssetLoaders: teaches an AssetDatabase (and the bundles that decode through it) the sound
// files: ".wav" and ".ogg" become AudioClips. The app calls Register once, right after making its
// database and opening its audio backend (clips decoded without an open mixer play as silence).
namespace engine {

class AssetDatabase;

class AudioAssetLoaders {
public:
    static void Register(AssetDatabase& database);
    // The game's stand-in for a sound that cannot be loaded: a silent clip.
    static void RegisterStandIns(AssetDatabase& database);
};

}  // namespace engine
