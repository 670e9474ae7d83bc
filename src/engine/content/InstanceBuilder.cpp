#include "engine/content/InstanceBuilder.h"

#include "engine/content/BuildContext.h"
#include "engine/content/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

std::unique_ptr<Node> MakeNode(const CompiledNode& description) {
    auto node = std::make_unique<Node>(description.name);
    node->SetAnchorMin(description.anchorMin);
    node->SetAnchorMax(description.anchorMax);
    node->SetAnchoredPosition(description.anchoredPosition);
    node->SetSizeDelta(description.sizeDelta);
    node->SetPivot(description.pivot);
    node->SetLocalRotation(description.rotation);
    node->SetLocalScale(description.scale);
    for (const CompiledComponent& component : description.components) {
        std::unique_ptr<Component> created = component.type->Create();
        created->SetEnabled(component.enabled);
        node->AddComponent(std::move(created));
    }
    for (const CompiledNode& child : description.children) {
        Node& added = node->AddChild(MakeNode(child));
        // A local position is read against the parent's rectangle, so it waits for the parent.
        if (child.position) {
            added.SetLocalPosition(*child.position);
        }
    }
    node->SetActive(description.active);
    return node;
}

bool ApplyFields(const CompiledNode& description, Node& node, BuildContext& build) {
    for (size_t i = 0; i < description.components.size(); ++i) {
        Component& component = *node.Components()[i];
        for (const FieldInfo::Applier& apply : description.components[i].fields) {
            if (!apply(component, build)) {
                return false;
            }
        }
    }
    for (size_t i = 0; i < description.children.size(); ++i) {
        if (!ApplyFields(description.children[i], *node.Child(i), build)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<Node> InstanceBuilder::Build(const CompiledTemplate& data, ContentError& error) {
    std::unique_ptr<Node> root = MakeNode(data.root);
    if (data.root.position) {
        root->SetLocalPosition(*data.root.position);
    }
    BuildContext build(error, *root, data.assets);
    if (!ApplyFields(data.root, *root, build)) {
        return nullptr;
    }
    return root;
}

}  // namespace engine
