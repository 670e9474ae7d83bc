#pragma once
// FieldCodec<V>: how a member of C++ type V is read from content and written back. TypeBuilder
// picks the codec from the member's type; the kinds content knows are specialised in the
// *Codec(s).h headers that FieldCodecs.h gathers:
//   bool, int, float, double, std::string, registered enums   ScalarCodecs.h
//   Vector2, Vector3, Color, Curve                            MathCodecs.h
//   std::vector<V> of any kind                                ListCodec.h
//   Ref<Node>, Ref<SomeComponent>                             ReferenceCodec.h
//   Ref<SomeAsset>                                            AssetReferenceCodec.h
//   Template                                                  TemplateCodec.h
//   ListenerList<...> (any ListenerListBase)                  ListenerListCodec.h
//
// A codec has two static functions:
//   std::optional<ValuePlan<V>> Compile(const ContentJson& value, CompileContext& context);
//       checks the value once per template (context.Fail + nullopt on a problem) and returns a
//       plan that fills a V for each new instance;
//   ContentJson Write(const V& value, WriteContext& context);
//       the value as content writes it.
// A module may specialise FieldCodec for a type of its own in the same way.
#include <functional>
#include <optional>
#include <utility>

#include "engine/content/BuildContext.h"
#include "engine/content/CompileContext.h"
#include "engine/content/ContentJson.h"
#include "engine/content/WriteContext.h"

namespace engine {

// Fills `out` for one instance; false (with the error recorded in `build`) when it cannot.
template <class V>
using ValuePlan = std::function<bool(V& out, BuildContext& build)>;

// No codec for V: a member of this type cannot be a content field (the static_assert in
// TypeBuilder::Field says so).
template <class V>
struct FieldCodec {};

template <class V>
concept HasFieldCodec = requires(const ContentJson& json, CompileContext& compile, const V& value,
                                 WriteContext& write) {
    { FieldCodec<V>::Compile(json, compile) } -> std::same_as<std::optional<ValuePlan<V>>>;
    { FieldCodec<V>::Write(value, write) } -> std::same_as<ContentJson>;
};

// The base of codecs whose value does not depend on the instance: the value is parsed once, when
// the template is checked, and copied into every instance. Derived supplies
//   static std::optional<V> Parse(const ContentJson&, CompileContext&);
//   static ContentJson ToJson(const V&);
template <class V, class Derived>
struct PureCodec {
    static std::optional<ValuePlan<V>> Compile(const ContentJson& json, CompileContext& context) {
        std::optional<V> value = Derived::Parse(json, context);
        if (!value) {
            return std::nullopt;
        }
        return ValuePlan<V>([value = std::move(*value)](V& out, BuildContext&) {
            out = value;
            return true;
        });
    }
    static ContentJson Write(const V& value, WriteContext&) { return Derived::ToJson(value); }
};

}  // namespace engine
