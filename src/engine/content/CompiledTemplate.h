#pragma once
// CompiledTemplate: the checked description of one template that every instance is built from
// (made by TemplateCompiler, read by InstanceBuilder, shared by the Template values). Nothing in
// it refers to a live object: node data, component types and, per field, the Applier that sets
// the member on a new component.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentJson.h"
#include "engine/content/FieldInfo.h"
#include "engine/content/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class TypeInfo;

struct CompiledComponent {
    const TypeInfo* type = nullptr;  // lives in the registry for the whole process
    bool enabled = true;
    std::vector<FieldInfo::Applier> fields;
};

// Node data with the defaults of a new Node for every key the file leaves out.
struct CompiledNode {
    std::string name = "Node";
    bool active = true;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    std::optional<Vector3> position;  // applied after the rectangle, once the node has its parent
    float rotation = 0.0f;
    Vector3 scale = Vector3::One();
    std::vector<CompiledComponent> components;
    std::vector<CompiledNode> children;
};

struct CompiledTemplate {
    std::string name;
    std::string file;
    ContentJson source;
    CompiledNode root;
    AssetResolver assets;
    std::vector<std::pair<std::string, Template>> dependencies;
};

}  // namespace engine
