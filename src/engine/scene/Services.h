#pragma once
// Services: the engine-level services one run of the game works with, passed in rather than
// looked up. The app builds them at start-up and hands them to its World; a test builds its own
// and hands them to its world the same way. A component reaches them through its world
// (Component::GetServices); code that is not a component is handed what it needs.
//
// A service that was not provided is null, and its users treat that as "not available" (a world
// without an audio backend plays nothing).
#include <utility>

#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"

namespace engine {

class AudioBackend;

struct Services {
    Services() = default;
    explicit Services(Platform platformServices, Ref<AudioBackend> audioBackend = {})
        : platform(std::move(platformServices)), audio(std::move(audioBackend)) {}

    // Preferences, device, files and the other platform services.
    Platform platform;
    // The sound output audio sources play through; reads as null once the backend is destroyed.
    Ref<AudioBackend> audio;
};

}  // namespace engine
