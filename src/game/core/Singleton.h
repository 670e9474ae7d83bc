#pragma once
// Singleton<T>: the single-instance base of the game's shared services (Game, ScenesDataBase,
// UIManager, Fade, Blur). The first instance to be created registers itself; a second one stays in
// the scene unregistered, and Instance() keeps returning the first.
//
// What Instance() caches: one Ref<T>, the registered instance. While it holds no live instance
// (none registered yet, or the registered one was destroyed), every Instance() searches the loaded
// scenes of the current world for the first active T; a T found so is cached as if it had
// registered, and a miss caches nothing, so the next call searches again. The Ref reads null once
// its instance is destroyed (with its scene, say), so nothing stale survives a change of scene.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Vendra {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!s_instance) {
            engine::World* world = engine::World::Current();
            s_instance = world ? world->FindObjectOfType<T>() : nullptr;
        }
        return s_instance.Get();
    }

    // The creation step; a derived type that overrides it runs this first.
    void Awake() override {
        if (!s_instance) {
            s_instance = static_cast<T*>(this);
        }
    }

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace Vendra
