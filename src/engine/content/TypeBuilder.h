#pragma once
// TypeBuilder<T>: the builder a type's static RegisterType fills with its field table, its method
// table and its base type. A static member function can name private members:
//
//   // Fade.h:   static void RegisterType(engine::TypeBuilder<Fade>& t);   (public)
//   // Fade.cpp:
//   void Fade::RegisterType(engine::TypeBuilder<Fade>& t) {
//       t.Base<BaseMenu>()                          // inherited fields and methods resolve
//        .Field("m_fadeTime", &Fade::m_fadeTime)     // any member with a FieldCodec
//        .Field("Alpha", &Fade::GetAlpha, &Fade::SetAlpha)   // a getter/setter pair
//        .Method("Show", &Fade::ShowDefault);        // bindable from listener lists
//   }
//   KQ_REGISTER_COMPONENT(Fade);
//
// RegisterType must be visible to the registry: public, or private with
// `friend class engine::TypeRegistry;` (one it cannot see is not called, and the type then has
// no fields). Field names are the names content writes (the members' own names). A second field
// or method of the same name on one type is an error line; the first stays. An overloaded
// method needs a cast to pick one:
//   .Method("Open", static_cast<void (Menu::*)()>(&Menu::Open))
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/FieldCodecs.h"
#include "engine/content/FieldInfo.h"
#include "engine/content/MethodInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Log.h"

