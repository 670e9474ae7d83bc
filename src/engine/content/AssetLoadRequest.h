#pragma once
// AssetLoadRequest: the asynchronous load of one named asset from a Bundle, polled by the frame
// loop (the level loader checks it every 0.1 s). The load runs on the main thread at the first
// poll after Bundle::LoadAssetAsync, so a request never completes inside the call that made it.
//
// Done with no asset when the bundle holds no asset of that name, when the asset is broken, or
// when the bundle was unloaded (or destroyed) before the poll; Error() then says why.
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"

namespace engine {

class Bundle;

class AssetLoadRequest {
public:
    AssetLoadRequest(Bundle& bundle, std::string name);

    // Polls; true once the load has run.
    bool IsDone();
    const std::string& Name() const { return m_name; }
    // The loaded asset (null until done, or when there is none).
    const Ref<Asset>& GetAsset() const { return m_asset; }
    template <class T>
    Ref<T> GetAsset() const {
        return m_asset.template As<T>();
    }
    // The loaded template, or an empty one when the asset is not a template or there is none.
    Template GetTemplate() const;
    const std::string& Error() const { return m_error; }

private:
    Ref<Object> m_bundle;  // a Bundle; kept as an Object so that Bundle may be incomplete here
    std::string m_name;
    bool m_done = false;
    Ref<Asset> m_asset;
    std::string m_error;
};

}  // namespace engine
