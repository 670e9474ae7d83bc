#include "engine/content/Bundle.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string CacheKey(std::string_view name, bool asText) {
    return (asText ? "text:" : "asset:") + std::string(name);
}

}  // namespace

Bundle::Bundle(std::string file, BundleContents contents, AssetDatabase* database)
    : Object(file),
      m_file(std::move(file)),
      m_database(database),
      m_library(std::make_unique<TemplateLibrary>(std::move(contents.templates), "/root/templates",
                                                  AssetResolver(m_database.Get(), this))),
      m_entries(std::move(contents.assets)) {}

Bundle::~Bundle() = default;

bool Bundle::Contains(std::string_view name) const {
    return m_loaded && ((m_library && m_library->Contains(name)) || m_entries.count(name) != 0);
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    if (!m_loaded) {
        return names;
    }
    names = m_library->Names();
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

AssetLoadRequest Bundle::LoadAssetAsync(std::string name) {
    return AssetLoadRequest(*this, std::move(name));
}

Ref<Asset> Bundle::LoadAsset(std::string_view name) {
    if (!Contains(name)) {
        Log::Warning("content: " + m_file + ": the bundle holds no asset named \"" +
                     std::string(name) + "\"" + (m_loaded ? "" : " (it was unloaded)"));
        return {};
    }
    std::string error;
    Ref<Asset> asset = FindAsset(name, false, error);
    if (!asset) {
        Log::Error("content: " + error);
    }
    return asset;
}

Ref<Asset> Bundle::FindAsset(std::string_view name, bool asText, std::string& error) {
    if (!m_loaded) {
        error = m_file + ": the bundle was unloaded";
        return {};
    }
    const std::string key = CacheKey(name, asText);
    if (const auto cached = m_assets.find(key); cached != m_assets.end()) {
        return Ref<Asset>(cached->second.get());
    }
    std::unique_ptr<Asset> asset;
    ContentError problem(m_file);
    if (m_library->Contains(name)) {
        if (asText) {
            error = m_file + ": \"" + std::string(name) + "\" is a template, not a file";
            return {};
        }
        Template compiled;
        if (m_library->Get(std::string(name), problem, compiled) !=
            TemplateLibrary::Status::Ready) {
            error = problem.HasError() ? problem.Text()
                                       : m_file + ": the template \"" + std::string(name) +
                                             "\" refers back to itself";
            return {};
        }
        asset = std::make_unique<TemplateAsset>(std::string(name), std::move(compiled));
    } else if (const auto entry = m_entries.find(name); entry != m_entries.end()) {
        AssetData data{std::string(name), m_file + " (" + std::string(name) + ")",
                       entry->second.bytes};
        if (asText || !m_database) {
            asset = std::make_unique<TextAsset>(data.path,
                                                std::string(data.bytes.begin(), data.bytes.end()));
        } else if (m_decoding.count(key) != 0) {
            error = data.file + ": the asset refers to itself while it loads";
            return {};
        } else {
            m_decoding.insert(key);
            asset = m_database->Decode(data, "." + entry->second.type,
                                       AssetResolver(m_database.Get(), this), problem);
            m_decoding.erase(key);
        }
        if (!asset) {
            error = problem.HasError() ? problem.Text() : data.file + ": the loader gave nothing";
            return {};
        }
    } else {
        error = m_file + ": the bundle holds no asset named \"" + std::string(name) + "\"";
        return {};
    }
    Ref<Asset> result(asset.get());
    m_assets.emplace(key, std::move(asset));
    return result;
}

void Bundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        m_assets.clear();
        m_kept.clear();
    } else {
        for (auto& [key, asset] : m_assets) {
            m_kept.push_back(std::move(asset));
        }
        m_assets.clear();
    }
    m_library.reset();
    m_entries.clear();
    m_loaded = false;
}

}  // namespace engine
