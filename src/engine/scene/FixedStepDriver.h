#pragma once
// FixedStepDriver: advances a world by a fixed step per frame (1/60 s by default). Tests and the
// headless game use it to move exactly N frames or N seconds of game time.
#include <cstdint>

namespace engine {

class World;

class FixedStepDriver {
public:
    explicit FixedStepDriver(World& world, float step = 1.0f / 60.0f) : m_world(world), m_step(step) {}

    void RunFrames(uint64_t frames);
    // Runs the fewest whole frames whose steps add up to at least `seconds`.
    void RunSeconds(double seconds);
    float Step() const { return m_step; }

private:
    World& m_world;
    float m_step;
};

}  // namespace engine
