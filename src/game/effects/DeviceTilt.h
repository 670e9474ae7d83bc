#pragma once
// DeviceTilt: the accelerometer reading both parallax components follow, in standard gravities.
// No device service reads as flat (0, 0); a reading with a non-finite axis is reported as absent
// so that the caller keeps its node where it is for that frame.
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {
struct Platform;
}

namespace Vendra::KinQuest::Effects {

class DeviceTilt {
public:
    static std::optional<engine::Vector2> Read(const engine::Platform& platform);
};

}  // namespace Vendra::KinQuest::Effects
