#pragma once
// ListenerList<Args...>: the listeners of a widget event (a button's click, a slider's change).
// Two kinds of listener:
// - persistent ones, bound in content: a target object, the name of a method of its type, and
//   either static arguments from the scene file or the event's own arguments handed on;
// - runtime ones, added by code with AddListener.
// Invoke runs the persistent listeners first, in content order, then the runtime ones in the order
// added, over a snapshot. A persistent listener whose target is gone is skipped.
//
// ListenerListBase is the type-erased view the content loader fills and the scripted-play runner
// reads (to find "the button whose click calls UISettings.ToggleSound").
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/ListenerArgument.h"

namespace engine {

struct PersistentListener {
    using Invoker = std::function<void(Object& target, const std::vector<ListenerArgument>& arguments)>;
    Ref<Object> target;
    std::string typeName;    // the component type that declares the method, e.g. "UISettings"
    std::string methodName;  // e.g. "ToggleSound"
    std::vector<ListenerArgument> staticArguments;
    bool passEventArguments = false;  // hand the event's arguments on instead of the static ones
    Invoker invoke;
};

class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    void AddPersistentListener(PersistentListener listener) { m_persistent.push_back(std::move(listener)); }
    const std::vector<PersistentListener>& PersistentListeners() const { return m_persistent; }
    void ClearPersistentListeners() { m_persistent.clear(); }
    // True when some persistent listener calls Type.Method (with `argumentText` as its first static
    // argument, when given).
    bool Calls(const std::string& typeName, const std::string& methodName,
               const std::string* argumentText = nullptr) const;

protected:
    void InvokePersistent(const std::vector<ListenerArgument>& eventArguments) const;

private:
    std::vector<PersistentListener> m_persistent;
};

template <class... Args>
class ListenerList : public ListenerListBase {
public:
    using ListenerId = uint64_t;
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = m_nextId++;
        m_runtime.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(m_runtime, [id](const Runtime& r) { return r.id == id; });
    }
    // Removes the runtime listeners; persistent ones stay, as content bound them.
    void RemoveAllListeners() { m_runtime.clear(); }
    size_t RuntimeCount() const { return m_runtime.size(); }

    void Invoke(Args... args) {
        if (!PersistentListeners().empty()) {
            InvokePersistent(ToArguments(args...));
        }
        if (m_runtime.empty()) {
            return;
        }
        const std::vector<Runtime> snapshot = m_runtime;
        for (const auto& runtime : snapshot) {
            runtime.listener(args...);
        }
    }

private:
    struct Runtime {
        ListenerId id;
        Listener listener;
    };

    static std::vector<ListenerArgument> ToArguments(const Args&... args) {
        std::vector<ListenerArgument> out;
        (out.push_back(ToArgument(args)), ...);
        return out;
    }
    template <class A>
    static ListenerArgument ToArgument(const A& value) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>) {
            return value;
        } else if constexpr (std::is_arithmetic_v<A>) {
            return static_cast<float>(value);
        } else {
            return std::monostate{};
        }
    }

    std::vector<Runtime> m_runtime;
    ListenerId m_nextId = 1;
};

}  // namespace engine
