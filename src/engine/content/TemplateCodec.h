#pragma once
// The field codec of Template fields (a pro-tip entry, a separator, a play screen): a node object
// written inline, {"template": "Name"} naming a template of the same file's or bundle's
// "templates", or null for none. The template is compiled once, with the file; every instance's
// field holds that same template. See FieldCodec.h for the contract.
#include <optional>

#include "engine/content/FieldCodec.h"
#include "engine/content/Template.h"

namespace engine {

template <>
struct FieldCodec<Template> : PureCodec<Template, FieldCodec<Template>> {
    static std::optional<Template> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson Write(const Template& value, WriteContext& context) {
        return context.TemplateValue(value);
    }
};

}  // namespace engine
