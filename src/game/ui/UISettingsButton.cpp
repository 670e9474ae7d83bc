#include "game/ui/UISettingsButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"

namespace Vendra::UI {

void UISettingsButton::UpdateSprite(bool value) {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("UISettingsButton: no image on " + GetNode().Path());
        return;
    }
    image->SetSprite(value ? Enabled : Disabled);
}

void UISettingsButton::RegisterType(engine::TypeBuilder<UISettingsButton>& type) {
    type.Field("Enabled", &UISettingsButton::Enabled)
        .Field("Disabled", &UISettingsButton::Disabled);
}

KQ_REGISTER_COMPONENT(UISettingsButton);

}  // namespace Vendra::UI
