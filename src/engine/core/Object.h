#pragma once
// Object: the base of everything that lives in the scene tree (nodes and components) and of the few
// engine objects that others point at (tween targets, assets). It carries a name, a process-unique
// instance id and the control block that every Ref<T> to it shares.
//
// Lifetime contract: an Object is owned by exactly one owner (a node owns its children and its
// components). Other objects hold Ref<T>, which reads as null from the moment the Object's
// destructor starts. Objects are not copyable or movable: their address is their identity.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace detail {
// Shared by an object and every Ref to it; the object clears `alive` in its destructor.
struct RefBlock {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint64_t GetInstanceId() const { return m_instanceId; }

    // The control block Ref<T> shares; exposed for Ref only.
    const std::shared_ptr<detail::RefBlock>& RefBlock() const { return m_refBlock; }

private:
    static std::atomic<uint64_t> s_nextInstanceId;
    std::string m_name;
    uint64_t m_instanceId;
    std::shared_ptr<detail::RefBlock> m_refBlock;
};

}  // namespace engine
