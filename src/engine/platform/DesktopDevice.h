#pragma once
// DesktopDevice: the Device of the Linux desktop build, created once by the app.
//
// - System language: the --lang override when it can be read, else the desktop's preferred locale
//   (SystemLanguage::FromEnvironment); read once, at construction.
// - Accelerometer: a desk has no tilt, so the pointer stands in for it. The app feeds the pointer
//   position and the window size every frame (SetPointer); the offset from the window's centre
//   becomes a tilt of at most one g per axis, x to the right and y up, with z at -1 g (lying flat).
// - Vibrate: a log line "Vibrate", and a short rumble on the first game controller when SDL's game
//   controller subsystem is running. A missing controller is not an error.
// - KeepScreenAwake: SDL_DisableScreenSaver once SDL's video subsystem is running; before that (and
//   in headless runs without video) it does nothing.
// - OpenUrl: `xdg-open URL` through ProcessLauncher; the URL is one argument, never shell text.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/platform/Device.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

class DesktopDevice : public Device {
public:
    struct Options {
        std::optional<std::string> languageOverride;  // the --lang value, if given
        SystemLanguage::Environment environment = SystemLanguage::ProcessEnvironment;
        LocalClock clock = LocalTime::Now;
        std::string urlOpener = "xdg-open";  // the program OpenUrl starts
        int screenWidth = 1920;
        int screenHeight = 1080;
    };

    DesktopDevice() : DesktopDevice(Options{}) {}
    explicit DesktopDevice(Options options);

    int ScreenWidth() const override { return m_screenWidth; }
    int ScreenHeight() const override { return m_screenHeight; }
    void SetScreenSize(int width, int height) override;
    int GetSystemLanguage() const override { return m_systemLanguage; }
    LocalTime LocalNow() const override { return m_clock(); }
    void Vibrate() override;
    Vector3 Acceleration() const override { return m_acceleration; }
    void KeepScreenAwake() override;
    bool OpenUrl(const std::string& url) override;

    // The pointer's position in window pixels and the window's size; called by the app per frame.
    void SetPointer(Vector2 position, Vector2 windowSize);

    // Blocks until the programs OpenUrl started have exited; for tests.
    void WaitForLaunchedPrograms() { m_launcher.WaitForAll(); }

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };

    void RumbleController();

    int m_screenWidth;
    int m_screenHeight;
    int m_systemLanguage;
    LocalClock m_clock;
    std::string m_urlOpener;
    Vector3 m_acceleration{0.0f, 0.0f, -1.0f};
    ProcessLauncher m_launcher;
    std::unique_ptr<SDL_GameController, ControllerCloser> m_controller;
};

}  // namespace engine
