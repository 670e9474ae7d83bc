#include "engine/core/Object.h"

namespace engine {

std::atomic<uint64_t> Object::s_nextInstanceId{1};

Object::Object(std::string name)
    : m_name(std::move(name)),
      m_instanceId(s_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      m_refBlock(std::make_shared<detail::RefBlock>()) {}

Object::~Object() { m_refBlock->alive = false; }

}  // namespace engine
