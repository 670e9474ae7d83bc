#pragma once
// ListenerList<Args...>: the listeners of a widget event (a button's click, a slider's change).
// Two kinds of listener:
// - persistent ones, bound in content: a target object, the name of a method of its type, and
//   either static arguments from the scene file or the event's own arguments handed on;
// - runtime ones, added by code with AddListener.
// Invoke runs the persistent listeners first, in content order (a listener whose target is gone is
// skipped), then the runtime ones in the order added. AddListener returns the Connection that ends
// the runtime listener; a runtime listener added or ended during Invoke behaves as HandlerList's
// table says (added: from the next Invoke; ended before its turn: not called).
//
// ListenerListBase is the type-erased view the content loader fills and the scripted-play runner
// reads (to find "the button whose click calls UISettings.ToggleSound").
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/HandlerList.h"
#include "engine/events/ListenerArgument.h"

namespace engine {

struct PersistentListener {
    using Invoker =
        std::function<void(Object& target, const std::vector<ListenerArgument>& arguments)>;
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
    void AddPersistentListener(PersistentListener listener) {
        m_persistent.push_back(std::move(listener));
    }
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
    using Listener = typename HandlerList<Args...>::Handler;

    Connection AddListener(Listener listener) { return m_runtime.Add(std::move(listener)); }
    // Ends the runtime listeners; persistent ones stay, as content bound them.
    void RemoveAllListeners() { m_runtime.Clear(); }
    size_t RuntimeCount() const { return m_runtime.Count(); }

    void Invoke(Args... args) {
        if (!PersistentListeners().empty()) {
            InvokePersistent(ToArguments(args...));
        }
        m_runtime.Invoke(args...);
    }

private:
    static std::vector<ListenerArgument> ToArguments(const Args&... args) {
        std::vector<ListenerArgument> out;
        (out.push_back(ToArgument(args)), ...);
        return out;
    }
    template <class A>
    static ListenerArgument ToArgument(const A& value) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> ||
                      std::is_same_v<A, float> || std::is_same_v<A, std::string>) {
            return value;
        } else if constexpr (std::is_arithmetic_v<A>) {
            return static_cast<float>(value);
        } else {
            return std::monostate{};
        }
    }

    HandlerList<Args...> m_runtime;
};

}  // namespace engine
