#pragma once
// TypeInfo: everything content needs to know about one registered type: its name in files, how to
// create one (components only), its field table, its method table and its base type.
//
// Made by TypeRegistry::Register<T> and filled by the type's own RegisterType(TypeBuilder<T>&);
// read by the template compiler and the scene writer. TypeInfos live in the registry for the whole
// process, so the compiler keeps plain pointers to them.
//
// Lookups walk the base chain: a field or method not declared by this type is looked for in the
// type named by TypeBuilder::Base, then in its base, and so on. The base is found by C++ type
// when it is asked for, so a base may register after the types derived from it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/FieldInfo.h"
#include "engine/content/MethodInfo.h"

namespace engine {

class Component;
class Object;

class TypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using InstanceCheck = bool (*)(const Object& object);

    TypeInfo(std::string name, std::type_index type, Factory factory, InstanceCheck isInstance);

    const std::string& Name() const { return m_name; }
    std::type_index Type() const { return m_type; }

    // False for abstract types, types that are not components, and types with no default
    // constructor; content may still name them as a reference's component or as a base.
    bool CanCreate() const { return static_cast<bool>(m_factory); }
    std::unique_ptr<Component> Create() const;
    // True when `object` is of this type or derives from it (a dynamic_cast).
    bool IsInstance(const Object& object) const { return m_isInstance(object); }

    // The registered base type, or null when none was declared or it is not registered.
    const TypeInfo* Base() const;
    // True when this type is `other` or `other` is on its base chain.
    bool Is(const TypeInfo& other) const;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every field along the base chain, the base type's first, each in declaration order.
    std::vector<const FieldInfo*> Fields() const;

    // --- used by TypeBuilder while the type registers --------------------------------------------
    void SetBase(std::type_index base) { m_base = base; }
    // False (and the first declaration stays) when the type already declares a field or method of
    // that name.
    bool AddField(FieldInfo field);
    bool AddMethod(MethodInfo method);

private:
    std::string m_name;
    std::type_index m_type;
    Factory m_factory;
    InstanceCheck m_isInstance;
    std::optional<std::type_index> m_base;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
};

}  // namespace engine
