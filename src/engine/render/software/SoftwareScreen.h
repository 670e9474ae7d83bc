#pragma once
// SoftwareScreen: the device screen's pixels for the software back end, a plain ARGB surface of
// the device size. SoftwareRenderer inherits it ahead of Renderer so that the pixels are made
// before, and freed after, the SDL renderer that draws into them.
#include <SDL2/SDL.h>

#include "engine/render/SdlHandles.h"

namespace engine::software {

class SoftwareScreen {
protected:
    SoftwareScreen(int width, int height)
        : m_pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    }

    SdlSurfaceHandle m_pixels;
};

}  // namespace engine::software
