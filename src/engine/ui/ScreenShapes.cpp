#include "engine/ui/ScreenShapes.h"

#include "engine/ui/CanvasScaler.h"

namespace engine {

float ScreenShapes::CanvasScale(Shape shape) {
    const Vector2 screen{static_cast<float>(shape.width), static_cast<float>(shape.height)};
    return CanvasScaler::ComputeScale(screen, kReference,
                                      CanvasScaler::ExpandMatch(screen, kReference));
}

Vector2 ScreenShapes::CanvasSize(Shape shape) {
    const float scale = CanvasScale(shape);
    return {static_cast<float>(shape.width) / scale, static_cast<float>(shape.height) / scale};
}

std::string ScreenShapes::Name(Shape shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

}  // namespace engine
