#include "engine/content/TemplateCompiler.h"

#include <memory>

#include "engine/content/CompileContext.h"
#include "engine/content/CompiledTemplate.h"
#include "engine/content/MathCodecs.h"
#include "engine/content/ScalarCodecs.h"
#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

// Checks that an object has only the given keys; fails at the first other one.
bool OnlyKeys(const ContentJson& object, std::initializer_list<const char*> keys, const char* what,
              CompileContext& context) {
    for (const auto& [key, value] : object.items()) {
        if (!IsOneOf(key, keys)) {
            auto step = context.At(key);
            std::string known;
            for (const char* k : keys) {
                known += known.empty() ? k : std::string(", ") + k;
            }
            return context.Fail("unknown key \"" + key + "\" in " + what + " (" + known + ")");
        }
    }
    return true;
}

// Reads `object[key]` with `parse` into `out` when the key is there.
template <class V, class Parse>
bool Optional(const ContentJson& object, const char* key, V& out, CompileContext& context,
              Parse parse) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return true;
    }
    auto step = context.At(key);
    std::optional<V> value = parse(*found, context);
    if (!value) {
        return false;
    }
    out = std::move(*value);
    return true;
}

bool CompileRect(const ContentJson& json, CompiledNode& node, CompileContext& context) {
    if (!json.is_object()) {
        return context.Fail("expected a rectangle object, got " + ContentError::Describe(json));
    }
    if (!OnlyKeys(json, {"anchorMin", "anchorMax", "anchoredPosition", "sizeDelta", "pivot"},
                  "a rectangle", context)) {
        return false;
    }
    const auto parse = &FieldCodec<Vector2>::Parse;
    return Optional(json, "anchorMin", node.anchorMin, context, parse) &&
           Optional(json, "anchorMax", node.anchorMax, context, parse) &&
           Optional(json, "anchoredPosition", node.anchoredPosition, context, parse) &&
           Optional(json, "sizeDelta", node.sizeDelta, context, parse) &&
           Optional(json, "pivot", node.pivot, context, parse);
}

bool CompileComponent(const ContentJson& json, CompiledComponent& component,
                      CompileContext& context) {
    if (!json.is_object()) {
        return context.Fail(
            "expected a component object {\"type\", \"enabled\", \"fields\"}, got " +
            ContentError::Describe(json));
    }
    if (!OnlyKeys(json, {"type", "enabled", "fields"}, "a component", context)) {
        return false;
    }
    const auto type = json.find("type");
    if (type == json.end()) {
        return context.Fail("a component needs \"type\"");
    }
    {
        auto step = context.At("type");
        if (!type->is_string()) {
            return context.Fail("expected a component type name, got " +
                                ContentError::Describe(*type));
        }
        const auto& name = type->get_ref<const std::string&>();
        component.type = TypeRegistry::Instance().Find(name);
        if (!component.type) {
            return context.Fail("unknown component type \"" + name + "\"");
        }
        if (!component.type->CanCreate()) {
            return context.Fail("the type \"" + name +
                                "\" cannot be created (it is abstract, or not a component)");
        }
    }
    if (!Optional(json, "enabled", component.enabled, context, &FieldCodec<bool>::Parse)) {
        return false;
    }
    const auto fields = json.find("fields");
    if (fields != json.end() && !fields->is_object()) {
        auto step = context.At("fields");
        return context.Fail("expected an object of field values, got " +
                            ContentError::Describe(*fields));
    }
    return true;
}

