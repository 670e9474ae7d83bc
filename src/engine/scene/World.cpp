#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace engine {
namespace {

World* g_current = nullptr;

double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Fn>
void WalkComponents(Node& node, bool activeOnly, Fn&& fn) {
    if (activeOnly && !node.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : node.Components()) {
        fn(*component);
    }
    for (const auto& child : node.Children()) {
        WalkComponents(*child, activeOnly, fn);
    }
}

}  // namespace

World::World(Services services) : m_services(std::move(services)) {
    if (g_current) {
        Log::Warning("World: a second world was created; World::Current() now names the new one");
    }
    g_current = this;
    const double start = WallSeconds();
    m_realtimeClock = [start] { return WallSeconds() - start; };
}

World::~World() {
    // A prepared scene was never attached: its components go without lifecycle calls.
    m_prepared.reset();
    // Scenes go first and then the other roots, each with its OnDisable/OnDestroy calls, while the
    // task scheduler is still alive for the components' StopAllCoroutines.
    if (m_scene) {
        DestroyTree(std::move(m_scene));
    }
    while (!m_roots.empty()) {
        std::unique_ptr<Node> root = std::move(m_roots.back());
        m_roots.pop_back();
        DestroyTree(std::move(root));
    }
    if (g_current == this) {
        g_current = nullptr;
    }
}

World* World::Current() {
    return g_current;
}

// --- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) {
        Log::Error("World: scene build index must not be negative");
        return;
    }
    if (static_cast<size_t>(buildIndex) >= m_sceneEntries.size()) {
        m_sceneEntries.resize(static_cast<size_t>(buildIndex) + 1);
    }
    m_sceneEntries[static_cast<size_t>(buildIndex)] = {std::move(name), std::move(builder)};
    if (buildIndex == m_preparedIndex) {
        // Built by the builder this one replaces.
        m_prepared.reset();
        m_preparedIndex = -1;
    }
}

const World::SceneEntry* World::FindEntry(int buildIndex) const {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= m_sceneEntries.size() ||
        !m_sceneEntries[static_cast<size_t>(buildIndex)].builder) {
        Log::Error("World: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return &m_sceneEntries[static_cast<size_t>(buildIndex)];
}

const Node* World::PrepareScene(int buildIndex) {
    const SceneEntry* entry = FindEntry(buildIndex);
    if (!entry) {
        return nullptr;
    }
    std::unique_ptr<Node> tree = entry->builder();
    if (!tree) {
        Log::Error("World: scene '" + entry->name + "' could not be built ahead of its load");
        return nullptr;
    }
    m_prepared = std::move(tree);
    m_preparedIndex = buildIndex;
    return m_prepared.get();
}

bool World::LoadScene(int buildIndex) {
    const SceneEntry* entry = FindEntry(buildIndex);
    if (!entry) {
        return false;
    }
    std::unique_ptr<Node> tree;
    if (m_prepared && m_preparedIndex == buildIndex) {
        tree = std::move(m_prepared);
        m_preparedIndex = -1;
    } else {
        tree = entry->builder();
    }
    if (!tree) {
        Log::Error("World: scene '" + entry->name +
                   "' could not be built; the current scene stays");
        return false;
    }
    if (m_scene) {
        DestroyTree(std::move(m_scene));
    }
    m_scene = std::move(tree);
    m_sceneIndex = buildIndex;
    m_sceneName = entry->name;
    m_scene->UpdateActiveInHierarchy(true);
    m_scene->AttachToWorld(*this);
    MarkStructureChanged();
    return true;
}

std::shared_ptr<const AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    m_pendingLoads.push_back({buildIndex, m_time.frameCount, operation});
    return operation;
}

Node& World::AddRoot(std::unique_ptr<Node> root) {
    Node& ref = *root;
    m_roots.push_back(std::move(root));
    ref.UpdateActiveInHierarchy(true);
    ref.AttachToWorld(*this);
    MarkStructureChanged();
    return ref;
}

Node& World::Instantiate(std::unique_ptr<Node> tree, Node& parent) {
    return parent.AddChild(std::move(tree));
}

// --- destruction -------------------------------------------------------------------------------

void World::Destroy(Node& node) {
    if (node.m_destroyRequested) {
        return;
    }
    node.m_destroyRequested = true;
    m_destroyNodes.emplace_back(&node);
}

void World::Destroy(Component& component) {
    if (component.m_destroyRequested) {
        return;
    }
    component.m_destroyRequested = true;
    m_destroyComponents.emplace_back(&component);
}

void World::DestroyImmediate(Node& node) {
    DestroyNodeNow(node);
}

void World::DestroyNodeNow(Node& node) {
    if (node.m_live && node.m_activeInHierarchy) {
        node.PropagateDeactivation();
    }
    // OnDestroy for every awoken component of the subtree, depth first, before anything is freed.
    WalkComponents(node, false, [this](Component& component) {
        m_tasks.StopAllOwnedBy(component);
        if (component.m_awake) {
            component.OnDestroy();
        }
    });
    if (Node* parent = node.Parent()) {
        std::unique_ptr<Node> owned = parent->DetachChild(node);
        owned.reset();
    } else if (&node == m_scene.get()) {
        m_scene.reset();
        m_sceneIndex = -1;
        m_sceneName.clear();
    } else {
        auto it = std::find_if(m_roots.begin(), m_roots.end(),
                               [&](const std::unique_ptr<Node>& r) { return r.get() == &node; });
        if (it != m_roots.end()) {
            m_roots.erase(it);
        }
    }
    MarkStructureChanged();
}

