#pragma once
// GlDriver: what OpenGL driver the display offers, asked once when a window opens so that the
// renderer can choose its back end. A machine without a GPU often still has GL through a CPU
// rasteriser (Mesa's llvmpipe, softpipe, swrast); drawing through it costs far more than the
// software back end drawing the same frame itself, so such a driver counts as no GPU.
//
// Called by Renderer::CreateWindowed before SDL's video subsystem opens in this process (the
// probe forks, and a child must not share the parent's display connection).
#include <string>
#include <string_view>

namespace engine {

class GlDriver {
public:
    // The GL_RENDERER string of a context on a hidden window, or empty when no GL context can
    // be made (no driver, a display without GL).
    static std::string ProbeRendererName();
    // True when `rendererName` (a GL_RENDERER string) names a rasteriser that runs on the CPU.
    static bool IsSoftwareRasteriser(std::string_view rendererName);
};

}  // namespace engine
