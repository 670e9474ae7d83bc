#pragma once
// AudioBus: the group a playing sound belongs to, so that the player's volumes can be set per kind
// of sound (AudioBackend::SetBusVolume). Sound is every effect (the click), Music the soundtrack,
// Voice the narrator's speech; ducking lowers Sound and Music while the voice speaks.
#include <cstdint>

namespace engine {

enum class AudioBus : int32_t { Sound = 0, Music = 1, Voice = 2 };

}  // namespace engine
