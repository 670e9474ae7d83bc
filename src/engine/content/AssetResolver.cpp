#include "engine/content/AssetResolver.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Bundle.h"

namespace engine {

AssetResolver::AssetResolver(AssetDatabase* database, Bundle* bundle)
    : m_database(database), m_bundle(bundle) {}

AssetDatabase* AssetResolver::Database() const {
    return static_cast<AssetDatabase*>(m_database.Get());
}

Bundle* AssetResolver::FromBundle() const {
    return static_cast<Bundle*>(m_bundle.Get());
}

Ref<Asset> AssetResolver::Resolve(const std::string& path, bool asText, std::string& error) const {
    if (Bundle* bundle = FromBundle(); bundle && bundle->Contains(path)) {
        return bundle->FindAsset(path, asText, error);
    }
    if (AssetDatabase* database = Database()) {
        return database->TryLoad(path, asText, error);
    }
    error = "no asset \"" + path + "\"" + (m_bundle ? " in the bundle" : "") +
            " and no asset database to look in";
    return {};
}

}  // namespace engine
