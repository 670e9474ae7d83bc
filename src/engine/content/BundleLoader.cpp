#include "engine/content/BundleLoader.h"

#include "engine/content/AssetDatabase.h"
#include "engine/platform/Files.h"

namespace engine {

BundleLoader::BundleLoader(AssetDatabase& assets) : m_folder(assets.Folder()), m_assets(&assets) {}

BundleOpenRequest BundleLoader::OpenAsync(std::string_view path) const {
    return BundleOpenRequest(Files::JoinPath(m_folder, path), m_assets.Get());
}

}  // namespace engine