void World::DestroyComponentNow(Component& component) {
    Node& node = component.GetNode();
    component.DeliverDisable();
    m_tasks.StopAllOwnedBy(component);
    if (component.m_awake) {
        component.OnDestroy();
    }
    auto& list = node.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Component>& c) {
        return c.get() == &component;
    });
    if (it != list.end()) {
        list.erase(it);
    }
    MarkStructureChanged();
}

void World::DestroyTree(std::unique_ptr<Node> tree) {
    Node& node = *tree;
    if (node.m_live && node.m_activeInHierarchy) {
        node.PropagateDeactivation();
    }
    WalkComponents(node, false, [this](Component& component) {
        m_tasks.StopAllOwnedBy(component);
        if (component.m_awake) {
            component.OnDestroy();
        }
    });
    tree.reset();
}

void World::RunDestroys() {
    // A destroy handler may request more destroys; they are handled in the same pass.
    while (!m_destroyComponents.empty() || !m_destroyNodes.empty()) {
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (const auto& ref : components) {
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto nodes = std::move(m_destroyNodes);
        m_destroyNodes.clear();
        for (const auto& ref : nodes) {
            if (Node* node = ref.Get()) {
                DestroyNodeNow(*node);
            }
        }
    }
}

// --- notifications -----------------------------------------------------------------------------

void World::NotifyApplicationPause(bool paused) {
    std::vector<Ref<Component>> targets;
    ForEachLiveRoot([&](Node& root) {
        WalkComponents(root, true, [&](Component& c) {
            if (c.m_awake) {
                targets.emplace_back(&c);
            }
        });
    });
    for (const auto& ref : targets) {
        if (Component* component = ref.Get()) {
            component->OnApplicationPause(paused);
        }
    }
}

void World::NotifyApplicationQuit() {
    std::vector<Ref<Component>> targets;
    ForEachLiveRoot([&](Node& root) {
        WalkComponents(root, true, [&](Component& c) {
            if (c.m_awake) {
                targets.emplace_back(&c);
            }
        });
    });
    for (const auto& ref : targets) {
        if (Component* component = ref.Get()) {
            component->OnApplicationQuit();
        }
    }
}

// --- frame -------------------------------------------------------------------------------------

World::StageId World::AddFrameStage(FrameStage stage, std::function<void()> run) {
    const StageId id = m_nextStageId++;
    m_stages[static_cast<int>(stage)].push_back({id, std::move(run)});
    return id;
}

void World::RemoveFrameStage(StageId id) {
    for (auto& list : m_stages) {
        std::erase_if(list, [id](const Stage& s) { return s.id == id; });
    }
}

void World::RunStage(FrameStage stage) {
    auto& list = m_stages[static_cast<int>(stage)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Copy: a stage may add or remove stages while it runs.
        auto run = list[i].run;
        run();
    }
}

void World::QueueStart(Component& component) {
    m_pendingStart.emplace_back(&component);
}

void World::RunStarts() {
    // Components created during a Start are started in the same pass, in creation order; those not
    // yet enabled wait in the queue for a later frame.
    bool startedAny = true;
    while (startedAny && !m_pendingStart.empty()) {
        startedAny = false;
        auto pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        std::vector<Ref<Component>> waiting;
        for (const auto& ref : pending) {
            Component* component = ref.Get();
            if (!component || component->m_started) {
                continue;
            }
            if (!component->IsActiveAndEnabled()) {
                waiting.push_back(ref);
                continue;
            }
            component->m_started = true;
            startedAny = true;
            component->Start();
        }
        waiting.insert(waiting.end(), m_pendingStart.begin(), m_pendingStart.end());
        m_pendingStart = std::move(waiting);
    }
}

void World::RunUpdates() {
    m_updateSnapshot.clear();
    ForEachLiveRoot([&](Node& root) {
        WalkComponents(root, true, [&](Component& c) {
            if (c.m_started && c.m_enabled) {
                m_updateSnapshot.emplace_back(&c);
            }
        });
    });
    for (const auto& ref : m_updateSnapshot) {
        Component* component = ref.Get();
        if (component && component->m_started && component->IsActiveAndEnabled()) {
            component->Update();
        }
    }
}

void World::RunPendingLoad() {
    // Only loads requested in an earlier frame are applied, and only the newest of them.
    std::vector<PendingLoad> ready;
    std::vector<PendingLoad> later;
    for (auto& load : m_pendingLoads) {
        (load.requestedFrame < m_time.frameCount ? ready : later).push_back(std::move(load));
    }
    m_pendingLoads = std::move(later);
    if (ready.empty()) {
        return;
    }
    for (size_t i = 0; i + 1 < ready.size(); ++i) {
        ready[i].operation->isDone = true;
        ready[i].operation->failed = true;
        Log::Warning("World: scene load of index " + std::to_string(ready[i].buildIndex) +
                     " superseded by a later request");
    }
    PendingLoad& load = ready.back();
    const bool ok = LoadScene(load.buildIndex);
    if (!ok) {
        m_failedSceneLoads.push_back(load.buildIndex);
    }
    load.operation->progress = 1.0f;
    load.operation->failed = !ok;
    load.operation->isDone = true;
}

void World::RunFrame(float deltaTime) {
    m_time.deltaTime = deltaTime;
    m_time.time += deltaTime;
    m_time.frameCount += 1;
    m_time.realtimeSinceStartup = m_realtimeClock();

    RunStage(FrameStage::Input);
    RunStarts();
    RunUpdates();
    m_tasks.RunFrame(m_time.time, m_time.frameCount);
    m_tweens->Update(deltaTime);
    RunStage(FrameStage::Tweens);
    RunStage(FrameStage::Layout);
    RunStage(FrameStage::Render);
    m_tasks.RunEndOfFrame();
    RunDestroys();
    RunPendingLoad();
}

}  // namespace engine
