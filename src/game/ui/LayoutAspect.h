#pragma once
// LayoutAspect: the device screen's aspect ratio (width / height in pixels, as floats) as the
// layout helpers read it every frame, from the device of the component's world; 16:9 when no
// device is provided (tests without one).
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"

namespace Vendra::UI {

class LayoutAspect {
public:
    LayoutAspect() = delete;

    static float Of(const engine::Component& component) {
        const auto& device = component.GetServices().platform.device;
        if (!device || device->ScreenHeight() <= 0) {
            return 16.0f / 9.0f;
        }
        return device->AspectRatio();
    }
};

}  // namespace Vendra::UI
