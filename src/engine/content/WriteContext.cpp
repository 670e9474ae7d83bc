#include "engine/content/WriteContext.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

ContentJson WriteContext::ReferenceTo(const Object* object) {
    if (!object) {
        return nullptr;
    }
    const auto* node = dynamic_cast<const Node*>(object);
    const auto* component = dynamic_cast<const Component*>(object);
    if (component) {
        node = &component->GetNode();
    }
    if (!node) {
        Warn("a reference to \"" + object->GetName() +
             "\", neither a node nor a component, is written as null");
        return nullptr;
    }
    std::vector<const Node*> chain;
    for (const Node* n = node; n != &m_root; n = n->Parent()) {
        if (!n) {
            Warn("a reference to \"" + node->Path() +
                 "\" points outside the written tree; it is written as null");
            return nullptr;
        }
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* step = *it;
        path += (path.empty() ? "" : "/") + step->GetName();
        if (step->Parent()->Find(step->GetName()) != step) {
            Warn("\"" + path +
                 "\" names an earlier sibling too; a reference to it will find that one");
        }
    }
    ContentJson reference = {{"ref", path}};
    if (component) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*component);
        if (!type) {
            Warn("a reference to a component of an unregistered type on \"" + node->Path() +
                 "\" is written as null");
            return nullptr;
        }
        for (const auto& other : node->Components()) {
            if (type->IsInstance(*other)) {
                if (other.get() != component) {
                    Warn("\"" + path + "\" has an earlier " + type->Name() +
                         "; a reference to the later one will find that one");
                }
                break;
            }
        }
        reference["component"] = type->Name();
    }
    return reference;
}

ContentJson WriteContext::TemplateValue(const Template& value) {
    if (value.IsEmpty()) {
        return nullptr;
    }
    if (!value.Name().empty()) {
        CollectNamed(value.Name(), value);
        return ContentJson{{"template", value.Name()}};
    }
    for (const auto& [name, dependency] : value.Dependencies()) {
        CollectNamed(name, dependency);
    }
    return value.Json();
}

void WriteContext::CollectNamed(const std::string& name, const Template& value) {
    if (m_templates.contains(name)) {
        if (m_templates[name] != value.Json()) {
            Warn("two different templates are named \"" + name + "\"; the first one is written");
        }
        return;
    }
    m_templates[name] = value.Json();
    for (const auto& [dependencyName, dependency] : value.Dependencies()) {
        CollectNamed(dependencyName, dependency);
    }
}

}  // namespace engine
