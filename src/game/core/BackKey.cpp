#include "game/core/BackKey.h"

#include "engine/scene/World.h"

namespace Vendra {

void BackKey::Press() {
    s_pending = true;
}

bool BackKey::WasPressedThisFrame(const engine::World& asking) {
    const engine::World* world = &asking;
    const uint64_t frame = world->GetTime().frameCount;
    if (world != s_answeredWorld || frame != s_answeredFrame) {
        s_pressedThisFrame = s_pending;
        s_pending = false;
        s_answeredWorld = world;
        s_answeredFrame = frame;
    }
    return s_pressedThisFrame;
}

void BackKey::Clear() {
    s_pending = false;
    s_pressedThisFrame = false;
    s_answeredWorld = nullptr;
    s_answeredFrame = 0;
}

}  // namespace Vendra
