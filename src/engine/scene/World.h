#pragma once
// World: owns the loaded scene trees and runs the frame loop, and holds the Services its components
// reach (GetServices). One world exists at a time (the app's, or a test's). Code reaches the world
// through a component (GetWorld) or is handed it; World::Current() is left only for the game's
// Singleton<T>::Instance, a static accessor that searches the loaded scenes on a miss.
//
// A frame, in order (RunFrame):
//   1. Input stage      (the app's input routing, registered with AddFrameStage)
//   2. Start            for every component waiting for its first frame
//   3. Update           of every started, enabled component on an active node, over a snapshot
//   4. Tasks            coroutines whose wait for time, the next frame or a condition is over
//   5. Tweens           the world's tween engine advances by the frame's delta, then the Tweens
//                       stage (anything else that animates per frame)
//   6. Layout stage     (canvas layout)
//   7. Render stage     (drawing, when something is to be drawn)
//   8. End of frame     coroutines waiting for the end of the frame
//   9. Destroys         deferred Destroy requests: OnDisable, OnDestroy, then freed
//  10. Scene switch     an asynchronous scene load that is ready replaces the current scene
//
// Scenes are registered by build index with a builder that makes the scene's detached node tree
// (the content module builds them from scene files). Loading a scene destroys the current scene's
// tree (OnDisable, OnDestroy) and then attaches the new one (Awake, OnEnable per component).
// Other roots (AddRoot) survive scene changes.
//
// A scene can be prepared ahead of its load (PrepareScene): its tree is built at once and kept
// detached - no lifecycle call, nothing in the frame - and the next load of that index attaches it
// instead of building it then. The game uses it to read and build the main scene while the splash
// fades, so that the switch itself costs only the activation. A prepared tree is used once; a
// later load of the same index builds afresh.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

enum class FrameStage { Input, Tweens, Layout, Render, Count };

// Progress of an asynchronous scene load; the caller polls it.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
    bool failed = false;
};

class World {
public:
    using SceneBuilder = std::function<std::unique_ptr<Node>()>;
    using StageId = uint64_t;

    // `services` become the world's: GetServices() hands them to its components.
    explicit World(Services services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created world that still lives. Only for Singleton<T>'s search (see
    // above); everything else is handed its world.
    static World* Current();

    // --- scenes ----------------------------------------------------------------------------------
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Replaces the current scene now. Returns false (and logs) for an unknown index or a failed
    // build.
    bool LoadScene(int buildIndex);
    // Requests a replacement at the end of a later frame (never the calling frame's end).
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(int buildIndex);
    // The build indices of asynchronous loads that failed since the last call, in order: the app
    // watches these so that a scene that cannot load never leaves the game waiting on the last.
    std::vector<int> TakeFailedSceneLoads() { return std::exchange(m_failedSceneLoads, {}); }
    // Builds the scene of `buildIndex` now and keeps it for its next load (LoadScene or the
    // switch of LoadSceneAsync); returns the detached tree, to be read (not attached or changed)
    // until then, or null (logged) for an unknown index or a failed build. Preparing again
    // replaces an unused prepared tree.
    const Node* PrepareScene(int buildIndex);
    Node* ActiveScene() const { return m_scene.get(); }
    int ActiveSceneIndex() const { return m_sceneIndex; }
    const std::string& ActiveSceneName() const { return m_sceneName; }
    // A root outside the scenes (it survives scene changes); attached and activated at once.
    Node& AddRoot(std::unique_ptr<Node> root);
    // Attaches a freshly built, detached tree under `parent` and runs its activation.
    Node& Instantiate(std::unique_ptr<Node> tree, Node& parent);

    // Deferred to the end of the frame; a second request is ignored.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Destroys at once (OnDisable, OnDestroy, freed). Not allowed during the frame's update walk
    // on the updating node's ancestors; prefer Destroy.
    void DestroyImmediate(Node& node);

    // The first component of type T on an active node, over every root in order (depth first).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // --- application notifications ---------------------------------------------------------------
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationQuit();

    // --- services --------------------------------------------------------------------------------
    Services& GetServices() { return m_services; }
    const Services& GetServices() const { return m_services; }

    // --- frame -----------------------------------------------------------------------------------
    void RunFrame(float deltaTime);
    const Time& GetTime() const { return m_time; }
    // Replaces the wall clock behind Time::realtimeSinceStartup (seconds).
    void SetRealtimeClock(std::function<double()> clock) { m_realtimeClock = std::move(clock); }
    TaskScheduler& Tasks() { return m_tasks; }
    TweenEngine& Tweens() { return *m_tweens; }
    StageId AddFrameStage(FrameStage stage, std::function<void()> run);
    void RemoveFrameStage(StageId id);

    // Set by every change that alters what is drawn; the renderer draws only when set.
    void MarkDirty() { m_dirty = true; }
    // Counts the changes to what the live trees hold and in what order: nodes attached, detached,
    // moved or (de)activated, components added, removed or (dis)enabled, a scene switched. A
    // search over the trees made once a frame keeps its result while this stays the same.
    uint64_t StructureVersion() const { return m_structureVersion; }
    // Unique across worlds, so a result kept for one world is never taken for another's.
    void MarkStructureChanged() {
        m_structureVersion = ++s_structureCounter;
        m_dirty = true;
    }
    bool IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = false; }

    // For components: queued for their first Start.
    void QueueStart(Component& component);

private:
    struct Stage {
        StageId id;
        std::function<void()> run;
    };
    struct PendingLoad {
        int buildIndex;
        uint64_t requestedFrame;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    void RunStage(FrameStage stage);
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void RunPendingLoad();
    const SceneEntry* FindEntry(int buildIndex) const;
    void DestroyTree(std::unique_ptr<Node> tree);
    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& component);
    template <class Fn>
    void ForEachLiveRoot(Fn&& fn) const;

    std::vector<SceneEntry> m_sceneEntries;  // by build index; empty name = not registered
    std::unique_ptr<Node> m_scene;
    int m_sceneIndex = -1;
    std::string m_sceneName;
    std::vector<std::unique_ptr<Node>> m_roots;
    std::vector<PendingLoad> m_pendingLoads;
    std::vector<int> m_failedSceneLoads;
    int m_preparedIndex = -1;
    std::unique_ptr<Node> m_prepared;

    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Ref<Component>> m_updateSnapshot;
    std::vector<Ref<Node>> m_destroyNodes;
    std::vector<Ref<Component>> m_destroyComponents;

    std::vector<Stage> m_stages[static_cast<int>(FrameStage::Count)];
    StageId m_nextStageId = 1;

    Services m_services;
    Time m_time;
    std::function<double()> m_realtimeClock;
    TaskScheduler m_tasks;
    std::unique_ptr<TweenEngine> m_tweens = std::make_unique<TweenEngine>();
    bool m_dirty = true;
    static inline uint64_t s_structureCounter = 0;
    uint64_t m_structureVersion = ++s_structureCounter;
};

template <class Fn>
void World::ForEachLiveRoot(Fn&& fn) const {
    if (m_scene) {
        fn(*m_scene);
    }
    for (const auto& root : m_roots) {
        fn(*root);
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachLiveRoot([&](Node& root) {
        if (!found) {
            found = root.GetComponentInChildren<T>(includeInactive);
        }
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    ForEachLiveRoot([&](Node& root) {
        auto below = root.GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), below.begin(), below.end());
    });
    return result;
}

}  // namespace engine