namespace engine {

namespace content_detail {

template <class F>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Arguments = std::tuple<std::remove_cvref_t<A>...>;
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <class A>
constexpr ListenerArgumentKind ParameterKind() {
    if constexpr (std::is_same_v<A, bool>) {
        return ListenerArgumentKind::Bool;
    } else if constexpr (std::is_same_v<A, int>) {
        return ListenerArgumentKind::Int;
    } else if constexpr (std::is_same_v<A, float>) {
        return ListenerArgumentKind::Float;
    } else if constexpr (std::is_same_v<A, std::string>) {
        return ListenerArgumentKind::String;
    } else if constexpr (std::is_same_v<A, std::vector<ListenerArgument>>) {
        return ListenerArgumentKind::ArgumentList;
    } else {
        static_assert(sizeof(A) == 0,
                      "a bindable method takes nothing, one bool, int, float or std::string, or "
                      "const std::vector<ListenerArgument>&");
    }
}

template <class A>
std::optional<A> ConvertArgument(const ListenerArgument& argument) {
    if constexpr (std::is_same_v<A, bool>) {
        return ListenerArgumentAsBool(argument);
    } else if constexpr (std::is_same_v<A, int>) {
        return ListenerArgumentAsInt(argument);
    } else if constexpr (std::is_same_v<A, float>) {
        return ListenerArgumentAsFloat(argument);
    } else {
        return ListenerArgumentAsString(argument);
    }
}

}  // namespace content_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // Names the registered base type whose fields and methods this type inherits.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "Base<B>: B must be a base of T");
        m_info.SetBase(typeid(B));
        return *this;
    }

    // A data member of T (or of one of its bases).
    template <class C, class V>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<V>) TypeBuilder& Field(std::string name,
                                                                                   V C::*member) {
        static_assert(HasFieldCodec<V>, "no FieldCodec for this member's type (see FieldCodec.h)");
        FieldInfo field;
        field.name = std::move(name);
        field.compile = [member](const ContentJson& value,
                                 CompileContext& context) -> std::optional<FieldInfo::Applier> {
            std::optional<ValuePlan<V>> plan = FieldCodec<V>::Compile(value, context);
            if (!plan) {
                return std::nullopt;
            }
            return FieldInfo::Applier(
                [member, plan = std::move(*plan)](Object& target, BuildContext& build) {
                    return plan(static_cast<T&>(target).*member, build);
                });
        };
        field.write = [member](const Object& source, WriteContext& context) {
            return FieldCodec<V>::Write(static_cast<const T&>(source).*member, context);
        };
        return Add(std::move(field));
    }

    // A value reached through a getter and a setter (member functions or callables taking T).
    template <class Getter, class Setter>
    requires std::invocable<Getter, const T&> TypeBuilder& Field(std::string name, Getter get,
                                                                 Setter set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(HasFieldCodec<V>, "no FieldCodec for this getter's type (see FieldCodec.h)");
        static_assert(std::invocable<Setter, T&, V>, "the setter must take the getter's type");
        FieldInfo field;
        field.name = std::move(name);
        field.compile = [set](const ContentJson& value,
                              CompileContext& context) -> std::optional<FieldInfo::Applier> {
            std::optional<ValuePlan<V>> plan = FieldCodec<V>::Compile(value, context);
            if (!plan) {
                return std::nullopt;
            }
            return FieldInfo::Applier(
                [set, plan = std::move(*plan)](Object& target, BuildContext& build) {
                    V value{};
                    if (!plan(value, build)) {
                        return false;
                    }
                    std::invoke(set, static_cast<T&>(target), std::move(value));
                    return true;
                });
        };
        field.write = [get](const Object& source, WriteContext& context) {
            return FieldCodec<V>::Write(std::invoke(get, static_cast<const T&>(source)), context);
        };
        return Add(std::move(field));
    }

    // A member content writes in a shape of its own. `parse` checks the JSON once per template
    // (filling `error` and returning nullopt when it is wrong); `apply` sets the parsed value on
    // each instance; `write` (optional) turns the member back into JSON.
    template <class V>
    TypeBuilder& CustomField(
        std::string name,
        std::function<std::optional<V>(const ContentJson& value, std::string& error)> parse,
        std::function<void(T& target, const V& value)> apply,
        std::function<ContentJson(const T& source)> write = {}) {
        FieldInfo field;
        field.name = std::move(name);
        field.compile = [parse, apply](
                            const ContentJson& value,
                            CompileContext& context) -> std::optional<FieldInfo::Applier> {
            std::string error;
            std::optional<V> parsed = parse(value, error);
            if (!parsed) {
                context.Fail(error.empty() ? "invalid value " + ContentError::Describe(value)
                                           : error);
                return std::nullopt;
            }
            return FieldInfo::Applier(
                [apply, parsed = std::move(*parsed)](Object& target, BuildContext&) {
                    apply(static_cast<T&>(target), parsed);
                    return true;
                });
        };
        if (write) {
            field.write = [write](const Object& source, WriteContext&) {
                return write(static_cast<const T&>(source));
            };
        }
        return Add(std::move(field));
    }

    // A member function content may bind to a listener list by `name`.
    template <class Fn>
    requires std::is_member_function_pointer_v<Fn> TypeBuilder& Method(std::string name,
                                                                       Fn method) {
        using Traits = content_detail::MethodTraits<Fn>;
        using Arguments = typename Traits::Arguments;
        static_assert(std::is_base_of_v<typename Traits::Class, T>,
                      "Method: not a member of T or its bases");
        static_assert(std::tuple_size_v<Arguments> <= 1,
                      "a bindable method takes at most one argument");
        MethodInfo info;
        info.name = name;
        info.declaringType = m_info.Name();
        if constexpr (std::tuple_size_v<Arguments> == 1) {
            info.argument = content_detail::ParameterKind<std::tuple_element_t<0, Arguments>>();
        }
        info.invoke = [method, label = m_info.Name() + "." + name](
                          Object& target, const std::vector<ListenerArgument>& arguments) {
            T* self = dynamic_cast<T*>(&target);
            if (!self) {
                return;
            }
            if constexpr (std::tuple_size_v<Arguments> == 0) {
                std::invoke(method, self);
            } else {
                using A = std::tuple_element_t<0, Arguments>;
                if constexpr (std::is_same_v<A, std::vector<ListenerArgument>>) {
                    std::invoke(method, self, arguments);
                } else {
                    std::optional<A> value;
                    if (!arguments.empty()) {
                        value = content_detail::ConvertArgument<A>(arguments.front());
                    }
                    if (!value) {
                        Log::Error("content: " + label +
                                   " was called without an argument that fits it");
                        return;
                    }
                    std::invoke(method, self, std::move(*value));
                }
            }
        };
        if (!m_info.AddMethod(std::move(info))) {
            Log::Error("TypeRegistry: " + m_info.Name() + " declares the method \"" + name +
                       "\" twice; the first stays");
        }
        return *this;
    }

private:
    TypeBuilder& Add(FieldInfo field) {
        const std::string name = field.name;
        if (!m_info.AddField(std::move(field))) {
            Log::Error("TypeRegistry: " + m_info.Name() + " declares the field \"" + name +
                       "\" twice; the first stays");
        }
        return *this;
    }

    TypeInfo& m_info;
};

}  // namespace engine
