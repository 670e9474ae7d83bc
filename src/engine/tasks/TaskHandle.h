#pragma once
// TaskHandle: the small copyable value TaskScheduler::Start returns (and Component::StartCoroutine
// passes on). It names one started task by a scheduler-unique id and never owns anything: asking
// about or stopping a finished, stopped or unknown task through it is a harmless no-op.
#include <cstdint>

namespace engine {

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(uint64_t id) : m_id(id) {}

    // True for a handle Start returned for a real task (even one that has finished since); false
    // for a default-constructed handle or the one returned for an empty Task.
    bool IsValid() const { return m_id != 0; }
    uint64_t Id() const { return m_id; }
    void Reset() { m_id = 0; }

    bool operator==(const TaskHandle&) const = default;

private:
    uint64_t m_id = 0;
};

}  // namespace engine
