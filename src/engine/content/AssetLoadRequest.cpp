#include "engine/content/AssetLoadRequest.h"

#include "engine/content/Bundle.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"

namespace engine {

AssetLoadRequest::AssetLoadRequest(Bundle& bundle, std::string name)
    : m_bundle(&bundle), m_name(std::move(name)) {}

bool AssetLoadRequest::IsDone() {
    if (m_done) {
        return true;
    }
    m_done = true;
    auto* bundle = static_cast<Bundle*>(m_bundle.Get());
    if (!bundle || !bundle->IsLoaded()) {
        m_error = "the bundle was unloaded before \"" + m_name + "\" was loaded";
        Log::Warning("content: " + m_error);
        return true;
    }
    m_asset = bundle->LoadAsset(m_name);
    if (!m_asset) {
        m_error = bundle->Contains(m_name) ? "\"" + m_name + "\" could not be loaded"
                                           : "the bundle holds no asset named \"" + m_name + "\"";
    }
    return true;
}

Template AssetLoadRequest::GetTemplate() const {
    const Ref<TemplateAsset> asset = m_asset.As<TemplateAsset>();
    return asset ? asset->GetTemplate() : Template{};
}

}  // namespace engine
