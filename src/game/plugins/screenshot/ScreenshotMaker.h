#pragma once
// ScreenshotMaker: shares a picture of the level card window. It renders the menu canvases once
// into a fixed 1920 x 1080 render target (whatever the device screen is), cuts out the centred
// portrait strip of 764 x 1080 pixels at x 578, saves it as a 24-bit RGB PNG named ScreenshotName
// in the writable data folder (every share replaces the same file), and hands it with a text to
// the platform's share service. Game creates it on first use and owns it (Game::ScreenshotMaker());
// the card window calls ShareScreenshotWithText.
//
// Order, all within the calling frame: capture, save, `callback`, share. The callback runs once
// the picture is on disk, so whatever the caller shows only for the capture (the card's mask) is
// in the picture and can be hidden in the callback.
//
// The "main camera" is the renderer the app draws with (SetMainCamera). Without one (headless
// runs, tests) a software renderer is made for the one capture and dropped afterwards; textures
// are made anew for it, so nothing drawn on screen is disturbed. The canvases are laid out at
// 1920 x 1080 for the capture and laid out at the screen size again right after it.
//
// Failures: no world, no files service, a render target that cannot be made or a file that cannot
// be written each give one error line; the callback still runs (the caller's screen goes back to
// normal) and nothing is shared.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/ImageData.h"

namespace engine {
struct Platform;
class Renderer;
class World;
}  // namespace engine

namespace Vendra::Plugins {

class ScreenshotMaker {
public:
    static constexpr int kTargetWidth = 1920;
    static constexpr int kTargetHeight = 1080;
    static constexpr int kCropX = 578;
    static constexpr int kCropWidth = 764;

    std::string ScreenshotName = "screenshot.png";

    // Captures `world`'s screen, saves it, calls `callback` (if given), then shares the picture
    // with `text` (through the data folder and share service of `world`'s platform). Without a
    // world (or a data folder) nothing is shared, but the callback runs.
    void ShareScreenshotWithText(engine::World* world, const std::string& text,
                                 std::function<void()> callback);
    // Hands the picture and text to `platform`'s share service. `url` is not used; `subject` is
    // the chooser's title where the platform has one.
    void Share(const engine::Platform& platform, const std::string& shareText,
               const std::string& imagePath, const std::string& url, const std::string& subject);

    // The capture alone: the cropped strip of one rendering of `world` at 1920 x 1080; nullopt
    // (with an error line) when no render target can be made.
    std::optional<engine::ImageData> Capture(engine::World& world);

    // The renderer the app draws the screen with; read through a Ref, so a renderer that has gone
    // away is simply not used.
    static void SetMainCamera(engine::Ref<engine::Renderer> renderer);

private:
    static engine::Ref<engine::Renderer>& MainCamera();
};

}  // namespace Vendra::Plugins
