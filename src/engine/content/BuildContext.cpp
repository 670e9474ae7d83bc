#include "engine/content/BuildContext.h"

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

Object* BuildContext::Find(const ObjectAddress& address) const {
    Node* node = &m_root;
    for (const uint32_t index : address.childIndices) {
        node = node->Child(index);
        if (!node) {
            return nullptr;
        }
    }
    if (address.component < 0) {
        return node;
    }
    const auto& components = node->Components();
    const auto index = static_cast<size_t>(address.component);
    return index < components.size() ? components[index].get() : nullptr;
}

Ref<Asset> BuildContext::ResolveAsset(const std::string& path, bool asText,
                                      const std::string& jsonPath) {
    std::string message;
    Ref<Asset> asset = m_assets.Resolve(path, asText, message);
    if (!asset) {
        Fail(jsonPath, message);
    }
    return asset;
}

}  // namespace engine
