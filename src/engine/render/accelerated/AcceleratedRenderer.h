#pragma once
// AcceleratedRenderer: the back end for a machine with a real GPU. The GPU's SDL renderer draws
// every frame into an off-screen picture of the device size, which is then scaled (filtered) into
// the window, letterboxed, and presented. It takes none of the software back end's shortcuts:
// the GPU draws the front end's generic calls as fast as they come. Made by
// Renderer::CreateWindowed when the GL driver is a real one or `--renderer accelerated` asks.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine::accelerated {

class AcceleratedRenderer final : public Renderer {
public:
    // Over `gpu`, an SDL renderer of `window`. Null (with an error line) when the device-size
    // picture cannot be made.
    static std::unique_ptr<Renderer> Create(int deviceWidth, int deviceHeight,
                                            std::unique_ptr<SdlVideoSubsystem> video,
                                            SdlWindowHandle window, SdlRendererHandle gpu);
    ~AcceleratedRenderer() override;

    bool IsSoftware() const override { return false; }
    // Baked slices are drawn into render targets on the GPU: no plain pictures here.
    bool CopySlicesInto(const Texture&, std::span<const SliceCopy>, int, int,
                        std::unique_ptr<Texture>&) override {
        return false;
    }

private:
    using Renderer::Renderer;

    void OutputSize(int& width, int& height) const override;
    SDL_Texture* ScreenTexture() const override;
    void Present(std::optional<SDL_Rect> region) override;
    bool BlendCopy(const Texture&, const SDL_Rect&, const SDL_FRect&, SDL_Color, int) override {
        return false;
    }
    bool CopyFaded(const Texture&, const SDL_Rect&, const SDL_FRect&, SDL_Color, int) override {
        return false;
    }
    const Texture* MirrorOf(const Texture&, int) override { return nullptr; }
    bool BlendQuads(const Texture&, std::span<const RenderVertex>, std::span<const int>) override {
        return false;
    }
    bool FillFlat(std::span<const RenderVertex>, std::span<const int>, Color) override {
        return false;
    }
    // The GPU filters a texture drawn with SDL_ScaleModeLinear (Texture's smooth scaling).
    bool DrawTransformed(const Texture&, std::span<const RenderVertex>,
                         std::span<const int>) override {
        return false;
    }
    void ReleaseIdleScratch() override {}

    // The device-size picture every frame is drawn into.
    std::unique_ptr<RenderTarget> m_screen;
};

}  // namespace engine::accelerated
