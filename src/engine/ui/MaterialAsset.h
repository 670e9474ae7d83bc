#pragma once
// MaterialAsset: a material described in content (a .mat file: its effect and its float and
// colour parameters), shared by every graphic that names it. A graphic that animates its
// parameters works on its own copy (Material::Clone) so that the others keep theirs.
#include <memory>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialAsset : public Asset {
public:
    MaterialAsset(std::string path, std::unique_ptr<Material> material)
        : Asset(std::move(path)), m_material(std::move(material)) {}

    Material& GetMaterial() const { return *m_material; }

private:
    std::unique_ptr<Material> m_material;
};

}  // namespace engine
