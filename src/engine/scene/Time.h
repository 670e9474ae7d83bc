#pragma once
// Time: the clock of one world, advanced once per frame by World::RunFrame. `time` is game time
// (the sum of the frames' deltas); `realtimeSinceStartup` is wall time unless a run installs its
// own clock (headless scripted runs use game time so that a script replays identically).
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0.0f;
    double time = 0.0;
    double realtimeSinceStartup = 0.0;
    uint64_t frameCount = 0;
};

}  // namespace engine
