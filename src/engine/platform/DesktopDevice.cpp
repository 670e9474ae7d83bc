#include "engine/platform/DesktopDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMilliseconds = 120;

int ReadSystemLanguage(const DesktopDevice::Options& options) {
    if (options.languageOverride) {
        if (std::optional<int> language = SystemLanguage::FromOverride(*options.languageOverride)) {
            return *language;
        }
        Log::Warning("[Device] cannot read the language \"" + *options.languageOverride +
                     "\"; using the desktop's language");
    }
    return SystemLanguage::FromEnvironment(options.environment);
}

// One axis of the pointer tilt: -1 at one window edge, +1 at the other, 0 in the middle.
float TiltAxis(float position, float size) {
    if (!(size > 0.0f) || !std::isfinite(position) || !std::isfinite(size)) {
        return 0.0f;
    }
    const float half = size * 0.5f;
    return std::clamp((position - half) / half, -1.0f, 1.0f);
}

}  // namespace

DesktopDevice::DesktopDevice(Options options)
    : m_screenWidth(options.screenWidth),
      m_screenHeight(options.screenHeight),
      m_systemLanguage(ReadSystemLanguage(options)),
      m_clock(options.clock ? std::move(options.clock) : LocalClock(LocalTime::Now)),
      m_urlOpener(std::move(options.urlOpener)) {
    if (m_screenWidth < 1 || m_screenHeight < 1) {
        Log::Warning("[Device] the screen size must be at least 1 x 1; using 1920 x 1080");
        m_screenWidth = 1920;
        m_screenHeight = 1080;
    }
}

void DesktopDevice::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("[Device] ignoring the screen size " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    m_screenWidth = width;
    m_screenHeight = height;
}

void DesktopDevice::Vibrate() {
    Log::Info("Vibrate");
    RumbleController();
}

void DesktopDevice::RumbleController() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    if (m_controller && !SDL_GameControllerGetAttached(m_controller.get())) {
        m_controller.reset();
    }
    for (int i = 0; !m_controller && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            m_controller.reset(SDL_GameControllerOpen(i));
        }
    }
    if (m_controller) {
        SDL_GameControllerRumble(m_controller.get(), kRumbleStrength, kRumbleStrength,
                                 kRumbleMilliseconds);
    }
}

void DesktopDevice::KeepScreenAwake() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_DisableScreenSaver();
    }
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    // xdg-open would read a leading '-' as one of its options.
    if (url.empty() || url.front() == '-') {
        Log::Error("[Device] refusing to open a URL that is empty or starts with '-'");
        return false;
    }
    return m_launcher.Launch({m_urlOpener, url}).has_value();
}

void DesktopDevice::SetPointer(Vector2 position, Vector2 windowSize) {
    // Window y grows downwards; the tilt's y grows upwards.
    m_acceleration = {TiltAxis(position.x, windowSize.x), -TiltAxis(position.y, windowSize.y),
                      -1.0f};
}

}  // namespace engine
