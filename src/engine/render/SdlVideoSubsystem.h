#pragma once
// SdlVideoSubsystem: holds SDL's video subsystem open for as long as a window needs it. SDL counts
// init and quit calls, so several holders (the renderer, the input code) can coexist. Headless
// rendering does not need one: a software renderer on a plain surface works without a video driver.
namespace engine {

class SdlVideoSubsystem {
public:
    SdlVideoSubsystem();
    ~SdlVideoSubsystem();
    SdlVideoSubsystem(const SdlVideoSubsystem&) = delete;
    SdlVideoSubsystem& operator=(const SdlVideoSubsystem&) = delete;

    // False when SDL could not start its video driver (an error line says why).
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

}  // namespace engine
