#pragma once
// Event<Args...>: a multicast callback. The owner keeps the Event private and hands out
// subscription through an accessor, so only the owner fires it.
//
// Contract (the game's concurrency rules depend on each line):
// - Invoke calls the handlers synchronously, in subscription order, over a snapshot taken when
//   Invoke starts: a handler added during the call first runs on the next Invoke, and a handler
//   removed during the call still runs in this one.
// - The same handler may be subscribed twice and then runs twice per Invoke.
// - Unsubscribe removes the LAST matching entry only; unsubscribing something never subscribed is
//   a no-op.
// - A member-function subscription holds its owner as a Ref: once the owner is destroyed the entry
//   is skipped (and dropped), never called.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    template <class T>
        requires std::is_base_of_v<Object, T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->owner = Ref<Object>(owner);
        entry->hasOwner = true;
        entry->keyObject = owner;
        entry->keyMethod = MethodKey(method);
        entry->handler = [owner, method](Args... args) { (owner->*method)(args...); };
        m_entries.push_back(std::move(entry));
    }

    template <class T>
        requires std::is_base_of_v<Object, T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveLast(owner, MethodKey(method));
    }

    // A lambda subscription under a key of the caller's choice (usually `this`), for Unsubscribe(key).
    void Subscribe(const void* key, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->keyObject = key;
        entry->handler = std::move(handler);
        m_entries.push_back(std::move(entry));
    }
    void Unsubscribe(const void* key) { RemoveLast(key, {}); }

    void Invoke(Args... args) {
        if (m_entries.empty()) {
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
        bool sawDead = false;
        for (const auto& entry : snapshot) {
            if (entry->hasOwner && !entry->owner) {
                sawDead = true;
                continue;
            }
            entry->handler(args...);
        }
        if (sawDead) {
            std::erase_if(m_entries, [](const std::shared_ptr<Entry>& e) { return e->hasOwner && !e->owner; });
        }
    }

    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Ref<Object> owner;
        bool hasOwner = false;
        const void* keyObject = nullptr;
        Key keyMethod{};
        Handler handler;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void RemoveLast(const void* object, const Key& method) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if ((*it)->keyObject == object && (*it)->keyMethod == method) {
                m_entries.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace engine
