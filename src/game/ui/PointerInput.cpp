#include "game/ui/PointerInput.h"

#include "engine/scene/World.h"

namespace Vendra::UI {

namespace {

uint64_t CurrentFrame() {
    const engine::World* world = engine::World::Current();
    return world ? world->GetTime().frameCount : 0;
}

}  // namespace

void PointerInput::Press() {
    s_pendingDown = true;
    s_downFrame = CurrentFrame();
}

void PointerInput::Move(engine::Vector2 devicePoint) {
    s_position = devicePoint;
}

void PointerInput::Release() {
    s_pendingUp = true;
    s_upFrame = CurrentFrame();
}

void PointerInput::Latch() {
    const engine::World* world = engine::World::Current();
    const uint64_t frame = world ? world->GetTime().frameCount : 0;
    if (world == s_answeredWorld && frame == s_answeredFrame) {
        return;
    }
    // An event older than the previous frame was not asked about in time (no menu that reads the
    // pointer was on screen then): it is stale, not news for this frame.
    const auto fresh = [frame](uint64_t eventFrame) { return eventFrame + 1 >= frame; };
    s_downThisFrame = s_pendingDown && fresh(s_downFrame);
    s_upThisFrame = s_pendingUp && fresh(s_upFrame);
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
    s_position.reset();
    s_pendingDown = false;
    s_pendingUp = false;
    s_downThisFrame = false;
    s_upThisFrame = false;
    s_answeredWorld = nullptr;
    s_answeredFrame = 0;
}

}  // namespace Vendra::UI
