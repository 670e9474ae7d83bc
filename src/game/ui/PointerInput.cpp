#include "game/ui/PointerInput.h"

#include "engine/scene/World.h"

namespace Vendra::UI {

namespace {

uint64_t FrameOf(const engine::World& world) {
    return world.GetTime().frameCount;
}

}  // namespace

void PointerInput::Press(const engine::World& world) {
    s_pendingDown = true;
    s_downFrame = FrameOf(world);
}

void PointerInput::Move(engine::Vector2 devicePoint) {
    s_position = devicePoint;
}

void PointerInput::Release(const engine::World& world) {
    s_pendingUp = true;
    s_upFrame = FrameOf(world);
}

void PointerInput::Latch(const engine::World& asking) {
    const engine::World* world = &asking;
    const uint64_t frame = FrameOf(asking);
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

bool PointerInput::WentDownThisFrame(const engine::World& world) {
    Latch(world);
    return s_downThisFrame;
}

bool PointerInput::WentUpThisFrame(const engine::World& world) {
    Latch(world);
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
