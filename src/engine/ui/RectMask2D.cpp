#include "engine/ui/RectMask2D.h"

#include "engine/content/TypeRegistry.h"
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

void RectMask2D::RegisterType(TypeBuilder<RectMask2D>& /*type*/) {}

KQ_REGISTER_COMPONENT(RectMask2D);

}  // namespace engine
