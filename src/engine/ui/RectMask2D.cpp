#include "engine/ui/RectMask2D.h"

#include "engine/scene/World.h"

namespace engine {

void RectMask2D::OnEnable() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void RectMask2D::OnDisable() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

}  // namespace engine
