#pragma once
// FieldInfo: one entry of a registered type's field table: the name content uses for the field,
// how a JSON value for it is checked and prepared (once per template), and how it is written back
// (by the scene writer). Made by TypeBuilder::Field; read by the template compiler.
//
// The compiler calls `compile` while it checks a file; the returned Applier runs once per
// instance, after every node and component of the instance exists, and sets the member on the
// new component. An Applier returns false (having reported through the BuildContext) only when a
// reference cannot be set on this instance.
#include <functional>
#include <optional>
#include <string>

#include "engine/content/ContentJson.h"

namespace engine {

class Object;
class BuildContext;
class CompileContext;
class WriteContext;

struct FieldInfo {
    using Applier = std::function<bool(Object& target, BuildContext& build)>;
    using Compiler =
        std::function<std::optional<Applier>(const ContentJson& value, CompileContext& context)>;
    using Writer = std::function<ContentJson(const Object& source, WriteContext& context)>;

    std::string name;
    Compiler compile;
    Writer write;  // empty for a custom field registered without a writer: it is not written
};

}  // namespace engine
