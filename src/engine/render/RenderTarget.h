#pragma once
// RenderTarget: an off-screen picture the renderer can draw into (Renderer::SetRenderTarget) and
// read back, e.g. the fixed 1920 x 1080 screenshot target. Its texture can also be drawn like any
// other.
//
// Lifetime contract: as for Texture, it belongs to one renderer. Destroying the target while it is
// the renderer's current target is allowed: the renderer notices and draws to the screen again.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTarget {
public:
    // A transparent-black target of the given size; null (with an error line) on failure.
    static std::unique_ptr<RenderTarget> Create(Renderer& renderer, int width, int height,
                                                std::string name = "render target");

    int Width() const { return m_texture->Width(); }
    int Height() const { return m_texture->Height(); }
    Texture& GetTexture() { return *m_texture; }
    const Texture& GetTexture() const { return *m_texture; }

private:
    explicit RenderTarget(std::unique_ptr<Texture> texture) : m_texture(std::move(texture)) {}

    std::unique_ptr<Texture> m_texture;
};

}  // namespace engine
