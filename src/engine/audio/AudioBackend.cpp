#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

AudioBackend* g_current = nullptr;

}  // namespace

AudioBackend::~AudioBackend() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

AudioBackend* AudioBackend::Current() {
    return g_current;
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    g_current = backend;
}

float AudioBackend::ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace engine
