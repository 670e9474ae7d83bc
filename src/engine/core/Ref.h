#pragma once
// Ref<T>: the non-owning handle every cross-object reference uses. It reads as null once the
// object it points at has been destroyed, so a tween, a task or a listener that outlives its
// target stops quietly instead of touching freed memory.
//
//   Ref<Image> icon = &image;      // from a live object (T must derive from Object), or
//   Ref<IAnalyticsTool> t(&tool, owner);  // an interface pointer kept alive by its owning Object
//   if (icon) icon->SetColor(...); // Get() / operator-> return nullptr once the object is gone
//
// A Ref is a main-thread handle: do not read one on a worker thread while the object may die.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A template so that the constraint is checked only when a pointer is passed: a Ref to a type
    // that is only declared here can still be copied, stored and compared.
    template <class U>
        requires std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>
    Ref(U* object) : m_ptr(object), m_block(object ? object->RefBlock() : nullptr) {}
    // For a pointer that is not itself an Object (an interface), tied to the Object that owns it.
    Ref(T* pointer, const Object& owner) : m_ptr(pointer), m_block(owner.RefBlock()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_ptr(other.m_ptr), m_block(other.m_block) {}

    T* Get() const { return m_block && m_block->alive ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    void Reset() {
        m_ptr = nullptr;
        m_block.reset();
    }

    // Two Refs are equal when they point at the same live object, or are both null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // Downcast; null when the object is not a U.
    template <class U>
    Ref<U> As() const {
        Ref<U> result;
        if (U* cast = dynamic_cast<U*>(Get())) {
            result.m_ptr = cast;
            result.m_block = m_block;
        }
        return result;
    }

private:
    template <class U>
    friend class Ref;
    T* m_ptr = nullptr;
    std::shared_ptr<detail::RefBlock> m_block;
};

}  // namespace engine
