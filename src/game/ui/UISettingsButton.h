#pragma once
// UISettingsButton: the picture of one toggle of the settings panel (sound, music). The panel
// calls UpdateSprite with the channel's muted flag, so a muted channel shows Enabled and an
// audible one Disabled; which picture stands for which is content's choice.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteAsset;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UISettingsButton : public engine::Component {
public:
    engine::Ref<engine::SpriteAsset> Enabled;   // content
    engine::Ref<engine::SpriteAsset> Disabled;  // content

    // Enabled into the image on this node when `value` is true, Disabled otherwise.
    void UpdateSprite(bool value);

    static void RegisterType(engine::TypeBuilder<UISettingsButton>& type);
};

}  // namespace Vendra::UI
