#include "engine/scene/FixedStepDriver.h"

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

void FixedStepDriver::RunFrames(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        m_world.RunFrame(m_step);
    }
}

void FixedStepDriver::RunSeconds(double seconds) {
    if (seconds <= 0.0) {
        return;
    }
    // A small tolerance so that 1.0 s at 1/60 is 60 frames, not 61 from rounding of the step.
    const double frames = std::ceil(seconds / m_step - 1e-6);
    RunFrames(static_cast<uint64_t>(frames));
}

}  // namespace engine
