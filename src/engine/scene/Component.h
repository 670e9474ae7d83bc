#pragma once
// Component: behaviour attached to a node. The world calls its lifecycle virtuals in a fixed order,
// which the game's start-up relies on:
//
//   event                               | what the component gets
//   ------------------------------------+--------------------------------------------------------
//   subtree attached / node activated   | walking the newly active nodes depth first (node before
//                                       | its children, components in order): Awake (first time
//                                       | only) and at once OnEnable (when enabled), before the
//                                       | next component is visited
//   under an inactive node              | nothing until the node is first activated
//   AddComponent on an active live node | Awake and OnEnable at once
//   start of the next frame             | Start, once, before its first Update, for every awake,
//                                       | enabled component on an active node; components created
//                                       | during another's Start start in the same pass
//   every frame                         | Update, when started, enabled and on an active node
//   SetEnabled(false) / node deactivated| OnDisable (only if OnEnable ran); deactivation also
//                                       | stops the component's coroutines
//   SetEnabled(true) / node reactivated | OnEnable (Awake first if it never ran)
//   Destroy (deferred to frame end)     | OnDisable (if enabled), then OnDestroy (if awoken)
//   focus lost / regained, quit         | OnApplicationPause(true/false), OnApplicationQuit
//
// A component is owned by its node; GetNode() is valid for the component's whole life.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Services.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class Node;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node& GetNode() const { return *m_node; }
    World* GetWorld() const;
    // The services of the component's world; none (every service null) while it is in no world.
    const Services& GetServices() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy of a live world.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_awake; }
    bool HasStarted() const { return m_started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs `task` at once up to its first wait; it belongs to this component and stops when the
    // component is destroyed or its node is deactivated.
    TaskHandle StartCoroutine(Task<> task);
    void StopCoroutine(TaskHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class World;
    void DeliverAwake();
    void DeliverEnable();
    void DeliverDisable();

    Node* m_node = nullptr;  // the owning node, set when added
    bool m_enabled = true;
    bool m_awake = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_destroyRequested = false;
};

}  // namespace engine

#include "engine/scene/Node.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return m_node->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_node->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_node->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_node->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
