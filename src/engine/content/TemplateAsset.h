#pragma once
// TemplateAsset: a template as an asset: a ".json" scene or template file loaded through the
// AssetDatabase, or a named template loaded from a Bundle. Owned by whoever loaded it; once it is
// released or its bundle unloaded, Refs to it read null (copies of its Template stay usable).
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Template.h"
#include "engine/scene/Node.h"

namespace engine {

class TemplateAsset : public Asset {
public:
    TemplateAsset(std::string path, Template value)
        : Asset(std::move(path)), m_template(std::move(value)) {}

    const Template& GetTemplate() const { return m_template; }
    std::unique_ptr<Node> Instantiate() const { return m_template.Instantiate(); }

private:
    Template m_template;
};

}  // namespace engine
