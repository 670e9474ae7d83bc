#include "engine/render/Texture.h"

#include <cstring>
#include <vector>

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

// SDL's software renderer keeps every texture as a plain picture in memory and hands out its
// pixels through a lock only for streaming textures; static ones are stored the same way. So in
// software, pictures are made streaming to let the renderer's own blend read them in place.
SDL_TextureAccess ToSdl(TextureAccess access, const Renderer& renderer) {
    if (access == TextureAccess::Static && renderer.IsSoftware()) {
        return SDL_TEXTUREACCESS_STREAMING;
    }
    return ToSdl(access);
}

// Opaque art is kept without an alpha channel, in the device screen's own pixel order: the
// software blitter then copies it like memory and fades it with its fast constant-alpha loop,
// instead of the per-pixel alpha loop with a red/blue swap on every pixel.
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;
constexpr Uint32 kAlphaFormat = SDL_PIXELFORMAT_RGBA32;

// RGBA bytes rewritten as the opaque format's (0x00RRGGBB words, the padding byte zero, as
// SDL_ConvertPixels writes it).
void ToOpaqueOrder(std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const uint32_t word =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | uint32_t{bytes[i + 2]};
        std::memcpy(&bytes[i], &word, sizeof word);
    }
}

struct ImageFacts {
    bool opaque = false;
    bool flat = false;
    Color flatColor = Color::Clear();
};

// One pass finds both facts the renderer's fast paths need.
ImageFacts Scan(const ImageData& image) {
    const uint8_t* pixels = image.Data();
    const size_t bytes = image.ByteCount();
    ImageFacts facts;
    facts.opaque = true;
    facts.flat = bytes >= 4;
    for (size_t i = 0; i + 3 < bytes && (facts.opaque || facts.flat); i += 4) {
        facts.opaque = facts.opaque && pixels[i + 3] == 255;
        facts.flat = facts.flat && pixels[i] == pixels[0] && pixels[i + 1] == pixels[1] &&
                     pixels[i + 2] == pixels[2] && pixels[i + 3] == pixels[3];
    }
    if (facts.flat) {
        facts.flatColor = Color::FromBytes(pixels[0], pixels[1], pixels[2], pixels[3]);
    }
    return facts;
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
    return Create(renderer, width, height, access, std::move(name), kAlphaFormat);
}

std::unique_ptr<Texture> Texture::CreateInScreenOrder(Renderer& renderer, int width, int height,
                                                      TextureAccess access, std::string name) {
    return Create(renderer, width, height, access, std::move(name), SDL_PIXELFORMAT_ARGB8888);
}

