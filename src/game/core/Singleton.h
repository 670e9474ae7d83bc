#pragma once
// Singleton<T>: the single-instance base of the game's shared services (Game, ScenesDataBase,
// UIManager, Fade, Blur). The first instance to be created registers itself; a second one stays in
// the scene unregistered, and Instance() keeps returning the first.
//
// Instance() asked before any instance registered (or after the registered one was destroyed)
// searches the loaded scenes for the first active T and remembers what it found, which may be none.
// Nothing here survives a change of scene: the registration is a Ref and reads null once the
// instance is destroyed with its scene.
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
