#include "engine/content/TypeInfo.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

TypeInfo::TypeInfo(std::string name, std::type_index type, Factory factory,
                   InstanceCheck isInstance)
    : m_name(std::move(name)),
      m_type(type),
      m_factory(std::move(factory)),
      m_isInstance(isInstance) {}

std::unique_ptr<Component> TypeInfo::Create() const {
    return m_factory ? m_factory() : nullptr;
}

const TypeInfo* TypeInfo::Base() const {
    return m_base ? TypeRegistry::Instance().Find(*m_base) : nullptr;
}

bool TypeInfo::Is(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->Base()) {
        if (type == &other) {
            return true;
        }
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->Base()) {
        for (const auto& field : type->m_fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->Base()) {
        for (const auto& method : type->m_methods) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> fields;
    if (const TypeInfo* base = Base()) {
        fields = base->Fields();
    }
    for (const auto& field : m_fields) {
        fields.push_back(&field);
    }
    return fields;
}

bool TypeInfo::AddField(FieldInfo field) {
    for (const auto& existing : m_fields) {
        if (existing.name == field.name) {
            return false;
        }
    }
    m_fields.push_back(std::move(field));
    return true;
}

bool TypeInfo::AddMethod(MethodInfo method) {
    for (const auto& existing : m_methods) {
        if (existing.name == method.name) {
            return false;
        }
    }
    m_methods.push_back(std::move(method));
    return true;
}

}  // namespace engine
