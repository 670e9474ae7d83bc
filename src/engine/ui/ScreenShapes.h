#pragma once
// ScreenShapes: the render sizes the game is made for (laptops, 16:10 and 4:3 monitors, 4K,
// ultrawide, portrait phones), and the size factor text is laid out at on each of them.
//
// Who reads it: the content compiler's fitter sizes every text box so that its text fits at
// every one of these scales, the content check lays menu texts out at each, and the tests and the
// gallery script walk the same list.
#include <array>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class ScreenShapes {
public:
    struct Shape {
        int width;
        int height;
    };

    static constexpr std::array<Shape, 10> kAll{{{1280, 720},
                                                 {1366, 768},
                                                 {1920, 1080},
                                                 {2560, 1440},
                                                 {3840, 2160},
                                                 {1920, 1200},
                                                 {1600, 1200},
                                                 {2560, 1080},
                                                 {1080, 1920},
                                                 {720, 1280}}};
    // The reference resolution the game's canvases are authored at.
    static constexpr Vector2 kReference{1920.0f, 1080.0f};

    // Device pixels per canvas unit on a screen of that shape, as the game's canvas scaler
    // (Expand over the reference resolution) gives it.
    static float CanvasScale(Shape shape);
    // The canvas's size in canvas units on that screen.
    static Vector2 CanvasSize(Shape shape);
    static std::string Name(Shape shape);  // "1280x720"
};

}  // namespace engine
