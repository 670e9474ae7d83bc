#include "engine/audio/AudioBackend.h"

namespace engine {
float AudioBackend::ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace engine
