#include "engine/render/RenderTarget.h"

#include "engine/render/Renderer.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(Renderer& renderer, int width, int height,
                                                   std::string name) {
    std::unique_ptr<Texture> texture =
        Texture::Create(renderer, width, height, TextureAccess::Target, std::move(name));
    if (!texture) {
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget(std::move(texture)));
    renderer.ClearTarget(*target, Color::Clear());
    return target;
}

}  // namespace engine
