#pragma once
// Picks the SDL audio driver for the life of a scope, over whatever SDL_AUDIODRIVER says, so that
// the device tests never reach real speakers and can ask for a driver that does not exist.
#include <SDL2/SDL.h>

namespace engine::test {

class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    ~ScopedAudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    ScopedAudioDriver(const ScopedAudioDriver&) = delete;
    ScopedAudioDriver& operator=(const ScopedAudioDriver&) = delete;
};

}  // namespace engine::test
