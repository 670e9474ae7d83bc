#include "game/plugins/screenshot/ScreenshotMaker.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Share.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasRenderer.h"

namespace Vendra::Plugins {

engine::Ref<engine::Renderer>& ScreenshotMaker::MainCamera() {
    static engine::Ref<engine::Renderer> camera;
    return camera;
}

void ScreenshotMaker::SetMainCamera(engine::Ref<engine::Renderer> renderer) {
    MainCamera() = std::move(renderer);
}

std::optional<engine::ImageData> ScreenshotMaker::Capture(engine::World& world) {
    std::unique_ptr<engine::Renderer> ownRenderer;
    engine::Renderer* renderer = MainCamera().Get();
    if (!renderer) {
        ownRenderer = engine::Renderer::CreateHeadless(kTargetWidth, kTargetHeight);
        renderer = ownRenderer.get();
    }
    if (!renderer) {
        engine::Log::Error("ScreenshotMaker: no renderer to capture with");
        return std::nullopt;
    }
    std::unique_ptr<engine::RenderTarget> target =
        engine::RenderTarget::Create(*renderer, kTargetWidth, kTargetHeight, "screenshot");
    if (!target) {
        engine::Log::Error("ScreenshotMaker: the 1920 x 1080 render target could not be made");
        return std::nullopt;
    }

    // The canvases are laid out for the fixed target, then for the screen again.
    const engine::Vector2 screenSize = engine::Canvas::ScreenSize();
    const engine::Vector2 targetSize{static_cast<float>(kTargetWidth),
                                     static_cast<float>(kTargetHeight)};
    engine::Canvas::SetScreenSize(targetSize);
    engine::CanvasLayout::UpdateAll(world, targetSize);

    renderer->SetRenderTarget(target.get());
    renderer->Clear(engine::Color::Black());
    engine::CanvasRenderer canvasRenderer;
    canvasRenderer.Draw(world, *renderer);
    engine::ImageData strip = renderer->ReadPixels(engine::Rect(static_cast<float>(kCropX), 0.0f,
                                                                static_cast<float>(kCropWidth),
                                                                static_cast<float>(kTargetHeight)));
    renderer->SetRenderTarget(nullptr);
    target.reset();

    engine::Canvas::SetScreenSize(screenSize);
    engine::CanvasLayout::UpdateAll(world, screenSize);
    world.MarkDirty();
    return strip;
}

void ScreenshotMaker::ShareScreenshotWithText(engine::World* world, const std::string& text,
                                              std::function<void()> callback) {
    std::string imagePath;
    const engine::Platform platform = world ? world->GetServices().platform : engine::Platform{};
    const auto& files = platform.files;
    if (!files) {
        engine::Log::Error("ScreenshotMaker: no data folder to save the screenshot in");
    } else if (!world) {
        engine::Log::Error("ScreenshotMaker: no world to capture");
    } else if (std::optional<engine::ImageData> picture = Capture(*world)) {
        const std::string path = files->DataPath(ScreenshotName);
        const std::vector<uint8_t> png = engine::PngWriter::Encode(*picture, true);
        if (png.empty()) {
            engine::Log::Error("ScreenshotMaker: the screenshot could not be encoded");
        } else if (engine::Files::EnsureFolder(files->DataFolder()) &&
                   engine::Files::WriteBytesAtomic(path, png)) {
            imagePath = path;
        }
    }
    if (callback) {
        callback();
    }
    if (!imagePath.empty()) {
        Share(platform, text, imagePath, "", "");
    }
}

void ScreenshotMaker::Share(const engine::Platform& platform, const std::string& shareText,
                            const std::string& imagePath, const std::string& /*url*/,
                            const std::string& /*subject*/) {
    if (const auto& share = platform.share) {
        share->ShareImage(shareText, imagePath);
    } else {
        engine::Log::Warning("ScreenshotMaker: no share service; the picture stays at " +
                             imagePath);
    }
}

}  // namespace Vendra::Plugins
