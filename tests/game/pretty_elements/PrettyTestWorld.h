#pragma once
// PrettyTestWorld: a world stepped 1/64 s per frame with a fake device (1920 x 1080 unless a test
// changes it) and the log captured, for the tests of the animated view elements.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace kq_test {

inline engine::Platform PlatformWith(std::shared_ptr<engine::FakeDevice> device) {
    engine::Platform platform;
    platform.device = std::move(device);
    return platform;
}

struct PrettyTestWorld {
    static constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so times add up exactly

    engine::ScopedLogCapture log;
    std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
    engine::World world{engine::Services{PlatformWith(device)}};
    engine::FixedStepDriver driver{world, kStep};
    engine::Node& root = world.AddRoot(std::make_unique<engine::Node>("View"));

    engine::Node& Child(const std::string& name) { return root.CreateChild(name); }
    void Seconds(double seconds) { driver.RunSeconds(seconds); }
    void Frames(uint64_t frames) { driver.RunFrames(frames); }
};

// Counts the runs of a Show callback.
struct CallCounter {
    int calls = 0;
    std::function<void()> Callback() {
        return [this] { ++calls; };
    }
};

}  // namespace kq_test
