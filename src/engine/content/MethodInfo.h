#pragma once
// MethodInfo: one entry of a registered type's method table: a method that content may bind to a
// listener list by name ({"method":"LikeOrHateApp","args":[true]}). Made by TypeBuilder::Method;
// read by the listener-list field codec, which copies `declaringType`, `name` and `invoke` into
// the PersistentListener it builds.
//
// A bindable method takes no argument, one bool, int, float or std::string, or the whole list of
// arguments (const std::vector<ListenerArgument>&). The invoker converts the listener's arguments
// to the parameter type (an int is accepted for a float) and skips the call, with an error line,
// when they do not fit.
#include <optional>
#include <string>

#include "engine/events/ListenerList.h"

namespace engine {

enum class ListenerArgumentKind { None, Bool, Int, Float, String, Object, ArgumentList };

struct MethodInfo {
    std::string name;
    std::string declaringType;  // the registered name of the type whose builder declared it
    ListenerArgumentKind argument = ListenerArgumentKind::None;
    PersistentListener::Invoker invoke;
};

// "bool", "int", ... as error messages name the kinds.
const char* ListenerArgumentKindName(ListenerArgumentKind kind);
ListenerArgumentKind KindOf(const ListenerArgument& argument);
// True when a value of kind `given` may be passed to a parameter of kind `wanted`.
bool ListenerArgumentFits(ListenerArgumentKind given, ListenerArgumentKind wanted);

// The parameter-type conversions the invokers use; nullopt when the argument does not fit.
std::optional<bool> ListenerArgumentAsBool(const ListenerArgument& argument);
std::optional<int> ListenerArgumentAsInt(const ListenerArgument& argument);
std::optional<float> ListenerArgumentAsFloat(const ListenerArgument& argument);
std::optional<std::string> ListenerArgumentAsString(const ListenerArgument& argument);

}  // namespace engine
