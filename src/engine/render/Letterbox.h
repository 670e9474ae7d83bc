#pragma once
// Letterbox: where the device screen appears inside a window of another size. The game always
// draws at the device resolution (1920 x 1080 unless told otherwise), so that sizes computed once
// at start stay true; the window shows that picture as large as fits, aspect kept, centred, with
// black bars. Renderer uses it to present and to map pointer positions back to device pixels.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Letterbox {
public:
    // The picture's rectangle in output pixels (whole pixels, y down); empty for empty sizes.
    static Rect Fit(Vector2 deviceSize, Vector2 outputSize);
    // An output point (e.g. the pointer) in device pixels. Points on the bars map outside the
    // device rectangle, so a press on a bar hits nothing.
    static Vector2 OutputToDevice(Vector2 outputPoint, Vector2 deviceSize, const Rect& fitted);
};

}  // namespace engine
