#pragma once
// Event<Args...>: a multicast callback. The owner keeps the Event private and hands out
// subscription through an accessor, so only the owner fires it.
//
// Subscribe returns the Connection that ends the subscription; the subscriber keeps it as a member
// (a component's destruction then ends its subscriptions) and binds its own methods with
// Bind(this, &T::Method), which does nothing once the object is gone.
//
// Contract (the game's concurrency rules depend on each line):
// - Invoke calls the handlers synchronously, in subscription order. A handler added during the
//   call first runs on the next Invoke; a handler ended during the call before its turn is not
//   called; the Event destroyed during the call skips the rest (HandlerList has the whole table).
// - The same handler may be subscribed twice and then runs twice per Invoke; each Connection ends
//   its own subscription only.
#include <cstddef>

#include "engine/events/Connection.h"
#include "engine/events/HandlerList.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = typename HandlerList<Args...>::Handler;

    Connection Subscribe(Handler handler) { return m_handlers.Add(std::move(handler)); }

    void Invoke(Args... args) { m_handlers.Invoke(args...); }

    size_t Count() const { return m_handlers.Count(); }
    bool Empty() const { return m_handlers.Count() == 0; }
    void Clear() { m_handlers.Clear(); }

private:
    HandlerList<Args...> m_handlers;
};

}  // namespace engine
