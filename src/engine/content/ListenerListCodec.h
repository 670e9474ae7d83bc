#pragma once
// The field codec of listener lists (any type derived from ListenerListBase, such as a button's
// click list): a list of bindings, each calling a registered method of an object of the same file:
//   {"target": {"ref": "Panel", "component": "FeedbackPanel"}, "method": "LikeOrHateApp", "args":
//   [true]}
//   {"target": {"ref": "Volume", "component": "Slider"}, "method": "SetVolume",
//   "passEventArguments": true}
// "args" holds at most one static argument (a bool, a number or a string) fitting the method's
// parameter; "passEventArguments" hands the event's own arguments on instead. Each instance's
// list gets persistent listeners whose targets are that instance's objects; listeners added by
// code are left alone. See FieldCodec.h for the contract.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/content/MethodInfo.h"
#include "engine/content/ObjectAddress.h"
#include "engine/events/ListenerList.h"

namespace engine {

// One checked binding of a listener list field.
struct ListenerBinding {
    ObjectAddress target;
    const MethodInfo* method = nullptr;  // lives in the registry for the whole process
    std::vector<ListenerArgument> arguments;
    bool passEventArguments = false;
};

// The non-template half of the codec.
struct ListenerListCodec {
    // `eventKinds`: what the list's events pass (nullopt when the list's type does not say).
    static std::optional<std::vector<ListenerBinding>> Compile(
        const ContentJson& json, CompileContext& context,
        const std::optional<std::vector<ListenerArgumentKind>>& eventKinds);
    static bool Build(const std::vector<ListenerBinding>& bindings, ListenerListBase& out,
                      BuildContext& build, const std::string& jsonPath);
    static ContentJson Write(const ListenerListBase& list, WriteContext& context);
};

// What a ListenerList<Args...> hands to its persistent listeners for one event argument (the same
// mapping as ListenerList::ToArgument).
template <class A>
constexpr ListenerArgumentKind EventArgumentKind() {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return ListenerArgumentKind::Bool;
    } else if constexpr (std::is_same_v<V, int>) {
        return ListenerArgumentKind::Int;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ListenerArgumentKind::String;
    } else if constexpr (std::is_arithmetic_v<V>) {
        return ListenerArgumentKind::Float;
    } else {
        return ListenerArgumentKind::None;
    }
}

template <class... Args>
std::optional<std::vector<ListenerArgumentKind>> EventArgumentKinds(const ListenerList<Args...>*) {
    return std::vector<ListenerArgumentKind>{EventArgumentKind<Args>()...};
}
inline std::optional<std::vector<ListenerArgumentKind>> EventArgumentKinds(const void*) {
    return std::nullopt;
}

template <class L>
requires std::is_base_of_v<ListenerListBase, L>
struct FieldCodec<L> {
    static std::optional<ValuePlan<L>> Compile(const ContentJson& json, CompileContext& context) {
        auto bindings = ListenerListCodec::Compile(
            json, context, EventArgumentKinds(static_cast<const L*>(nullptr)));
        if (!bindings) {
            return std::nullopt;
        }
        return ValuePlan<L>(
            [bindings = std::move(*bindings), path = context.Path()](L& out, BuildContext& build) {
                return ListenerListCodec::Build(bindings, out, build, path);
            });
    }

    static ContentJson Write(const L& value, WriteContext& context) {
        return ListenerListCodec::Write(value, context);
    }
};

}  // namespace engine
