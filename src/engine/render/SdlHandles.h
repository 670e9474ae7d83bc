#pragma once
// SdlHandles: owning handles for the SDL objects the renderer and the image code create. Each
// alias is a unique_ptr whose deleter calls the matching SDL destroy function, so no SDL object
// leaks on an early return and none is freed twice.
//
// Order contract: textures belong to the SDL_Renderer that made them and must be destroyed before
// it (Texture checks its renderer is still alive); a renderer must go before its window or surface.
#include <SDL2/SDL.h>

#include <memory>

namespace engine {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlRWopsDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlRWopsHandle = std::unique_ptr<SDL_RWops, SdlRWopsDeleter>;

}  // namespace engine
