#include "engine/ui/UiSystem.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiSystem::UiSystem(World& world, Renderer* renderer)
    : m_world(world), m_renderer(renderer), m_events(world) {
    if (renderer) {
        m_screenSize = renderer->DeviceSize();
    }
    Canvas::SetScreenSize(m_screenSize);
    m_layoutStage = world.AddFrameStage(FrameStage::Layout, [this] { RunLayout(); });
    m_renderStage = world.AddFrameStage(FrameStage::Render, [this] { RunRender(); });
}

UiSystem::~UiSystem() {
    m_world.RemoveFrameStage(m_layoutStage);
    m_world.RemoveFrameStage(m_renderStage);
}

void UiSystem::SetScreenSize(Vector2 size) {
    m_screenSize = size;
    Canvas::SetScreenSize(size);
    m_world.MarkDirty();
}

void UiSystem::RunLayout() {
    // Before any text is laid out this frame, so no atlas handed out is still in use.
    Font::SweepIdleAtlases();
    Canvas::SetScreenSize(m_screenSize);
    CanvasLayout::UpdateAll(m_world, m_screenSize);
    bool materialChanged = false;
    CanvasWalker::Walk(m_world, [&](const CanvasWalker::Visit& visit) {
        for (Graphic* graphic : visit.node.GetComponents<Graphic>()) {
            materialChanged = graphic->ConsumeMaterialChange() || materialChanged;
        }
    });
    if (materialChanged) {
        m_world.MarkDirty();
    }
    if (m_renderer) {
        const uint64_t finished = m_renderer->Rasters().FinishedCount();
        if (finished != m_rastersSeen) {
            m_rastersSeen = finished;
            m_world.MarkDirty();
        }
    }
}

void UiSystem::RunRender() {
    if (m_autoDraw && m_renderer && m_world.IsDirty()) {
        DrawChanged();
    }
}

void UiSystem::DrawNow() {
    RunLayout();
    if (m_renderer) {
        DrawFrame();
    }
}

// A frame that redraws and shows only its damage; nothing at all when nothing changed.
void UiSystem::DrawChanged() {
    const Selectable* focused = m_events.Navigator().Focused();
    if (!(m_clearColor == m_drawnClearColor)) {
        m_canvasRenderer.InvalidateDamage();
    }
    m_canvasRenderer.SetHovered(m_events.HoveredControl());
    const Rect damage = m_canvasRenderer.Collect(m_world, *m_renderer, focused);
    if (damage.width > 0.0f && damage.height > 0.0f) {
        m_renderer->BeginFrame(m_clearColor, damage);
        m_canvasRenderer.DrawCollected(*m_renderer, damage);
        m_renderer->EndFrame();
        m_drawnClearColor = m_clearColor;
        ++m_framesDrawn;
    } else if (m_renderer->WindowInvalid()) {
        m_renderer->PresentAgain();
    }
    m_world.ClearDirty();
}

void UiSystem::DrawComplete() {
    if (!m_renderer) {
        RunLayout();
        return;
    }
    const bool waits = m_renderer->WaitsForRasters();
    m_renderer->SetWaitsForRasters(true);
    DrawNow();
    m_renderer->SetWaitsForRasters(waits);
}

int UiSystem::Prewarm(const Node& root) {
    if (!m_renderer) {
        return 0;
    }
    Canvas::SetScreenSize(m_screenSize);
    int asked = 0;
    for (Image* image : root.GetComponentsInChildren<Image>(true)) {
        asked += image->Prewarm(*m_renderer) ? 1 : 0;
    }
    return asked;
}

void UiSystem::DrawFrame() {
    m_renderer->BeginFrame(m_clearColor);
    m_canvasRenderer.SetHovered(m_events.HoveredControl());
    m_canvasRenderer.Draw(m_world, *m_renderer, m_events.Navigator().Focused());
    m_renderer->EndFrame();
    m_drawnClearColor = m_clearColor;
    m_world.ClearDirty();
    ++m_framesDrawn;
}

}  // namespace engine
