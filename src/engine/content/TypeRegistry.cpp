#include "engine/content/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Node is not a component, but content binds listeners to nodes ({"ref":"Menu"} as a target).
struct NodeMethods {
    static void Register(TypeBuilder<Node>& t) { t.Method("SetActive", &Node::SetActive); }
};

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so that registrations running during static initialisation in any
    // order find it ready.
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    auto node = std::make_unique<TypeInfo>(
        "Node", typeid(Node), TypeInfo::Factory{},
        [](const Object& object) { return dynamic_cast<const Node*>(&object) != nullptr; });
    TypeBuilder<Node> builder(*node);
    NodeMethods::Register(builder);
    Add(std::move(node));
}

bool TypeRegistry::IsFree(const std::string& name, std::type_index type) const {
    if (name.empty()) {
        Log::Error("TypeRegistry: a type cannot be registered without a name");
        return false;
    }
    if (m_byName.count(name) != 0) {
        Log::Error("TypeRegistry: the type name \"" + name +
                   "\" is registered twice; the first registration stays");
        return false;
    }
    if (const auto found = m_byType.find(type); found != m_byType.end()) {
        Log::Error("TypeRegistry: \"" + name + "\" names a type registered already as \"" +
                   found->second->Name() + "\"; the first registration stays");
        return false;
    }
    return true;
}

bool TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    const TypeInfo* added = info.get();
    m_byType.emplace(info->Type(), added);
    m_byName.emplace(info->Name(), std::move(info));
    return true;
}

bool TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    if (m_enums.count(type) != 0) {
        Log::Error("TypeRegistry: the enum \"" + info.name +
                   "\" is registered twice; the first registration stays");
        return false;
    }
    m_enums.emplace(type, std::move(info));
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object& object) const {
    return Find(std::type_index(typeid(object)));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    const auto found = m_enums.find(type);
    return found == m_enums.end() ? nullptr : &found->second;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : m_byName) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
