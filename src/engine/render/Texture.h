#pragma once
// Texture: a picture uploaded to one Renderer, ready to draw. Sprites, glyph atlases, render
// targets and the content layer make them; widgets and materials point at them (Ref<Texture> or a
// shared_ptr when the material keeps it alive).
//
// Lifetime contract: a texture belongs to the renderer that made it. If that renderer is destroyed
// first, the texture becomes inert (Handle() is null, drawing it does nothing) and its destructor
// frees nothing, because SDL has already released it with the renderer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ImageData.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SoftwareBlend.h"
#include "engine/render/TexturePixels.h"

namespace engine {

class Renderer;

// How a texture's pixels combine with what is already drawn.
enum class BlendMode {
    None,      // replaces the destination (opaque copy, the cheapest in software)
    Alpha,     // straight-alpha "over", the default for every texture
    Additive,  // adds colour scaled by alpha
    Multiply,  // multiplies the destination by the colour
};

enum class TextureAccess {
    Static,     // uploaded rarely (art)
    Streaming,  // rewritten often (the blur result, glyph pages)
    Target,     // drawn into (render targets)
};

class Texture : public Object {
public:
    // A texture holding `image`; null (with an error line) when the picture is empty or SDL fails.
    static std::unique_ptr<Texture> FromImage(Renderer& renderer, const ImageData& image,
                                              std::string name = {},
                                              TextureAccess access = TextureAccess::Static);
    // `image` converted and scanned for upload (see TexturePixels). Touches no renderer: safe on
    // any thread. Empty for an empty picture.
    static TexturePixels Prepare(ImageData image, TextureAccess access = TextureAccess::Static);
    // A texture holding prepared pixels; null (with an error line) when they are empty or SDL
    // fails. Main thread.
    static std::unique_ptr<Texture> FromPrepared(Renderer& renderer, const TexturePixels& pixels,
                                                 std::string name = {},
                                                 TextureAccess access = TextureAccess::Static);
    // An uninitialised texture of the given size; null (with an error line) on failure.
    static std::unique_ptr<Texture> Create(Renderer& renderer, int width, int height,
                                           TextureAccess access, std::string name = {});
    // The same, with its pixels in the device screen's own order (ARGB): SDL's software blitter
    // modulates a copy into such a picture with a fast loop, and into the default order with its
    // slowest, per-pixel generic one. For scratch pictures the renderer fills itself.
    static std::unique_ptr<Texture> CreateInScreenOrder(Renderer& renderer, int width, int height,
                                                        TextureAccess access,
                                                        std::string name = {});
    ~Texture() override;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vector2 Size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    BlendMode GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(BlendMode mode);
    // Linear filtering when drawn larger or smaller than its size; nearest otherwise (the default,
    // crisp for glyphs and pixel-exact copies).
    void SetSmoothScaling(bool smooth);
    bool SmoothScaling() const { return m_smooth; }

    // Replaces the pixels; the picture must have the texture's size. False (with an error line)
    // otherwise.
    bool Upload(const ImageData& image);
    // True when the last uploaded picture had no transparent pixel at all (never for targets).
    bool IsOpaque() const { return m_opaque; }
    // True when every pixel of the last uploaded picture had the same colour, FlatColor() (a
    // plain panel or a fade layer): the renderer draws such a texture as a flat fill, which the
    // software back end does several times faster than a tinted, stretched copy. Never for
    // targets.
    bool IsFlat() const { return m_flat; }
    Color FlatColor() const { return m_flatColor; }
    TextureAccess Access() const { return m_access; }
    // Counts the uploads into this texture, so that a copy made from its pixels (the renderer's
    // mirrored pictures) can tell it is stale.
    uint64_t Generation() const { return m_generation; }

    // The order of the picture's bytes, for reading them; nullopt for a format the renderer's
    // own blend does not read.
    std::optional<SourceOrder> PixelOrder() const;

    // A lock on the pixels SDL keeps for a texture of the software renderer (there, and only
    // there, they are in memory and reachable); Pixels() is null where they cannot be had.
    // Nothing may draw with or into the texture while it is locked.
    class PixelLock {
    public:
        PixelLock(const PixelLock&) = delete;
        PixelLock& operator=(const PixelLock&) = delete;
        ~PixelLock();
        int Pitch() const { return m_pitch; }

    protected:
        PixelLock(const Texture& texture, bool allowed);
        uint8_t* m_pixels = nullptr;

    private:
        SDL_Texture* m_handle = nullptr;
        int m_pitch = 0;
    };
    // The picture's pixels read in place (render targets' are out of reach).
    class ReadLock : public PixelLock {
    public:
        explicit ReadLock(const Texture& texture);
        const uint8_t* Pixels() const { return m_pixels; }
    };
    // A streaming texture's pixels rewritten in place. The texture counts as uploaded anew,
    // translucent and not flat.
    class WriteLock : public PixelLock {
    public:
        explicit WriteLock(Texture& texture);
        uint8_t* Pixels() const { return m_pixels; }
    };

    // The SDL texture, or null once the owning renderer is gone.
    SDL_Texture* Handle() const { return m_renderer ? m_handle.get() : nullptr; }
    bool BelongsTo(const Renderer& renderer) const;

private:
    Texture(Renderer& renderer, SdlTextureHandle handle, int width, int height, std::string name);
    static std::unique_ptr<Texture> Create(Renderer& renderer, int width, int height,
                                           TextureAccess access, std::string name, Uint32 format);
    bool UploadPrepared(const TexturePixels& pixels);

    Ref<Renderer> m_renderer;
    SdlTextureHandle m_handle;
    int m_width = 0;
    int m_height = 0;
    BlendMode m_blendMode = BlendMode::Alpha;
    bool m_opaque = false;
    bool m_flat = false;
    bool m_smooth = false;
    Uint32 m_format = 0;
    TextureAccess m_access = TextureAccess::Static;
    Color m_flatColor = Color::Clear();
    uint64_t m_generation = 0;
};

}  // namespace engine
