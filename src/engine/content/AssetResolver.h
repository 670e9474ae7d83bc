#pragma once
// AssetResolver: where a template's asset references are looked up: in the bundle the template
// came from first, then in the asset database. Each compiled template keeps one, so that every
// instance resolves its {"asset":...} fields the same way.
//
// Both links are Refs: once the bundle is unloaded (or the database destroyed) lookups skip it,
// and a reference found nowhere is an error of the load or the instantiation. (They are kept as
// Ref<Object> so that this header, included everywhere, needs neither class complete.)
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Asset;
class AssetDatabase;
class Bundle;

class AssetResolver {
public:
    AssetResolver() = default;
    // Either may be null; neither is owned.
    explicit AssetResolver(AssetDatabase* database, Bundle* bundle = nullptr);

    // The asset named `path` (loaded as a TextAsset when `asText`), or null with `error` set to a
    // message naming the path.
    Ref<Asset> Resolve(const std::string& path, bool asText, std::string& error) const;

    // Null once gone.
    AssetDatabase* Database() const;
    Bundle* FromBundle() const;

private:
    Ref<Object> m_database;
    Ref<Object> m_bundle;
};

}  // namespace engine
