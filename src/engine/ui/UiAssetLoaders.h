#pragma once
// UiAssetLoaders: teaches an AssetDatabase (and the bundles that decode through it) the asset
// files of the UI and the animator. The app calls Register once, right after making its database.
//
//   extension       asset            file
//   .png .svg       SpriteAsset      the picture
//   .sprite         SpriteAsset      {"image": "art/panel.svg", "border": [left, top, right,
//   bottom]}
//                                    nine-slice borders in pixels of the picture's natural size
//   .ttf .otf       FontAsset        the font file
//   .mat            MaterialAsset    {"effect": "Plain" | "Blur" | "Blend",
//                                     "floats": {"_Size": 0}, "colors": {"_Color": "#FFFFFF"},
//                                     "textures": {"_FromTex": "art/a.svg"}}  (pictures)
//   .anim           AnimationClip    see AnimationClip.h
//
// A file that does not parse is an error of its load, naming the file and what is wrong.
namespace engine {

class AssetDatabase;

class UiAssetLoaders {
public:
    static void Register(AssetDatabase& database);
    // The game's stand-ins (AssetDatabase::RegisterStandIn) for pictures, sliced sprites and
    // animations: a magenta and white checkerboard that no authored art looks like, and an
    // animation without tracks or events that says it is a stand-in (AnimationClip::IsStandIn).
    static void RegisterStandIns(AssetDatabase& database);
};

}  // namespace engine
