#include "engine/content/CompileContext.h"

#include <algorithm>

#include "engine/content/CompiledTemplate.h"
#include "engine/content/TemplateCompiler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// The child of `node` reached by a '/'-separated path of names, the first child of each name, as
// Node::Find walks it; empty and "." steps stay where they are.
const CompiledNode* FindNode(const CompiledNode& root, std::string_view path,
                             std::vector<uint32_t>& indices) {
    const CompiledNode* node = &root;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") {
            continue;
        }
        const CompiledNode* next = nullptr;
        for (size_t i = 0; i < node->children.size(); ++i) {
            if (node->children[i].name == name) {
                next = &node->children[i];
                indices.push_back(static_cast<uint32_t>(i));
                break;
            }
        }
        node = next;
    }
    return node;
}

std::string NodeLabel(const std::string& path) {
    return path.empty() || path == "." ? std::string("the root node") : "the node \"" + path + "\"";
}

}  // namespace

CompileContext::CompileContext(ContentError& error, std::string basePath, const CompiledNode& root,
                               TemplateLibrary* library, const AssetResolver& assets,
                               Dependencies& dependencies)
    : m_error(error),
      m_basePath(std::move(basePath)),
      m_root(root),
      m_library(library),
      m_assets(assets),
      m_dependencies(dependencies) {}

bool CompileContext::Fail(std::string message) {
    return m_error.Set(Path(), std::move(message));
}

std::string CompileContext::Path() const {
    std::string path = m_basePath;
    for (const std::string& step : m_steps) {
        path += "/" + step;
    }
    return path;
}

std::optional<CompileContext::Target> CompileContext::ResolveTarget(const ContentJson& value,
                                                                    TargetRule rule,
                                                                    std::type_index wanted) {
    if (!value.is_object()) {
        Fail("expected a reference {\"ref\": PATH} or {\"ref\": PATH, \"component\": TYPE}, got " +
             ContentError::Describe(value));
        return std::nullopt;
    }
    for (const auto& [key, item] : value.items()) {
        if (key != "ref" && key != "component") {
            auto step = At(key);
            Fail("unknown key \"" + key + "\" in a reference (ref, component)");
            return std::nullopt;
        }
    }
    const auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string()) {
        auto step = At("ref");
        Fail(ref == value.end()
                 ? "a reference needs \"ref\": the path of a node below the template's root"
                 : "expected a node path, got " + ContentError::Describe(*ref));
        return std::nullopt;
    }
    const auto& path = ref->get_ref<const std::string&>();
    Target target;
    const CompiledNode* node = FindNode(m_root, path, target.address.childIndices);
    if (!node) {
        auto step = At("ref");
        Fail("no node \"" + path + "\" below the template's root");
        return std::nullopt;
    }

    const TypeRegistry& registry = TypeRegistry::Instance();
    const auto component = value.find("component");
    if (component == value.end()) {
        if (rule == TargetRule::Component) {
            Fail("this field refers to a component: name its type in \"component\"");
            return std::nullopt;
        }
        target.type = registry.Find<Node>();
        return target;
    }
    auto step = At("component");
    if (rule == TargetRule::Node) {
        Fail("this field refers to a node: leave out \"component\"");
        return std::nullopt;
    }
    if (!component->is_string()) {
        Fail("expected a component type name, got " + ContentError::Describe(*component));
        return std::nullopt;
    }
    const auto& typeName = component->get_ref<const std::string&>();
    const TypeInfo* named = registry.Find(typeName);
    if (!named) {
        Fail("unknown component type \"" + typeName + "\"");
        return std::nullopt;
    }
    const auto found = std::find_if(node->components.begin(), node->components.end(),
                                    [&](const CompiledComponent& c) { return c.type->Is(*named); });
    if (found == node->components.end()) {
        Fail(NodeLabel(path) + " has no " + typeName + " component");
        return std::nullopt;
    }
    target.type = found->type;
    target.address.component = static_cast<int>(found - node->components.begin());
    if (rule == TargetRule::Component && wanted != std::type_index(typeid(Component))) {
        const TypeInfo* wantedType = registry.Find(wanted);
        if (wantedType && !target.type->Is(*wantedType)) {
            Fail("the " + target.type->Name() + " of " + NodeLabel(path) + " is not a " +
                 wantedType->Name() + ", which this field holds");
            return std::nullopt;
        }
    }
    return target;
}

std::optional<Template> CompileContext::CompileInlineTemplate(const ContentJson& node) {
    std::optional<Template> compiled =
        TemplateCompiler::Compile(node, Path(), "", false, {m_error, m_library, m_assets});
    if (!compiled) {
        return std::nullopt;
    }
    for (const auto& dependency : compiled->Dependencies()) {
        const bool known = std::any_of(m_dependencies.begin(), m_dependencies.end(),
                                       [&](const auto& d) { return d.first == dependency.first; });
        if (!known) {
            m_dependencies.push_back(dependency);
        }
    }
    return compiled;
}

std::optional<Template> CompileContext::NamedTemplate(const std::string& name) {
    if (!m_library) {
        Fail("no template \"" + name + "\": this file has no \"templates\"");
        return std::nullopt;
    }
    Template found;
    switch (m_library->Get(name, m_error, found)) {
        case TemplateLibrary::Status::Ready:
            break;
        case TemplateLibrary::Status::Missing:
            Fail("no template \"" + name + "\" in this file's \"templates\"");
            return std::nullopt;
        case TemplateLibrary::Status::InCycle:
            Fail("the template \"" + name + "\" refers back to itself");
            return std::nullopt;
        case TemplateLibrary::Status::Broken:
            return std::nullopt;
    }
    const bool known = std::any_of(m_dependencies.begin(), m_dependencies.end(),
                                   [&](const auto& d) { return d.first == name; });
    if (!known) {
        m_dependencies.emplace_back(name, found);
    }
    return found;
}

Ref<Asset> CompileContext::ResolveAsset(const std::string& path, bool asText) {
    std::string message;
    Ref<Asset> asset = m_assets.Resolve(path, asText, message);
    if (!asset) {
        Fail(message);
    }
    return asset;
}

}  // namespace engine
