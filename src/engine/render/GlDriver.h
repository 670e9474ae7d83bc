#pragma once
// GlDriver: what OpenGL driver the display offers, asked once when a window opens so that the
// renderer can choose its back end. A machine without a GPU often still has GL through a CPU
// rasteriser (Mesa's llvmpipe, softpipe, swrast); drawing through it costs far more than the
// software back end drawing the same frame itself, so such a driver counts as no GPU.
//
// Made by Renderer::CreateWindowed before SDL's video subsystem opens in this process (the probe
// forks, and a child must not share the parent's display connection), and kept until the window
// is open: the probing child stays connected to the display until this object goes. An X server
// with no other client resets itself when its last client leaves (a bare xinit session, a private
// Xvfb), and a connection made during that reset is refused; the child's connection keeps the
// server from resetting between the probe and the game's own connection.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace engine {

class GlDriver {
public:
    // Asks in a child process; gives up on a driver that hangs after a few seconds.
    GlDriver();
    ~GlDriver();
    GlDriver(const GlDriver&) = delete;
    GlDriver& operator=(const GlDriver&) = delete;

    // The GL_RENDERER string of a context on a hidden window, or empty when no GL context can
    // be made (no driver, a display without GL).
    const std::string& RendererName() const { return m_rendererName; }

    // True when `rendererName` (a GL_RENDERER string) names a rasteriser that runs on the CPU.
    static bool IsSoftwareRasteriser(std::string_view rendererName);

private:
    std::string m_rendererName;
    pid_t m_child = -1;
    int m_release = -1;  // the child leaves (and drops its connection) when this closes
};

}  // namespace engine
