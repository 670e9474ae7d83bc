#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace engine {

World* Component::GetWorld() const { return m_node ? m_node->GetWorld() : nullptr; }

const Services& Component::GetServices() const {
    static const Services kNone;
    const World* world = GetWorld();
    return world ? world->GetServices() : kNone;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!m_node || !m_node->IsLive() || !m_node->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        DeliverAwake();
        DeliverEnable();
    } else {
        DeliverDisable();
    }
    m_node->MarkStructureChanged();
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_node && m_node->IsLive() && m_node->ActiveInHierarchy();
}

void Component::DeliverAwake() {
    if (m_awake) {
        return;
    }
    m_awake = true;
    if (World* world = GetWorld()) {
        world->QueueStart(*this);
    }
    Awake();
}

void Component::DeliverEnable() {
    if (m_enableDelivered) {
        return;
    }
    m_enableDelivered = true;
    OnEnable();
}

void Component::DeliverDisable() {
    if (!m_enableDelivered) {
        return;
    }
    m_enableDelivered = false;
    OnDisable();
}

TaskHandle Component::StartCoroutine(Task<> task) {
    World* world = GetWorld();
    if (!world) {
        return {};
    }
    return world->Tasks().Start(std::move(task), Ref<Object>(this));
}

void Component::StopCoroutine(TaskHandle handle) {
    if (World* world = GetWorld()) {
        world->Tasks().Stop(handle);
    }
}

void Component::StopAllCoroutines() {
    if (World* world = GetWorld()) {
        world->Tasks().StopAllOwnedBy(*this);
    }
}

}  // namespace engine
