#pragma once
// HandlerList<Args...>: the handlers behind Event and a ListenerList's runtime listeners. Add hands
// back the Connection that ends the entry; Invoke calls the live entries in the order added,
// without copying the list.
//
// What a handler may do while Invoke runs (the table the events' headers repeat):
// - add a handler: the new one first runs on the next Invoke;
// - end a handler that has not run yet in this Invoke: it is not called;
// - end itself or one that already ran: the rest of the Invoke goes on as normal;
// - destroy the list (its owner): the remaining handlers of this Invoke are skipped;
// - Invoke again: the inner call runs the handlers live at that moment, then the outer one goes on.
// The same handler added twice runs twice; each Connection ends only its own entry.
//
// Ended entries are marked during a call and erased when the outermost Invoke returns, so a
// running handler's own storage is never freed under it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/Connection.h"

namespace engine {

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerList() : m_state(std::make_shared<State>()) {}
    ~HandlerList() { m_state->closed = true; }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    Connection Add(Handler handler) {
        const uint64_t id = m_state->nextId++;
        m_state->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
        return Connection(m_state, id);
    }

    void Invoke(Args... args) {
        if (m_state->slots.empty()) {
            return;
        }
        // Held for the call: a handler may destroy this list, and the running handler's slot must
        // outlive its own call.
        const std::shared_ptr<State> state = m_state;
        const size_t count = state->slots.size();
        ++state->depth;
        for (size_t i = 0; i < count && !state->closed; ++i) {
            Slot& slot = *state->slots[i];
            if (slot.live) {
                slot.handler(args...);
            }
        }
        if (--state->depth == 0) {
            state->EraseEnded();
        }
    }

    // Live entries.
    size_t Count() const {
        size_t live = 0;
        for (const auto& slot : m_state->slots) {
            live += slot->live ? 1 : 0;
        }
        return live;
    }
    // Ends every entry; their connections then read as not connected.
    void Clear() {
        for (auto& slot : m_state->slots) {
            slot->live = false;
        }
        m_state->EraseEnded();
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool live;
    };
    struct State : detail::SlotOwner {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 1;
        int depth = 0;
        bool closed = false;

        Slot* Find(uint64_t id) const {
            for (const auto& slot : slots) {
                if (slot->id == id) {
                    return slot.get();
                }
            }
            return nullptr;
        }
        void Disconnect(uint64_t id) override {
            if (Slot* slot = Find(id)) {
                slot->live = false;
                EraseEnded();
            }
        }
        bool IsConnected(uint64_t id) const override {
            const Slot* slot = Find(id);
            return !closed && slot && slot->live;
        }
        void EraseEnded() {
            if (depth == 0) {
                std::erase_if(slots, [](const std::unique_ptr<Slot>& slot) { return !slot->live; });
            }
        }
    };

    std::shared_ptr<State> m_state;
};

}  // namespace engine
