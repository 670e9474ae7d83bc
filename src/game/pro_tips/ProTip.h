#pragma once
// ProTip: one short piece of advice that belongs to one level. Its node sits below ProTipManager
// and also carries a TranslatedProTip, which keeps TextValue in the current language. The category
// menu, the pro-tip column and the level card window read the tips through their level's
// AttachedProTips.
//
// Attachment at start-up, in this order: when created, a tip with an Owner subscribes to the
// owner's LevelInited; before the first frame the registry applies the saved progress and fires
// each level's LevelInited once; each subscribed tip then appends itself to its owner's
// AttachedProTips. A level's tips are thus listed in their creation order. A tip without an Owner,
// or one whose node is first activated after that start-up step, is never attached.
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::Data {
class LevelOwner;
}

namespace Vendra::Translations {

class ProTip : public engine::Component {
public:
    static constexpr const char* kKeyPrefix = "ProTip_";

    std::string TranslationKey;  // content; keys begin with "ProTip_"
    Data::ECategoryMenu Category = Data::ECategoryMenu::HandlingEmotions;  // content
    engine::Ref<Data::LevelOwner> Owner;  // content; none: never attached
    std::string TextValue;                // written by TranslatedProTip

    // Subscribes SetDefaultProTipValue to the owner's LevelInited; nothing without an owner.
    void AttachToOwner();
    // Appends this tip to the owner's AttachedProTips.
    void SetDefaultProTipValue();
    // Authoring: the key starts as the bare prefix, to be completed in content.
    void Init();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<ProTip>& type);
    engine::Connection m_levelInited;
};

}  // namespace Vendra::Translations
