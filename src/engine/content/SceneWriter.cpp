#include "engine/content/SceneWriter.h"

#include "engine/content/MathCodecs.h"
#include "engine/content/ScalarCodecs.h"
#include "engine/content/TypeRegistry.h"
#include "engine/content/WriteContext.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

ContentJson WriteFields(const Component& component, const TypeInfo& type, WriteContext& context,
                        const Node& root) {
    // Defaults come from a new component of the type, written in a context of their own so that
    // they add nothing to the file's templates or warnings.
    const std::unique_ptr<Component> fresh = type.Create();
    WriteContext defaults(root);
    ContentJson fields = ContentJson::object();
    for (const FieldInfo* field : type.Fields()) {
        if (!field->write) {
            continue;
        }
        ContentJson value = field->write(component, context);
        if (fresh && value == field->write(*fresh, defaults)) {
            continue;
        }
        fields[field->name] = std::move(value);
    }
    return fields;
}

ContentJson WriteNode(const Node& node, WriteContext& context, const Node& root) {
    static const Node defaults;
    ContentJson json = {{"name", node.GetName()}};
    if (!node.ActiveSelf()) {
        json["active"] = false;
    }
    ContentJson rect = ContentJson::object();
    const auto addIfChanged = [&rect](const char* key, Vector2 value, Vector2 fallback) {
        if (value != fallback) {
            rect[key] = FieldCodec<Vector2>::ToJson(value);
        }
    };
    addIfChanged("anchorMin", node.AnchorMin(), defaults.AnchorMin());
    addIfChanged("anchorMax", node.AnchorMax(), defaults.AnchorMax());
    // A depth needs the full local position, which then stands for the anchored position too.
    const Vector3 position = node.LocalPosition();
    if (position.z == 0.0f) {
        addIfChanged("anchoredPosition", node.AnchoredPosition(), defaults.AnchoredPosition());
    }
    addIfChanged("sizeDelta", node.SizeDelta(), defaults.SizeDelta());
    addIfChanged("pivot", node.Pivot(), defaults.Pivot());
    if (!rect.empty()) {
        json["rect"] = std::move(rect);
    }
    if (position.z != 0.0f) {
        json["position"] = FieldCodec<Vector3>::ToJson(position);
    }
    if (node.LocalRotation() != 0.0f) {
        json["rotation"] = FieldCodec<float>::ToJson(node.LocalRotation());
    }
    if (node.LocalScale() != Vector3::One()) {
        json["scale"] = FieldCodec<Vector3>::ToJson(node.LocalScale());
    }
    ContentJson components = ContentJson::array();
    for (const auto& component : node.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*component);
        if (!type) {
            context.Warn("a component of an unregistered type on \"" + node.Path() +
                         "\" is left out");
            continue;
        }
        ContentJson written = {{"type", type->Name()}};
        if (!component->IsEnabled()) {
            written["enabled"] = false;
        }
        ContentJson fields = WriteFields(*component, *type, context, root);
        if (!fields.empty()) {
            written["fields"] = std::move(fields);
        }
        components.push_back(std::move(written));
    }
    if (!components.empty()) {
        json["components"] = std::move(components);
    }
    ContentJson children = ContentJson::array();
    for (const auto& child : node.Children()) {
        children.push_back(WriteNode(*child, context, root));
    }
    if (!children.empty()) {
        json["children"] = std::move(children);
    }
    return json;
}

}  // namespace

ContentJson SceneWriter::Write(const Node& root) {
    WriteContext context(root);
    ContentJson json = WriteNode(root, context, root);
    if (!context.NamedTemplates().empty()) {
        json["templates"] = context.NamedTemplates();
    }
    for (const std::string& warning : context.Warnings()) {
        Log::Warning("SceneWriter: " + warning);
    }
    return json;
}

bool SceneWriter::Save(const std::string& file, const Node& root) {
    std::string text;
    try {
        text = Write(root).dump(1, '\t');
    } catch (const ContentJson::exception& e) {
        Log::Error("SceneWriter: " + file + ": " + e.what());
        return false;
    }
    return Files::WriteTextAtomic(file, text);
}

}  // namespace engine
