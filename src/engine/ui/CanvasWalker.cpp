#include "engine/ui/CanvasWalker.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

struct Inherited {
    bool clipped = false;
    Rect clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

void ApplyGroups(const Node& node, Inherited& state) {
    for (const CanvasGroup* group : node.GetComponents<CanvasGroup>()) {
        if (!group->IsEnabled()) {
            continue;
        }
        if (group->IgnoreParentGroups()) {
            state.alpha = 1.0f;
            state.blocksRaycasts = true;
        }
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
}

void ApplyMasks(const Node& node, const Affine2D& toDevice, Inherited& state) {
    for (const RectMask2D* mask : node.GetComponents<RectMask2D>()) {
        if (!mask->IsEnabled()) {
            continue;
        }
        const Rect bounds = CanvasSpace::Bounds(toDevice, node.LocalRect());
        state.clip = state.clipped ? CanvasSpace::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
}

void WalkNode(Node& node, Canvas& canvas, const Affine2D& toDevice, Inherited state,
              const CanvasWalker::Visitor& visitor) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    ApplyGroups(node, state);
    ApplyMasks(node, toDevice, state);
    visitor({node, canvas, toDevice, state.clipped, state.clip, state.alpha, state.blocksRaycasts});
    for (const auto& child : node.Children()) {
        const Affine2D childToDevice = toDevice * CanvasSpace::LocalToParent(*child);
        WalkNode(*child, canvas, childToDevice, state, visitor);
    }
}

}  // namespace

std::vector<Canvas*> CanvasWalker::RootCanvases(World& world) {
    // Searching the trees takes a cast of every component of every active node; the answer
    // changes only with the trees' structure, so it is kept until that changes. Several walks a
    // frame (layout, drawing, raycasts) share it.
    static const World* s_world = nullptr;
    static uint64_t s_version = 0;
    static std::vector<Ref<Canvas>> s_roots;
    const bool kept = s_world == &world && s_version == world.StructureVersion() &&
                      std::all_of(s_roots.begin(), s_roots.end(),
                                  [](const Ref<Canvas>& canvas) { return canvas.Get(); });
    if (!kept) {
        std::vector<Canvas*> found;
        for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
            if (canvas->IsEnabled() && canvas->IsRootCanvas()) {
                found.push_back(canvas);
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
            return a->SortingOrder() < b->SortingOrder();
        });
        s_world = &world;
        s_version = world.StructureVersion();
        s_roots.assign(found.begin(), found.end());
    }
    std::vector<Canvas*> roots;
    roots.reserve(s_roots.size());
    for (const Ref<Canvas>& canvas : s_roots) {
        roots.push_back(canvas.Get());
    }
    return roots;
}

void CanvasWalker::Walk(World& world, const Visitor& visitor) {
    for (Canvas* canvas : RootCanvases(world)) {
        WalkCanvas(*canvas, visitor);
    }
}

void CanvasWalker::WalkCanvas(Canvas& canvas, const Visitor& visitor) {
    WalkNode(canvas.GetNode(), canvas, canvas.CanvasToDevice(), Inherited{}, visitor);
}

}  // namespace engine
