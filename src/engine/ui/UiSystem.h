#pragma once
// UiSystem: plugs the UI into a world's frame. It owns the event system (the app's input stage
// feeds it) and a draw pass, and registers two stages with the world:
//   Layout  the screen size goes to the canvases, then the layout pass (CanvasLayout); graphics
//           whose material parameters changed since the last frame mark the world dirty
//   Render  when the world is dirty and drawing is automatic: the draw pass collects the frame's
//           damage (CanvasRenderer::Collect); when there is some, BeginFrame limited to it, the
//           draw, EndFrame (which shows only that region); nothing at all otherwise. The world
//           is clean again either way. DrawNow draws and shows the whole screen.
// Headless runs turn automatic drawing off and call DrawNow when they need a picture (a shot, a
// screenshot): long scripted runs then cost update and layout only.
//
// Pictures made off the frame: when the renderer does not wait for rasters, the layout stage
// marks the world dirty whenever the renderer's raster worker has finished one since the last
// frame, so the frame after a picture is ready shows it even on a screen that is otherwise still.
// DrawComplete draws with every picture in it, whatever the renderer's switch (a screenshot of a
// game that does not wait). Prewarm queues the pictures of a subtree, shown or not, at the size
// they would be drawn now (the menus' art during the splash, a level's while it loads).
//
// Lifetime: construct after the world and the renderer, destroy before them (the destructor
// removes the stages). The renderer may be null (no drawing at all: pure logic tests).
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Node;
class Renderer;

class UiSystem {
public:
    UiSystem(World& world, Renderer* renderer);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& Events() { return m_events; }
    // The device screen the canvases fill; the renderer's device size by default.
    void SetScreenSize(Vector2 size);
    Vector2 ScreenSize() const { return m_screenSize; }
    void SetClearColor(Color color) { m_clearColor = color; }
    void SetAutoDraw(bool value) { m_autoDraw = value; }
    bool AutoDraw() const { return m_autoDraw; }

    // Lays out and draws a whole frame now, whether or not anything changed.
    void DrawNow();
    // DrawNow, waiting for every picture the frame needs instead of drawing it a frame late.
    void DrawComplete();
    // Queues the rasters of every Image under `root` (inactive ones included) at their current
    // drawn size; returns how many images asked. Nothing without a renderer.
    int Prewarm(const Node& root);
    // How many frames the draw pass has drawn.
    uint64_t FramesDrawn() const { return m_framesDrawn; }

private:
    void RunLayout();
    void RunRender();
    void DrawFrame();
    void DrawChanged();

    World& m_world;
    Renderer* m_renderer;
    EventSystem m_events;
    CanvasRenderer m_canvasRenderer;
    Vector2 m_screenSize{1920.0f, 1080.0f};
    Color m_clearColor = Color::Black();
    Color m_drawnClearColor = Color::Black();
    bool m_autoDraw = true;
    uint64_t m_framesDrawn = 0;
    uint64_t m_rastersSeen = 0;
    World::StageId m_layoutStage = 0;
    World::StageId m_renderStage = 0;
};

}  // namespace engine
