#include "engine/render/GlDriver.h"

#include <SDL2/SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

struct GlContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};

std::string RendererNameHere() {
    const SdlWindowHandle window(SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED,
                                                  SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!window) {
        return {};
    }
    const std::unique_ptr<void, GlContextDeleter> context(SDL_GL_CreateContext(window.get()));
    if (!context) {
        return {};
    }
    // Looked up at run time: the game does not link libGL for this one call.
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

constexpr int kProbeTimeoutMs = 5000;
constexpr size_t kLongestName = 256;

}  // namespace

// Asked in a child process: a GL context loads the driver's libraries (llvmpipe brings LLVM,
// ~50 MB resident) and they stay loaded for the life of the process, even when the game then
// draws in software. A driver that hangs is given up on after a few seconds.
std::string GlDriver::ProbeRendererName() {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string name;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            name = RendererNameHere().substr(0, kLongestName);
        }
        const ssize_t written = write(fds[1], name.data(), name.size());
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string name;
    if (child > 0) {
        pollfd readable{fds[0], POLLIN, 0};
        char buffer[kLongestName];
        while (poll(&readable, 1, kProbeTimeoutMs) > 0) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            name.append(buffer, static_cast<size_t>(got));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(fds[0]);
    return name.substr(0, kLongestName);
}

bool GlDriver::IsSoftwareRasteriser(std::string_view rendererName) {
    std::string lower(rendererName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 4> kCpuRasterisers = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kCpuRasterisers.begin(), kCpuRasterisers.end(), [&](std::string_view name) {
        return lower.find(name) != std::string::npos;
    });
}

}  // namespace engine
