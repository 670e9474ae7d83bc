#include "engine/ui/UiRaycaster.h"

#include <optional>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

struct Candidate {
    Graphic* graphic;
    Affine2D toDevice;
    bool clipped;
    Rect clip;
};

bool ClipContains(const Rect& clip, Vector2 p) { return clip.Contains(p); }

}  // namespace

RaycastHit UiRaycaster::Raycast(World& world, Vector2 devicePoint) {
    std::vector<Candidate> candidates;
    CanvasWalker::Walk(world, [&](const CanvasWalker::Visit& visit) {
        if (!visit.blocksRaycasts) {
            return;
        }
        for (Graphic* graphic : visit.node.GetComponents<Graphic>()) {
            if (graphic->IsEnabled() && graphic->RaycastTarget()) {
                candidates.push_back({graphic, visit.toDevice, visit.clipped, visit.clip});
            }
        }
    });
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (it->clipped && !ClipContains(it->clip, devicePoint)) {
            continue;
        }
        const std::optional<Affine2D> inverse = it->toDevice.Inverse();
        if (!inverse) {
            continue;
        }
        const Vector2 local = inverse->Apply(devicePoint);
        Node& node = it->graphic->GetNode();
        if (!node.LocalRect().Contains(local) || !it->graphic->IsRaycastLocationValid(local)) {
            continue;
        }
        return {Ref<Graphic>(it->graphic), Ref<Node>(&node), local};
    }
    return {};
}

}  // namespace engine
