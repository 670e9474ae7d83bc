#pragma once
// ListenerArgument: one value passed to a listener bound in content: a static argument written in
// the scene file, or an event argument handed on to the bound method.
#include <string>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

using ListenerArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

// The argument as a script writes it ("true", "3", "0.5", "text"); objects by name.
std::string ListenerArgumentText(const ListenerArgument& argument);

}  // namespace engine
