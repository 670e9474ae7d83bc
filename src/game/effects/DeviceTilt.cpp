#include "game/effects/DeviceTilt.h"

#include <cmath>

#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace Vendra::KinQuest::Effects {

std::optional<engine::Vector2> DeviceTilt::Read(const engine::Platform& platform) {
    const auto& device = platform.device;
    if (!device) {
        return engine::Vector2{0.0f, 0.0f};
    }
    const engine::Vector3 a = device->Acceleration();
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        return std::nullopt;
    }
    return engine::Vector2{a.x, a.y};
}

}  // namespace Vendra::KinQuest::Effects
