#include "engine/ui/PointerEventData.h"

#include "engine/scene/Node.h"

namespace engine {

bool PointerEventData::IsHovering(const Node& node) const {
    for (const Ref<Node>& entry : hovered) {
        if (entry.Get() == &node) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
