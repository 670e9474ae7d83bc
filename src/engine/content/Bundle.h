#pragma once
// Bundle: an opened level bundle: named templates (a level's template, named by the level path,
// case preserved) and the files they use (art, text). Made by BundleOpenRequest when the worker
// has read the file; owned by that request.
//
//   BundleOpenRequest open = loader.OpenAsync("levels/handlingemotions/scene1");
//   while (!open.IsDone()) co_await WaitForSeconds{0.1f};
//   AssetLoadRequest load = open.Bundle()->LoadAssetAsync("Levels/HandlingEmotions/Scene1");
//   while (!load.IsDone()) co_await WaitForSeconds{0.1f};
//   Template level = load.GetTemplate();          // empty when the bundle has no such asset
//   ...
//   open.Bundle()->Unload(true);                  // templates and decoded files freed
//
// Everything loaded from a bundle is owned by it: templates are compiled, and files decoded (with
// the asset database's loaders), on first use and cached. Asset references inside the bundle's
// templates look in the bundle first, then in the asset database. Unload(true) frees all of it at
// once: Refs to those assets read null. Unload(false) frees only the bundle's own data (no more
// loads) and keeps what was loaded until the Bundle itself goes. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetLoadRequest.h"
#include "engine/content/BundleContents.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class TemplateLibrary;

class Bundle : public Object {
public:
    // `database` (may be null: files then load as TextAssets) decodes the files; it is not owned.
    Bundle(std::string file, BundleContents contents, AssetDatabase* database);
    ~Bundle() override;

    const std::string& File() const { return m_file; }
    // False once Unload has run.
    bool IsLoaded() const { return m_loaded; }
    // True when the bundle holds a template or a file of that name (case preserved).
    bool Contains(std::string_view name) const;
    // Template names, then file names.
    std::vector<std::string> AssetNames() const;

    // Starts loading the named asset; the load runs on a later poll of the request, never inside
    // this call.
    AssetLoadRequest LoadAssetAsync(std::string name);
    // Loads now. Null for a name the bundle does not hold (a warning), or a broken template or
    // file (one error line naming the bundle and the JSON path).
    Ref<Asset> LoadAsset(std::string_view name);
    // As LoadAsset, but quiet: the problem is described in `error`. `asText` reads a file's bytes
    // as a TextAsset whatever its type.
    Ref<Asset> FindAsset(std::string_view name, bool asText, std::string& error);

    void Unload(bool unloadAllLoadedObjects);

private:
    std::string m_file;
    Ref<AssetDatabase> m_database;
    bool m_loaded = true;
    std::unique_ptr<TemplateLibrary> m_library;
    std::map<std::string, BundleEntry, std::less<>> m_entries;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> m_assets;  // by kind and name
    std::vector<std::unique_ptr<Asset>> m_kept;                           // after Unload(false)
    std::set<std::string, std::less<>> m_decoding;  // a file that refers to itself must not recurse
};

}  // namespace engine
