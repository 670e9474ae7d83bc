#include "engine/render/SdlVideoSubsystem.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlVideoSubsystem::SdlVideoSubsystem() : m_open(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (!m_open) {
        Log::Error(std::string("Render: SDL video could not start: ") + SDL_GetError());
    }
}

SdlVideoSubsystem::~SdlVideoSubsystem() {
    if (m_open) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace engine
