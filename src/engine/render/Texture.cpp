#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_TextureAccess ToSdl(TextureAccess access) {
    switch (access) {
        case TextureAccess::Static:
            return SDL_TEXTUREACCESS_STATIC;
        case TextureAccess::Streaming:
            return SDL_TEXTUREACCESS_STREAMING;
        case TextureAccess::Target:
            return SDL_TEXTUREACCESS_TARGET;
    }
    return SDL_TEXTUREACCESS_STATIC;
}

}  // namespace

Texture::Texture(Renderer& renderer, SdlTextureHandle handle, int width, int height,
                 std::string name)
    : Object(std::move(name)),
      m_renderer(&renderer),
      m_handle(std::move(handle)),
      m_width(width),
      m_height(height) {
    SDL_SetTextureBlendMode(m_handle.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_handle.get(), SDL_ScaleModeNearest);
}

Texture::~Texture() {
    if (!m_renderer) {
        // SDL freed it together with its renderer.
        (void)m_handle.release();
    }
}

std::unique_ptr<Texture> Texture::Create(Renderer& renderer, int width, int height,
                                         TextureAccess access, std::string name) {
    if (width <= 0 || height <= 0 || !renderer.Handle()) {
        Log::Error("Render: cannot make texture '" + name + "' of " + std::to_string(width) +
                   " x " + std::to_string(height) + " pixels");
        return nullptr;
    }
    SdlTextureHandle handle(
        SDL_CreateTexture(renderer.Handle(), SDL_PIXELFORMAT_RGBA32, ToSdl(access), width, height));
    if (!handle) {
        Log::Error("Render: cannot make texture '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Texture>(
        new Texture(renderer, std::move(handle), width, height, std::move(name)));
}

std::unique_ptr<Texture> Texture::FromImage(Renderer& renderer, const ImageData& image,
                                            std::string name, TextureAccess access) {
    if (image.IsEmpty()) {
        Log::Error("Render: texture '" + name + "' has an empty picture");
        return nullptr;
    }
    std::unique_ptr<Texture> texture =
        Create(renderer, image.Width(), image.Height(), access, std::move(name));
    if (texture && !texture->Upload(image)) {
        return nullptr;
    }
    return texture;
}

void Texture::SetBlendMode(BlendMode mode) {
    m_blendMode = mode;
    if (SDL_Texture* handle = Handle()) {
        SDL_SetTextureBlendMode(handle, ToSdl(mode));
    }
}

void Texture::SetSmoothScaling(bool smooth) {
    if (SDL_Texture* handle = Handle()) {
        SDL_SetTextureScaleMode(handle, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

bool Texture::Upload(const ImageData& image) {
    SDL_Texture* handle = Handle();
    if (!handle || image.Width() != m_width || image.Height() != m_height) {
        Log::Error("Render: picture of " + std::to_string(image.Width()) + " x " +
                   std::to_string(image.Height()) + " does not fit texture '" + GetName() + "'");
        return false;
    }
    if (SDL_UpdateTexture(handle, nullptr, image.Data(), image.Pitch()) != 0) {
        Log::Error("Render: cannot upload texture '" + GetName() + "': " + SDL_GetError());
        return false;
    }
    m_opaque = true;
    const uint8_t* pixels = image.Data();
    for (size_t i = 3; i < image.ByteCount(); i += 4) {
        if (pixels[i] != 255) {
            m_opaque = false;
            break;
        }
    }
    return true;
}

bool Texture::BelongsTo(const Renderer& renderer) const {
    return m_renderer.Get() == &renderer;
}

}  // namespace engine
