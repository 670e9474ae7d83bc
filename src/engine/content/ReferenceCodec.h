#pragma once
// The field codec of references to objects of the same file: Ref<Node> and Ref<T> for a component
// type T. Written {"ref": "Path/Below/Root"} for a node, {"ref": PATH, "component": "TypeName"} for
// a component, or null. The path is relative to the template's root ("" is the root itself); the
// component is the node's first component of that registered type (or of a type derived from it).
// Each instance's reference points into that instance. See FieldCodec.h for the contract.
#include <optional>
#include <string>
#include <type_traits>

#include "engine/content/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

template <class T>
requires(std::is_same_v<T, Node> || std::is_base_of_v<Component, T>) struct FieldCodec<Ref<T>> {
    static std::optional<ValuePlan<Ref<T>>> Compile(const ContentJson& json,
                                                    CompileContext& context) {
        if (json.is_null()) {
            return ValuePlan<Ref<T>>([](Ref<T>& out, BuildContext&) {
                out.Reset();
                return true;
            });
        }
        constexpr auto rule = std::is_same_v<T, Node> ? CompileContext::TargetRule::Node
                                                      : CompileContext::TargetRule::Component;
        const std::optional<CompileContext::Target> target =
            context.ResolveTarget(json, rule, typeid(T));
        if (!target) {
            return std::nullopt;
        }
        return ValuePlan<Ref<T>>(
            [address = target->address, path = context.Path()](Ref<T>& out, BuildContext& build) {
                T* object = dynamic_cast<T*>(build.Find(address));
                if (!object) {
                    return build.Fail(path, "the referenced component is not of the field's type");
                }
                out = object;
                return true;
            });
    }

    static ContentJson Write(const Ref<T>& value, WriteContext& context) {
        return context.ReferenceTo(value.Get());
    }
};

}  // namespace engine
