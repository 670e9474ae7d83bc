#include "engine/ui/CanvasLayout.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ILayoutController.h"

namespace engine {
namespace {

void RunPhase(Node& node, LayoutPhase phase) {
    for (const auto& component : node.Components()) {
        auto* controller = dynamic_cast<ILayoutController*>(component.get());
        if (controller && component->IsEnabled() && controller->GetLayoutPhase() == phase) {
            controller->ApplyLayout();
        }
    }
}

}  // namespace

void CanvasLayout::UpdateAll(World& world, Vector2 screenSize) {
    for (Canvas* canvas : CanvasWalker::RootCanvases(world)) {
        UpdateCanvas(*canvas, screenSize);
    }
}

void CanvasLayout::UpdateCanvas(Canvas& canvas, Vector2 screenSize) {
    canvas.ApplyScreen(screenSize);
    UpdateSubtree(canvas.GetNode());
}

void CanvasLayout::UpdateSubtree(Node& node) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    RunPhase(node, LayoutPhase::SizeSelf);
    RunPhase(node, LayoutPhase::ArrangeChildren);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        UpdateSubtree(*node.Child(i));
    }
}

}  // namespace engine
