#include "engine/content/TemplateCodec.h"

namespace engine {

std::optional<Template> FieldCodec<Template>::Parse(const ContentJson& json,
                                                    CompileContext& context) {
    if (json.is_null()) {
        return Template{};
    }
    if (!json.is_object()) {
        context.Fail("expected a node object, {\"template\": NAME} or null, got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    const auto name = json.find("template");
    if (name == json.end()) {
        return context.CompileInlineTemplate(json);
    }
    if (json.size() != 1) {
        context.Fail("a template reference holds only \"template\"");
        return std::nullopt;
    }
    auto step = context.At("template");
    if (!name->is_string()) {
        context.Fail("expected a template name, got " + ContentError::Describe(*name));
        return std::nullopt;
    }
    return context.NamedTemplate(name->get<std::string>());
}

}  // namespace engine
