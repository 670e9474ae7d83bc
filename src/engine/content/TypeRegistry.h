#pragma once
// TypeRegistry: the process-wide table from the type names content writes ("Fade") to their
// TypeInfo: factory, field table, method table, base. Read by the template compiler, the scene
// writer and the tools; filled once at start-up, before any content is loaded (main thread only).
//
// Every component type registers itself in its own source file:
//   KQ_REGISTER_COMPONENT(Fade);              // name "Fade"; write it inside Fade's namespace
//   KQ_REGISTER_COMPONENT_AS(Fade, "Fade");   // an explicit name
//   KQ_REGISTER_ENUM(EAnswerOption, {{"Left", EAnswerOption::Left}, {"Middle",
//   EAnswerOption::Middle}});
// The macros define a static object whose initialiser registers the type before main().
//
// Why a process-wide instance (Instance()) and not a service handed in: the table describes the
// program's C++ types, not one run of the game. It is filled by static initialisers before any
// world or services exist and never changes after, so every world, test and tool reads the same
// table and none can hold a different one.
//
// LINKING: a static library's object file that nothing references is left out by the linker, and
// its registration with it. Every library that holds registered types must be linked whole:
//   target_link_libraries(app PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game_scenes>")
// Tests and tools may instead register explicitly: TypeRegistry::Instance().Register<Fade>("Fade").
//
// Registering a name a second time, or one C++ type under two names, is an error line; the first
// registration stays. The registry itself registers "Node" (methods: SetActive) so that content
// may bind a listener to a node.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeInfo.h"

namespace engine {

class Component;
class Object;

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // Registers T under `name`, calling T::RegisterType(TypeBuilder<T>&) when T declares it.
    // Returns false (with an error line) when the name or the type is registered already.
    template <class T>
    bool Register(std::string name);

    template <class E>
    requires std::is_enum_v<E>
    bool RegisterEnum(std::string name,
                      std::initializer_list<std::pair<std::string_view, E>> values);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The type registered for the object's own (most derived) C++ type; null when unregistered.
    const TypeInfo* FindFor(const Object& object) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<std::string> TypeNames() const;

private:
    TypeRegistry();
    bool IsFree(const std::string& name, std::type_index type) const;  // logs when not
    bool Add(std::unique_ptr<TypeInfo> info);
    bool AddEnum(std::type_index type, EnumInfo info);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
    std::unordered_map<std::type_index, EnumInfo> m_enums;
};

template <class T>
bool TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Object, T>,
                  "only Objects (components, Node) can be registered");
    if (!IsFree(name, typeid(T))) {
        return false;
    }
    TypeInfo::Factory factory;
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    auto info = std::make_unique<TypeInfo>(
        std::move(name), typeid(T), std::move(factory),
        [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; });
    TypeBuilder<T> builder(*info);
    if constexpr (requires(TypeBuilder<T> & b) { T::RegisterType(b); }) {
        T::RegisterType(builder);
    }
    return Add(std::move(info));
}

template <class E>
requires std::is_enum_v<E>
bool TypeRegistry::RegisterEnum(std::string name,
                                std::initializer_list<std::pair<std::string_view, E>> values) {
    EnumInfo info;
    info.name = std::move(name);
    for (const auto& [valueName, value] : values) {
        info.values.emplace_back(
            std::string(valueName),
            static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value)));
    }
    return AddEnum(typeid(E), std::move(info));
}

}  // namespace engine

#define KQ_CONTENT_CONCAT_INNER(a, b) a##b
#define KQ_CONTENT_CONCAT(a, b) KQ_CONTENT_CONCAT_INNER(a, b)
#define KQ_REGISTER_COMPONENT_AS(Type, Name)                                            \
    [[maybe_unused]] static const bool KQ_CONTENT_CONCAT(kqRegisteredType_, __LINE__) = \
        ::engine::TypeRegistry::Instance().Register<Type>(Name)
#define KQ_REGISTER_COMPONENT(Type) KQ_REGISTER_COMPONENT_AS(Type, #Type)
#define KQ_REGISTER_ENUM(Type, ...)                                                     \
    [[maybe_unused]] static const bool KQ_CONTENT_CONCAT(kqRegisteredEnum_, __LINE__) = \
        ::engine::TypeRegistry::Instance().RegisterEnum<Type>(#Type, __VA_ARGS__)
