#pragma once
// Connection: the handle of one subscription to an Event or a ListenerList. It ends the
// subscription when it is destroyed, so a component that keeps its connections as members can never
// be called after its destruction. Move-only; an empty (default) connection does nothing.
//
// Ending a subscription whose event is already gone is a no-op, so the order in which an event and
// its subscribers die does not matter. Main thread only, like the events themselves.
//
// Connections: a bag of connections for an owner with several subscriptions that end together.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// The part of a handler list that a connection reaches back into.
class SlotOwner {
public:
    virtual ~SlotOwner() = default;
    virtual void Disconnect(uint64_t slot) = 0;
    virtual bool IsConnected(uint64_t slot) const = 0;
};
}  // namespace detail

class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotOwner> owner, uint64_t slot)
        : m_owner(std::move(owner)), m_slot(slot) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept
        : m_owner(std::move(other.m_owner)), m_slot(std::exchange(other.m_slot, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_owner = std::move(other.m_owner);
            m_slot = std::exchange(other.m_slot, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (const std::shared_ptr<detail::SlotOwner> owner = m_owner.lock()) {
            owner->Disconnect(m_slot);
        }
        m_owner.reset();
        m_slot = 0;
    }
    // True while the event lives and this subscription has not been ended.
    bool Connected() const {
        const std::shared_ptr<detail::SlotOwner> owner = m_owner.lock();
        return owner && owner->IsConnected(m_slot);
    }

private:
    std::weak_ptr<detail::SlotOwner> m_owner;
    uint64_t m_slot = 0;
};

class Connections {
public:
    Connections& operator+=(Connection connection) {
        m_connections.push_back(std::move(connection));
        return *this;
    }
    // Ends every subscription held, in the order they were added.
    void Clear() {
        for (Connection& connection : m_connections) {
            connection.Disconnect();
        }
        m_connections.clear();
    }
    bool Empty() const { return m_connections.empty(); }

private:
    std::vector<Connection> m_connections;
};

}  // namespace engine
