#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Letterbox::Fit(Vector2 deviceSize, Vector2 outputSize) {
    if (!(deviceSize.x > 0 && deviceSize.y > 0 && outputSize.x > 0 && outputSize.y > 0)) {
        return {};
    }
    const float scale = std::min(outputSize.x / deviceSize.x, outputSize.y / deviceSize.y);
    const float width = std::round(deviceSize.x * scale);
    const float height = std::round(deviceSize.y * scale);
    return {std::floor((outputSize.x - width) * 0.5f), std::floor((outputSize.y - height) * 0.5f),
            width, height};
}

Vector2 Letterbox::OutputToDevice(Vector2 outputPoint, Vector2 deviceSize, const Rect& fitted) {
    if (fitted.width <= 0 || fitted.height <= 0) {
        return outputPoint;
    }
    return {(outputPoint.x - fitted.x) * deviceSize.x / fitted.width,
            (outputPoint.y - fitted.y) * deviceSize.y / fitted.height};
}

}  // namespace engine
