#pragma once
// AssetDatabase: loads the packaged assets by path (relative to the assets folder given at
// construction), caches them by path and owns them until Release. Higher modules register a
// loader per file extension (the renderer: ".svg" and ".png" to sprites); the database itself
// reads ".json" files as templates (TemplateAsset) and any other file as a TextAsset.
//
//   AssetDatabase assets(files.AssetsFolder());
//   assets.RegisterLoader(".png", LoadSprite);
//   Ref<Sprite> icon = assets.Load<Sprite>("art/icon.png");   // cached: the same object next time
//   assets.Release("art/icon.png");                           // icon now reads null
//
// Any file may be loaded as a TextAsset (Load<TextAsset>) whatever its extension's loader. Bundles
// decode their entries with the same loaders (Decode). Main thread only.
//
// Stand-ins: the game registers one per extension (a visible placeholder picture, a silent
// sound, an animation marked as a stand-in) so that one damaged or missing packaged file never
// keeps a scene from loading. A file that cannot be read or decoded then logs its error line,
// "; a stand-in is used", and the stand-in is cached under its path. Without a stand-in for the
// extension (tools, tests) a failed load stays a failure.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/AssetData.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetDatabase : public Object {
public:
    // Decodes one asset; null with the problem recorded in `error` when the bytes are not what
    // the loader reads. `resolver` is where assets the new asset refers to are looked up.
    using Loader = std::function<std::unique_ptr<Asset>(
        const AssetData& data, const AssetResolver& resolver, ContentError& error)>;

    explicit AssetDatabase(std::string assetsFolder);
    ~AssetDatabase() override;

    const std::string& Folder() const { return m_folder; }

    // `extension` with its dot, in any case (".svg"); replaces an earlier loader of it.
    void RegisterLoader(std::string extension, Loader loader);
    // Makes the stand-in for an asset of `path` that cannot be loaded (see above).
    using StandIn = std::function<std::unique_ptr<Asset>(const std::string& path)>;
    void RegisterStandIn(std::string extension, StandIn standIn);

    // The cached asset, or the file read and decoded now; null with one error line when the file
    // is missing or broken.
    Ref<Asset> Load(std::string_view path);
    // Null (with an error line) also when the asset is not a T.
    template <class T>
    Ref<T> Load(std::string_view path);
    // As Load, but quiet: a problem is described in `error` instead of logged.
    Ref<Asset> TryLoad(std::string_view path, bool asText, std::string& error);

    // Frees the asset loaded from `path` (as either kind): Refs to it read null from now on.
    void Release(std::string_view path);
    bool IsLoaded(std::string_view path) const;

    // Decodes bytes with the loader of `extension` (".svg"; a bundle entry's type), or into a
    // TextAsset when no loader is registered for it.
    std::unique_ptr<Asset> Decode(const AssetData& data, std::string extension,
                                  const AssetResolver& resolver, ContentError& error) const;

    // "art/x.svg" from "/art/x.svg"; nullopt (with `error` set) for an empty path or one that
    // climbs out of the folder with "..".
    static std::optional<std::string> NormalizePath(std::string_view path, std::string& error);
    // ".svg" for "art/X.SVG"; empty when the file name has no extension.
    static std::string ExtensionOf(std::string_view path);

private:
    // The registered stand-in for `path`, cached under `key`, its error logged and cleared; null
    // when the extension has none.
    Ref<Asset> StandInFor(const std::string& path, const std::string& key, std::string& error);
    std::string CacheKey(const std::string& path, bool asText) const {
        return (asText ? "text:" : "asset:") + path;
    }

    std::string m_folder;
    std::map<std::string, Loader, std::less<>> m_loaders;
    std::map<std::string, StandIn, std::less<>> m_standIns;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> m_cache;
    std::set<std::string, std::less<>>
        m_loading;  // a template that refers to itself must not recurse
};

template <class T>
Ref<T> AssetDatabase::Load(std::string_view path) {
    std::string error;
    const Ref<Asset> asset = TryLoad(path, std::is_same_v<T, TextAsset>, error);
    if (!asset) {
        Log::Error("content: " + error);
        return {};
    }
    Ref<T> typed = asset.template As<T>();
    if (!typed) {
        Log::Error("content: " + asset->Path() + ": the asset is not of the type asked for");
    }
    return typed;
}

}  // namespace engine
