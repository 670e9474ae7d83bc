#include "game/ui/PointerInput.h"

#include "engine/scene/World.h"

namespace Vendra::UI {

void PointerInput::Press() {
    s_pendingDown = true;
}

void PointerInput::Release() {
    s_pendingUp = true;
}

void PointerInput::Latch() {
    const engine::World* world = engine::World::Current();
    const uint64_t frame = world ? world->GetTime().frameCount : 0;
    if (world == s_answeredWorld && frame == s_answeredFrame) {
        return;
    }
    s_downThisFrame = s_pendingDown;
    s_upThisFrame = s_pendingUp;
    s_pendingDown = false;
    s_pendingUp = false;
    s_answeredWorld = world;
    s_answeredFrame = frame;
}

bool PointerInput::WentDownThisFrame() {
    Latch();
    return s_downThisFrame;
}

bool PointerInput::WentUpThisFrame() {
    Latch();
    return s_upThisFrame;
}

void PointerInput::Clear() {
    s_pendingDown = false;
    s_pendingUp = false;
    s_downThisFrame = false;
    s_upThisFrame = false;
    s_answeredWorld = nullptr;
    s_answeredFrame = 0;
}

}  // namespace Vendra::UI
