#pragma once
// BundleLoader: opens level bundles from the packaged assets folder. One per game, made with the
// asset database whose folder holds the bundles and whose loaders decode their files.
//
//   BundleLoader bundles(assets);
//   BundleOpenRequest open = bundles.OpenAsync(ToLower(levelPath));   // polled, see Bundle.h
#include <string>
#include <string_view>

#include "engine/content/AssetDatabase.h"
#include "engine/content/BundleOpenRequest.h"
#include "engine/core/Ref.h"

namespace engine {

class BundleLoader {
public:
    explicit BundleLoader(AssetDatabase& assets);

    // Starts opening the bundle file at `path`, relative to the assets folder.
    BundleOpenRequest OpenAsync(std::string_view path) const;

private:
    std::string m_folder;
    Ref<AssetDatabase> m_assets;
};

}  // namespace engine
