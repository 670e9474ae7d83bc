#include "game/ui/CardButton.h"

#include <string>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/quick_actions/QuickActionsManager.h"
#include "game/ui/CategoryButton.h"
#include "game/ui/UICard.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {

void CardButton::Awake() {
    if (Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance()) {
        m_dataLoaded = registry->DataLoaded().Subscribe(engine::Bind(this, &CardButton::Init));
    }
    m_sourceCategory = GetComponentInParent<CategoryButton>();
}

void CardButton::Init() {
    if (CategoryButton* tile = m_sourceCategory.Get()) {
        m_targetCategory = tile->TargetCategory;
    } else {
        engine::Log::Error("CardButton on " + GetNode().Path() +
                           " has no CategoryButton on its node or above it");
    }
    Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance();
    m_levelCompleted.Disconnect();
    m_categoryOwner = registry ? registry->GetCategoryOwner(m_targetCategory) : nullptr;
    if (Data::CategoryOwner* owner = m_categoryOwner.Get()) {
        m_levelCompleted = owner->SomeLevelCompleted().Subscribe(
            engine::Bind(this, &CardButton::OnSomeLevelCompleted));
    }
    UpdateScore(false, false);
}

void CardButton::UpdateScore(bool notification, bool quickAction) {
    SetCardNotification(notification);
    Data::CategoryOwner* owner = m_categoryOwner.Get();
    if (owner && owner->GetScenesCount() != 0) {
        const int count = owner->GetScenesCount();
        const int completed = owner->GetCompletedScenesCount();
        m_allComplete = count == completed;
        if (engine::Text* text = ScoreText.Get()) {
            text->SetText(std::to_string(completed) + "/" + std::to_string(count));
        }
        if (quickAction) {
            if (Game* game = Game::Instance()) {
                game->QuickActions().ValidateQuickAction();
            }
        }
        if (completed != 0) {
            Show();
        } else {
            Hide();
        }
    } else {
        Hide();
    }
    SetCardImage();
}

void CardButton::OnSomeLevelCompleted(bool value) {
    UpdateScore(value, true);
}

void CardButton::SetCardNotification(bool value) {
    if (engine::Animator* animator = Anim()) {
        animator->SetEnabled(value);
    }
    if (value) {
        return;
    }
    m_scaleBack.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        GetNode().SetLocalScale(engine::Vector3::One());
        return;
    }
    engine::Node* node = &GetNode();
    m_scaleBack = world->Tweens().Play(engine::Tween::To<engine::Vector3>(
        node, [node] { return node->LocalScale(); },
        [node](const engine::Vector3& v) { node->SetLocalScale(v); }, engine::Vector3::One(),
        kScaleBackSeconds));
}

void CardButton::OpenCard() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
    Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance();
    if (!registry || !registry->GetCategoryOwner(m_targetCategory)) {
        return;
    }
    SetCardNotification(false);
    UIManager* ui = UIManager::Instance();
    UICard* card = ui ? ui->Card.Get() : nullptr;
    if (!card) {
        engine::Log::Error("CardButton: no level card window to open");
        return;
    }
    const CategoryButton* tile = m_sourceCategory.Get();
    card->Open(tile ? tile->TargetCategory : m_targetCategory, GetNode().WorldPosition(), false);
}

void CardButton::Show() {
    if (engine::Button* button = CardButtonRef()) {
        button->SetInteractable(true);
    }
    for (const engine::Ref<engine::Graphic>& graphic : CardUIElements()) {
        if (engine::Graphic* g = graphic.Get()) {
            const bool plainText = typeid(*g) == typeid(engine::Text);
            g->SetColor(plainText ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f}
                                  : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}

void CardButton::Hide() {
    if (engine::Button* button = CardButtonRef()) {
        button->SetInteractable(false);
    }
    for (const engine::Ref<engine::Graphic>& graphic : CardUIElements()) {
        if (engine::Graphic* g = graphic.Get()) {
            g->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        }
    }
}

void CardButton::SetCardImage() {
    if (engine::Node* card = CardRef.Get()) {
        card->SetActive(!m_allComplete);
    }
    if (engine::Node* complete = CardCompleteRef.Get()) {
        complete->SetActive(m_allComplete);
    }
}

engine::Animator* CardButton::Anim() {
    if (!m_animator) {
        m_animator = GetComponent<engine::Animator>();
    }
    return m_animator.Get();
}

const std::vector<engine::Ref<engine::Graphic>>& CardButton::CardUIElements() {
    if (!m_cardUIElementsGathered) {
        m_cardUIElementsGathered = true;
        // "Active" counts inside the card: the first use comes with the saved progress, while
        // the menu holding the card is still hidden, and that must not leave the list empty.
        engine::Node* card = &GetNode();
        for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(true)) {
            bool active = true;
            for (engine::Node* n = &graphic->GetNode(); n && n != card; n = n->Parent()) {
                active = active && n->ActiveSelf();
            }
            if (active) {
                m_CardUIElements.emplace_back(graphic);
            }
        }
    }
    return m_CardUIElements;
}

engine::Button* CardButton::CardButtonRef() {
    if (!m_CardButtonRef) {
        m_CardButtonRef = GetComponent<engine::Button>();
    }
    return m_CardButtonRef.Get();
}

void CardButton::RegisterType(engine::TypeBuilder<CardButton>& type) {
    type.Field("CardRef", &CardButton::CardRef)
        .Field("CardCompleteRef", &CardButton::CardCompleteRef)
        .Field("ScoreText", &CardButton::ScoreText)
        .Method("Init", &CardButton::Init)
        .Method("OpenCard", &CardButton::OpenCard)
        .Method("OnSomeLevelCompleted", &CardButton::OnSomeLevelCompleted)
        .Method("CardNotification", &CardButton::SetCardNotification);
}

KQ_REGISTER_COMPONENT(CardButton);

}  // namespace Vendra::UI
