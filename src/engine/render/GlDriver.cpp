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
// draws in software. The child answers with one line and then waits, still connected, until the
// release pipe closes (this object goes, or this process dies).
GlDriver::GlDriver() {
    int answer[2];
    int release[2];
    if (pipe(answer) != 0) {
        return;
    }
    if (pipe(release) != 0) {
        close(answer[0]);
        close(answer[1]);
        return;
    }
    m_child = fork();
    if (m_child == 0) {
        close(answer[0]);
        close(release[1]);
        std::string line;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            line = RendererNameHere().substr(0, kLongestName);
        }
        line.push_back('\n');
        const bool written =
            write(answer[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
        char ignored = 0;
        while (read(release[0], &ignored, 1) > 0) {
        }
        _exit(written ? 0 : 1);
    }
    close(answer[1]);
    close(release[0]);
    m_release = release[1];
    if (m_child > 0) {
        pollfd readable{answer[0], POLLIN, 0};
        char buffer[kLongestName + 1];
        std::string line;
        while (line.find('\n') == std::string::npos && poll(&readable, 1, kProbeTimeoutMs) > 0) {
            const ssize_t got = read(answer[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            line.append(buffer, static_cast<size_t>(got));
        }
        m_rendererName = line.substr(0, std::min(line.find('\n'), kLongestName));
    }
    close(answer[0]);
}

GlDriver::~GlDriver() {
    close(m_release);
    if (m_child > 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
    }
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
