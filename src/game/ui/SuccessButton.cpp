#include "game/ui/SuccessButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/LevelOwner.h"

namespace Vendra::UI {

void SuccessButton::Init(engine::Ref<Data::LevelOwner> owner) {
    m_successChanged.Disconnect();
    m_Owner = owner;
    if (Data::LevelOwner* level = m_Owner.Get()) {
        m_successChanged =
            level->SuccessValueChanged().Subscribe(engine::Bind(this, &SuccessButton::SetSuccess));
    }
    if (!m_ChangeFavoriteStatusButton) {
        engine::Button& button = GetNode().AddComponent<engine::Button>();
        m_ChangeFavoriteStatusButton = &button;
        m_clicked =
            button.OnClick().AddListener(engine::Bind(this, &SuccessButton::ChangeFavoriteStatus));
    }
    m_ChangeFavoriteStatusButton->SetTargetGraphic(SuccessImage.Get());
}

void SuccessButton::ChangeFavoriteStatus() {
    if (Data::LevelOwner* owner = m_Owner.Get()) {
        owner->SetLevelStatus(owner->Success(), !owner->IsFavorite());
    }
}

void SuccessButton::SetSuccess(bool val) {
    const Data::LevelOwner* owner = m_Owner.Get();
    const bool favorite = owner && owner->IsFavorite();
    if (engine::Image* image = SuccessImage.Get()) {
        image->SetEnabled(val && !favorite);
    }
    if (engine::Image* image = FavoriteImage.Get()) {
        image->SetEnabled(val && favorite);
    }
    if (engine::Button* button = m_ChangeFavoriteStatusButton.Get()) {
        button->SetTargetGraphic(favorite ? FavoriteImage.Get() : SuccessImage.Get());
    }
    BounceSuccess();
}

void SuccessButton::BounceSuccess() {
    engine::Node* node = &GetNode();
    node->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::World* world = GetWorld();
    if (!world) {
        node->SetLocalScale(engine::Vector3::One());
        return;
    }
    auto scaleTo = [node](engine::Vector3 end, float duration) {
        return engine::Tween::To<engine::Vector3>(
            node, [node] { return node->LocalScale(); },
            [node](const engine::Vector3& v) { node->SetLocalScale(v); }, end, duration);
    };
    if (engine::Motion::Reduced()) {
        node->SetLocalScale(engine::Vector3::One());  // the badge is there, without its bounce
        return;
    }
    m_bounceTween = world->Tweens().CreateSequence();
    m_bounceTween.SetLink(this)
        .Insert(0.0f, scaleTo({1.5f, 1.5f, 0.0f}, TweenTime))
        .Insert(TweenTime, scaleTo(engine::Vector3::One(), TweenTime * 0.5f));
}

void SuccessButton::RegisterType(engine::TypeBuilder<SuccessButton>& type) {
    type.Field("SuccessImage", &SuccessButton::SuccessImage)
        .Field("FavoriteImage", &SuccessButton::FavoriteImage)
        .Field("TweenTime", &SuccessButton::TweenTime)
        .Method("ChangeFavoriteStatus", &SuccessButton::ChangeFavoriteStatus)
        .Method("BounceSuccess", &SuccessButton::BounceSuccess);
}

KQ_REGISTER_COMPONENT(SuccessButton);

}  // namespace Vendra::UI