// First pass: the node tree and its component types, so that references can be checked next.
bool CompileStructure(const ContentJson& json, CompiledNode& node, CompileContext& context,
                      bool isFileRoot) {
    if (!json.is_object()) {
        return context.Fail("expected a node object, got " + ContentError::Describe(json));
    }
    const bool keysOk = isFileRoot ? OnlyKeys(json,
                                              {"name", "active", "rect", "position", "rotation",
                                               "scale", "components", "children", "templates"},
                                              "a node", context)
                                   : OnlyKeys(json,
                                              {"name", "active", "rect", "position", "rotation",
                                               "scale", "components", "children"},
                                              "a node", context);
    if (!keysOk) {
        return false;
    }
    const auto scale = [](const ContentJson& value, CompileContext& c) {
        return FieldCodec<Vector3>::ParseTwoOrThree(value, c, 1.0f);
    };
    if (!Optional(json, "name", node.name, context, &FieldCodec<std::string>::Parse) ||
        !Optional(json, "active", node.active, context, &FieldCodec<bool>::Parse) ||
        !Optional(json, "rotation", node.rotation, context, &FieldCodec<float>::Parse) ||
        !Optional(json, "scale", node.scale, context, scale)) {
        return false;
    }
    if (const auto position = json.find("position"); position != json.end()) {
        auto step = context.At("position");
        node.position = FieldCodec<Vector3>::ParseTwoOrThree(*position, context, 0.0f);
        if (!node.position) {
            return false;
        }
    }
    if (const auto rect = json.find("rect"); rect != json.end()) {
        auto step = context.At("rect");
        if (!CompileRect(*rect, node, context)) {
            return false;
        }
    }
    if (const auto components = json.find("components"); components != json.end()) {
        auto step = context.At("components");
        if (!components->is_array()) {
            return context.Fail("expected a list of components, got " +
                                ContentError::Describe(*components));
        }
        node.components.resize(components->size());
        for (size_t i = 0; i < components->size(); ++i) {
            auto index = context.At(i);
            if (!CompileComponent((*components)[i], node.components[i], context)) {
                return false;
            }
        }
    }
    if (const auto children = json.find("children"); children != json.end()) {
        auto step = context.At("children");
        if (!children->is_array()) {
            return context.Fail("expected a list of child nodes, got " +
                                ContentError::Describe(*children));
        }
        node.children.resize(children->size());
        for (size_t i = 0; i < children->size(); ++i) {
            auto index = context.At(i);
            if (!CompileStructure((*children)[i], node.children[i], context, false)) {
                return false;
            }
        }
    }
    return true;
}

// Second pass: every field value, with the whole tree known.
bool CompileFields(const ContentJson& json, CompiledNode& node, CompileContext& context) {
    if (const auto components = json.find("components"); components != json.end()) {
        auto step = context.At("components");
        for (size_t i = 0; i < node.components.size(); ++i) {
            const auto fields = (*components)[i].find("fields");
            if (fields == (*components)[i].end()) {
                continue;
            }
            auto index = context.At(i);
            auto fieldsStep = context.At("fields");
            CompiledComponent& component = node.components[i];
            for (const auto& [name, value] : fields->items()) {
                auto fieldStep = context.At(name);
                const FieldInfo* field = component.type->FindField(name);
                if (!field) {
                    return context.Fail("unknown field \"" + name + "\" on " +
                                        component.type->Name());
                }
                std::optional<FieldInfo::Applier> applier = field->compile(value, context);
                if (!applier) {
                    if (!context.Failed()) {  // a custom codec that did not say why
                        context.Fail("invalid value " + ContentError::Describe(value));
                    }
                    return false;
                }
                component.fields.push_back(std::move(*applier));
            }
        }
    }
    if (const auto children = json.find("children"); children != json.end()) {
        auto step = context.At("children");
        for (size_t i = 0; i < node.children.size(); ++i) {
            auto index = context.At(i);
            if (!CompileFields((*children)[i], node.children[i], context)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<Template> TemplateCompiler::Compile(const ContentJson& node,
                                                  const std::string& basePath,
                                                  const std::string& name, bool isFileRoot,
                                                  Source source) {
    auto data = std::make_shared<CompiledTemplate>();
    data->name = name;
    data->file = source.error.File();
    data->assets = source.assets;
    CompileContext context(source.error, basePath, data->root, source.library, data->assets,
                           data->dependencies);
    if (!CompileStructure(node, data->root, context, isFileRoot) ||
        !CompileFields(node, data->root, context)) {
        return std::nullopt;
    }
    data->source = node;
    if (isFileRoot) {
        data->source.erase("templates");
    }
    return Template(std::move(data));
}

}  // namespace engine
