#include "engine/render/accelerated/AcceleratedRenderer.h"

#include <utility>

#include "engine/render/Letterbox.h"
#include "engine/render/SdlRects.h"

namespace engine::accelerated {

std::unique_ptr<Renderer> AcceleratedRenderer::Create(int deviceWidth, int deviceHeight,
                                                      std::unique_ptr<SdlVideoSubsystem> video,
                                                      SdlWindowHandle window,
                                                      SdlRendererHandle gpu) {
    std::unique_ptr<AcceleratedRenderer> renderer(new AcceleratedRenderer(
        deviceWidth, deviceHeight, std::move(video), std::move(window), std::move(gpu)));
    renderer->m_screen =
        RenderTarget::Create(*renderer, deviceWidth, deviceHeight, "device screen");
    if (!renderer->m_screen) {
        return nullptr;
    }
    renderer->m_screen->GetTexture().SetBlendMode(BlendMode::None);
    renderer->m_screen->GetTexture().SetSmoothScaling(true);
    renderer->RestoreTarget();
    return renderer;
}

AcceleratedRenderer::~AcceleratedRenderer() = default;

void AcceleratedRenderer::OutputSize(int& width, int& height) const {
    SDL_GetRendererOutputSize(Handle(), &width, &height);
}

SDL_Texture* AcceleratedRenderer::ScreenTexture() const {
    return m_screen ? m_screen->GetTexture().Handle() : nullptr;
}

// The GPU redraws the whole window each frame anyway: a region frame is shown whole.
void AcceleratedRenderer::Present(std::optional<SDL_Rect>) {
    SDL_Renderer* gpu = Handle();
    SDL_SetRenderTarget(gpu, nullptr);
    SDL_RenderSetClipRect(gpu, nullptr);
    SDL_SetRenderDrawColor(gpu, 0, 0, 0, 255);
    SDL_RenderClear(gpu);
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(gpu, &outputW, &outputH);
    const SDL_Rect dest = RoundEdges(
        Letterbox::Fit(DeviceSize(), {static_cast<float>(outputW), static_cast<float>(outputH)}));
    SDL_RenderCopy(gpu, ScreenTexture(), nullptr, &dest);
    SDL_RenderPresent(gpu);
    MarkWindowShown();
    RestoreTarget();
}

}  // namespace engine::accelerated
