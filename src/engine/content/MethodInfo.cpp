#include "engine/content/MethodInfo.h"

namespace engine {

const char* ListenerArgumentKindName(ListenerArgumentKind kind) {
    switch (kind) {
        case ListenerArgumentKind::None:
            return "nothing";
        case ListenerArgumentKind::Bool:
            return "a bool";
        case ListenerArgumentKind::Int:
            return "an int";
        case ListenerArgumentKind::Float:
            return "a float";
        case ListenerArgumentKind::String:
            return "a string";
        case ListenerArgumentKind::Object:
            return "an object";
        case ListenerArgumentKind::ArgumentList:
            return "any arguments";
    }
    return "?";
}

ListenerArgumentKind KindOf(const ListenerArgument& argument) {
    struct Visitor {
        ListenerArgumentKind operator()(std::monostate) const { return ListenerArgumentKind::None; }
        ListenerArgumentKind operator()(bool) const { return ListenerArgumentKind::Bool; }
        ListenerArgumentKind operator()(int) const { return ListenerArgumentKind::Int; }
        ListenerArgumentKind operator()(float) const { return ListenerArgumentKind::Float; }
        ListenerArgumentKind operator()(const std::string&) const {
            return ListenerArgumentKind::String;
        }
        ListenerArgumentKind operator()(const Ref<Object>&) const {
            return ListenerArgumentKind::Object;
        }
    };
    return std::visit(Visitor{}, argument);
}

bool ListenerArgumentFits(ListenerArgumentKind given, ListenerArgumentKind wanted) {
    if (wanted == ListenerArgumentKind::ArgumentList || given == wanted) {
        return true;
    }
    return wanted == ListenerArgumentKind::Float && given == ListenerArgumentKind::Int;
}

std::optional<bool> ListenerArgumentAsBool(const ListenerArgument& argument) {
    if (const bool* value = std::get_if<bool>(&argument)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<int> ListenerArgumentAsInt(const ListenerArgument& argument) {
    if (const int* value = std::get_if<int>(&argument)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<float> ListenerArgumentAsFloat(const ListenerArgument& argument) {
    if (const float* value = std::get_if<float>(&argument)) {
        return *value;
    }
    if (const int* value = std::get_if<int>(&argument)) {
        return static_cast<float>(*value);
    }
    return std::nullopt;
}

std::optional<std::string> ListenerArgumentAsString(const ListenerArgument& argument) {
    if (const std::string* value = std::get_if<std::string>(&argument)) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace engine
