#include "game/pro_tips/ProTip.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "game/data/LevelOwner.h"

namespace Vendra::Translations {

void ProTip::AttachToOwner() {
    if (Data::LevelOwner* owner = Owner.Get()) {
        m_levelInited =
            owner->LevelInited().Subscribe(engine::Bind(this, &ProTip::SetDefaultProTipValue));
    }
}

void ProTip::SetDefaultProTipValue() {
    if (Data::LevelOwner* owner = Owner.Get()) {
        owner->AttachedProTips.emplace_back(this);
    }
}

void ProTip::Init() {
    TranslationKey = kKeyPrefix;
}

void ProTip::Awake() {
    AttachToOwner();
}

void ProTip::RegisterType(engine::TypeBuilder<ProTip>& type) {
    type.Field("TranslationKey", &ProTip::TranslationKey)
        .Field("Category", &ProTip::Category)
        .Field("Owner", &ProTip::Owner)
        .Field("TextValue", &ProTip::TextValue);
}

KQ_REGISTER_COMPONENT(ProTip);

}  // namespace Vendra::Translations
