#pragma once
// AssetResolver: where a template's asset references are looked up: in the bundle the template
// came from first, then in the asset database. Each compiled template keeps one, so that every
// instance resolves its {"asset":...} fields the same way.
//
// Both links are Refs: once the bundle is unloaded (or the database destroyed) lookups skip it,
// and a reference found nowhere is an error of the load or the instantiation.
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Asset;
class AssetDatabase;
class Bundle;

class AssetResolver {
public:
    AssetResolver() = default;
    explicit AssetResolver(Ref<AssetDatabase> database, Ref<Bundle> bundle = {})
        : m_database(std::move(database)), m_bundle(std::move(bundle)) {}

    // The asset named `path` (loaded as a TextAsset when `asText`), or null with `error` set to a
    // message naming the path.
    Ref<Asset> Resolve(const std::string& path, bool asText, std::string& error) const;

    const Ref<AssetDatabase>& Database() const { return m_database; }
    const Ref<Bundle>& FromBundle() const { return m_bundle; }

private:
    Ref<AssetDatabase> m_database;
    Ref<Bundle> m_bundle;
};

}  // namespace engine
