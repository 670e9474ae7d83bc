#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <cctype>

#include "engine/content/SceneFile.h"
#include "engine/content/TemplateAsset.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::unique_ptr<Asset> LoadTemplate(const AssetData& data, const AssetResolver& resolver,
                                    ContentError& error) {
    const std::string_view text(reinterpret_cast<const char*>(data.bytes.data()),
                                data.bytes.size());
    std::optional<Template> loaded = SceneFile::Compile(text, resolver, error);
    if (!loaded) {
        return nullptr;
    }
    return std::make_unique<TemplateAsset>(data.path, std::move(*loaded));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

AssetDatabase::AssetDatabase(std::string assetsFolder)
    : Object("AssetDatabase"), m_folder(std::move(assetsFolder)) {
    RegisterLoader(".json", LoadTemplate);
}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) {
    m_loaders[Lower(std::move(extension))] = std::move(loader);
}

Ref<Asset> AssetDatabase::Load(std::string_view path) {
    std::string error;
    Ref<Asset> asset = TryLoad(path, false, error);
    if (!asset) {
        Log::Error("content: " + error);
    }
    return asset;
}

Ref<Asset> AssetDatabase::TryLoad(std::string_view path, bool asText, std::string& error) {
    const std::optional<std::string> normalized = NormalizePath(path, error);
    if (!normalized) {
        return {};
    }
    const std::string key = CacheKey(*normalized, asText);
    if (const auto cached = m_cache.find(key); cached != m_cache.end()) {
        return Ref<Asset>(cached->second.get());
    }
    if (m_loading.count(key) != 0) {
        error = "the asset \"" + *normalized + "\" refers to itself while it loads";
        return {};
    }
    const std::string file = Files::JoinPath(m_folder, *normalized);
    std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(file);
    if (!bytes) {
        error = "cannot read the asset \"" + *normalized + "\" (" + file + ")";
        return asText ? Ref<Asset>() : StandInFor(*normalized, key, error);
    }
    AssetData data{*normalized, file, std::move(*bytes)};
    std::unique_ptr<Asset> asset;
    ContentError problem(file);
    if (asText) {
        asset = std::make_unique<TextAsset>(*normalized,
                                            std::string(data.bytes.begin(), data.bytes.end()));
    } else {
        m_loading.insert(key);
        asset = Decode(data, ExtensionOf(*normalized), AssetResolver(this), problem);
        m_loading.erase(key);
    }
    if (!asset) {
        error = "the asset \"" + *normalized + "\" cannot be loaded: " +
                (problem.HasError() ? problem.Text() : file + ": the loader gave nothing");
        return asText ? Ref<Asset>() : StandInFor(*normalized, key, error);
    }
    Ref<Asset> result(asset.get());
    m_cache.emplace(key, std::move(asset));
    return result;
}

Ref<Asset> AssetDatabase::StandInFor(const std::string& path, const std::string& key,
                                     std::string& error) {
    const auto standIn = m_standIns.find(ExtensionOf(path));
    if (standIn == m_standIns.end()) {
        return {};
    }
    std::unique_ptr<Asset> asset = standIn->second(path);
    if (!asset) {
        return {};
    }
    Log::Error("content: " + error + "; a stand-in is used");
    error.clear();
    Ref<Asset> result(asset.get());
    m_cache.emplace(key, std::move(asset));
    return result;
}

void AssetDatabase::RegisterStandIn(std::string extension, StandIn standIn) {
    m_standIns[Lower(std::move(extension))] = std::move(standIn);
}

void AssetDatabase::Release(std::string_view path) {
    std::string ignored;
    const std::optional<std::string> normalized = NormalizePath(path, ignored);
    if (!normalized) {
        return;
    }
    m_cache.erase(CacheKey(*normalized, false));
    m_cache.erase(CacheKey(*normalized, true));
}

bool AssetDatabase::IsLoaded(std::string_view path) const {
    std::string ignored;
    const std::optional<std::string> normalized = NormalizePath(path, ignored);
    return normalized && (m_cache.count(CacheKey(*normalized, false)) != 0 ||
                          m_cache.count(CacheKey(*normalized, true)) != 0);
}

std::unique_ptr<Asset> AssetDatabase::Decode(const AssetData& data, std::string extension,
                                             const AssetResolver& resolver,
                                             ContentError& error) const {
    const auto loader = m_loaders.find(Lower(std::move(extension)));
    if (loader == m_loaders.end()) {
        return std::make_unique<TextAsset>(data.path,
                                           std::string(data.bytes.begin(), data.bytes.end()));
    }
    return loader->second(data, resolver, error);
}

std::optional<std::string> AssetDatabase::NormalizePath(std::string_view path, std::string& error) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    if (path.empty()) {
        error = "an asset path is empty";
        return std::nullopt;
    }
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") {
            error = "the asset path \"" + std::string(path) + "\" climbs out of the assets folder";
            return std::nullopt;
        }
        start = slash + 1;
    }
    return std::string(path);
}

std::string AssetDatabase::ExtensionOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    return Lower(std::string(name.substr(dot)));
}

}  // namespace engine