std::unique_ptr<Texture> Texture::Create(Renderer& renderer, int width, int height,
                                         TextureAccess access, std::string name, Uint32 format) {
    if (width <= 0 || height <= 0 || !renderer.Handle()) {
        Log::Error("Render: cannot make texture '" + name + "' of " + std::to_string(width) +
                   " x " + std::to_string(height) + " pixels");
        return nullptr;
    }
    SdlTextureHandle handle(
        SDL_CreateTexture(renderer.Handle(), format, ToSdl(access, renderer), width, height));
    if (!handle) {
        Log::Error("Render: cannot make texture '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::unique_ptr<Texture>(
        new Texture(renderer, std::move(handle), width, height, std::move(name)));
    texture->m_format = format;
    texture->m_access = access;
    return texture;
}

TexturePixels Texture::Prepare(ImageData image, TextureAccess access) {
    TexturePixels out;
    if (image.IsEmpty()) {
        return out;
    }
    const ImageFacts facts = Scan(image);
    out.width = image.Width();
    out.height = image.Height();
    out.opaque = facts.opaque;
    out.flat = facts.flat;
    out.flatColor = facts.flatColor;
    out.format = kAlphaFormat;
    out.bytes = image.TakeBytes();
    if (access == TextureAccess::Static && facts.opaque) {
        // In place: a second full-size buffer would be 8 MB more at the peak of a full-screen
        // raster.
        ToOpaqueOrder(out.bytes);
        out.format = kOpaqueFormat;
    }
    return out;
}

std::unique_ptr<Texture> Texture::FromPrepared(Renderer& renderer, const TexturePixels& pixels,
                                               std::string name, TextureAccess access) {
    if (pixels.IsEmpty() ||
        pixels.bytes.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
        Log::Error("Render: texture '" + name + "' has an empty picture");
        return nullptr;
    }
    std::unique_ptr<Texture> texture =
        Create(renderer, pixels.width, pixels.height, access, std::move(name), pixels.format);
    if (texture && !texture->UploadPrepared(pixels)) {
        return nullptr;
    }
    return texture;
}

bool Texture::UploadPrepared(const TexturePixels& pixels) {
    if (SDL_UpdateTexture(m_handle.get(), nullptr, pixels.bytes.data(), pixels.Pitch()) != 0) {
        Log::Error("Render: cannot upload texture '" + GetName() + "': " + SDL_GetError());
        return false;
    }
    ++m_generation;
    m_opaque = pixels.opaque;
    m_flat = pixels.flat;
    m_flatColor = pixels.flatColor;
    return true;
}

std::unique_ptr<Texture> Texture::FromImage(Renderer& renderer, const ImageData& image,
                                            std::string name, TextureAccess access) {
    if (image.IsEmpty()) {
        Log::Error("Render: texture '" + name + "' has an empty picture");
        return nullptr;
    }
    return FromPrepared(renderer, Prepare(image, access), std::move(name), access);
}

void Texture::SetBlendMode(BlendMode mode) {
    m_blendMode = mode;
    if (SDL_Texture* handle = Handle()) {
        SDL_SetTextureBlendMode(handle, ToSdl(mode));
    }
}

void Texture::SetSmoothScaling(bool smooth) {
    m_smooth = smooth;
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
    const ImageFacts facts = Scan(image);
    if (m_format != kAlphaFormat && !facts.opaque) {
        // Translucent pixels need the alpha channel back: a fresh texture of the full format.
        SdlTextureHandle full(SDL_CreateTexture(m_renderer->Handle(), kAlphaFormat,
                                                ToSdl(m_access, *m_renderer), m_width, m_height));
        if (!full) {
            Log::Error("Render: cannot remake texture '" + GetName() + "': " + SDL_GetError());
            return false;
        }
        m_handle = std::move(full);
        m_format = kAlphaFormat;
        handle = m_handle.get();
        SDL_SetTextureBlendMode(handle, ToSdl(m_blendMode));
        SDL_SetTextureScaleMode(handle, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    const void* upload = image.Data();
    // Only for the rare re-upload of opaque art: not kept, since it may be megabytes.
    std::vector<uint8_t> converted;
    if (m_format != kAlphaFormat) {
        converted.resize(image.ByteCount());
        if (SDL_ConvertPixels(m_width, m_height, kAlphaFormat, image.Data(), image.Pitch(),
                              m_format, converted.data(), image.Pitch()) != 0) {
            Log::Error("Render: cannot convert texture '" + GetName() + "': " + SDL_GetError());
            return false;
        }
        upload = converted.data();
    }
    if (SDL_UpdateTexture(handle, nullptr, upload, image.Pitch()) != 0) {
        Log::Error("Render: cannot upload texture '" + GetName() + "': " + SDL_GetError());
        return false;
    }
    ++m_generation;
    m_opaque = facts.opaque;
    m_flat = facts.flat;
    m_flatColor = facts.flatColor;
    return true;
}

std::optional<SourceOrder> Texture::PixelOrder() const {
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN && m_format != kAlphaFormat) {
        return std::nullopt;  // the packed formats' bytes are named for a little-endian machine
    }
    switch (m_format) {
        case kAlphaFormat:
            return SourceOrder::Rgba;
        case kOpaqueFormat:
            return SourceOrder::Bgrx;
        case SDL_PIXELFORMAT_ARGB8888:
            return SourceOrder::Bgra;
        default:
            return std::nullopt;
    }
}

Texture::PixelLock::PixelLock(const Texture& texture, bool allowed) {
    if (!allowed || !texture.m_renderer || !texture.m_renderer->IsSoftware()) {
        return;
    }
    void* pixels = nullptr;
    if (SDL_LockTexture(texture.m_handle.get(), nullptr, &pixels, &m_pitch) != 0) {
        m_pitch = 0;
        return;
    }
    m_handle = texture.m_handle.get();
    m_pixels = static_cast<uint8_t*>(pixels);
}

Texture::PixelLock::~PixelLock() {
    if (m_handle) {
        SDL_UnlockTexture(m_handle);
    }
}

Texture::ReadLock::ReadLock(const Texture& texture)
    : PixelLock(texture, texture.m_access != TextureAccess::Target && texture.PixelOrder()) {}

Texture::WriteLock::WriteLock(Texture& texture)
    : PixelLock(texture, texture.m_access == TextureAccess::Streaming) {
    if (m_pixels) {
        ++texture.m_generation;
        texture.m_opaque = false;
        texture.m_flat = false;
    }
}

bool Texture::BelongsTo(const Renderer& renderer) const {
    return m_renderer.Get() == &renderer;
}

}  // namespace engine
