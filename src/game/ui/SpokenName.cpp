#include "game/ui/SpokenName.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::UI {

void SpokenName::RegisterType(engine::TypeBuilder<SpokenName>& type) {
    type.Field("m_key", &SpokenName::m_key);
}

KQ_REGISTER_COMPONENT(SpokenName);

}  // namespace Vendra::UI
