#pragma once
// BuildContext: what a field's Applier sees while InstanceBuilder sets the fields of one new
// instance: the instance's root (to resolve ObjectAddresses), the template's asset resolver, and
// the error record of the instantiation. Made by InstanceBuilder only.
#include <string>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/ObjectAddress.h"

namespace engine {

class Asset;
class Node;
class Object;

class BuildContext {
public:
    BuildContext(ContentError& error, Node& root, const AssetResolver& assets)
        : m_error(error), m_root(root), m_assets(assets) {}
    BuildContext(const BuildContext&) = delete;
    BuildContext& operator=(const BuildContext&) = delete;

    // The node or component at `address` in this instance; null when the address does not fit
    // (never for an address the compiler made for this template).
    Object* Find(const ObjectAddress& address) const;
    // Null (and the error recorded at `jsonPath`) when the asset cannot be found any more.
    Ref<Asset> ResolveAsset(const std::string& path, bool asText, const std::string& jsonPath);
    // Records the problem and returns false.
    bool Fail(const std::string& jsonPath, std::string message) {
        return m_error.Set(jsonPath, std::move(message));
    }

private:
    ContentError& m_error;
    Node& m_root;
    const AssetResolver& m_assets;
};

}  // namespace engine
