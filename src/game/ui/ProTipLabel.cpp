#include "game/ui/ProTipLabel.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/Narrator.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/I18n.h"
#include "game/translations/TranslatedText.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

engine::Tween MoveX(engine::Node* node, float x, float duration) {
    return engine::Tween::To<engine::Vector2>(
        node, [node] { return node->AnchoredPosition(); },
        [node](const engine::Vector2& v) { node->SetAnchoredPosition(v); },
        engine::Vector2{x, node->AnchoredPosition().y}, duration);
}

}  // namespace

void ProTipLabel::Start() {
    Game* game = Game::Instance();
    if (Translations::I18n* i18n = game ? game->I18n() : nullptr) {
        m_languageChanged =
            i18n->LanguageChanged().Subscribe(engine::Bind(this, &ProTipLabel::RefreshLabel));
    }
}

void ProTipLabel::ShowRequest(Data::ECategoryMenu category, int id) {
    if (category == m_CurrentCategory && id == m_CurrentId) {
        return;
    }
    m_CurrentCategory = category;
    m_CurrentId = id;
    if (m_IsHidden) {
        Show(category, id);
        return;
    }
    ShowLabelAction = [this, id] { Show(m_CurrentCategory, id); };
}

void ProTipLabel::Show(Data::ECategoryMenu category, int id) {
    ShowLabelAction = nullptr;
    m_IsHidden = false;

    m_proTips.clear();
    Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance();
    Data::CategoryOwner* owner = registry ? registry->GetCategoryOwner(category) : nullptr;
    if (owner && id >= 1 && static_cast<size_t>(id) <= owner->Levels.size() &&
        owner->Levels[static_cast<size_t>(id - 1)]) {
        m_proTips = owner->Levels[static_cast<size_t>(id - 1)]->AttachedProTips;
    } else {
        engine::Log::Warning("ProTipLabel: no scene " + std::to_string(id) + " in the category " +
                             Data::CategoryName(category));
    }

    std::string key = kNoProTipsKey;
    if (!m_proTips.empty()) {
        const int pick = engine::Random::Shared().Range(0, static_cast<int>(m_proTips.size()));
        if (const Translations::ProTip* tip = m_proTips[static_cast<size_t>(pick)].Get()) {
            key = tip->TranslationKey;
        }
    }
    if (Translations::TranslatedText* text = ProTipText.Get()) {
        text->TranslationKey = key;
        text->RefreshText();
    }
    StopCoroutine(m_slideIn);
    m_slideIn = StartCoroutine(SlideInAtEndOfFrame());
}

engine::Task<> ProTipLabel::SlideInAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    m_sequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        co_return;
    }
    const Translations::TranslatedText* text = ProTipText.Get();
    const float textWidth = text ? text->GetNode().RectSize().x : 0.0f;
    UIManager* ui = UIManager::Instance();
    const float screenWidth = ui ? ui->ScreenSize().x : 0.0f;
    m_sequence = world->Tweens().CreateSequence();
    m_sequence.SetLink(this).Insert(
        0.0f, MoveX(&GetNode(), -(textWidth + kScreenShare * screenWidth), m_labelShowDuration));
    // After whatever the screen is saying (its title comes first).
    Audios::Narrator* narrator = Audios::Narrator::Find();
    if (engine::Text* shown = text ? text->GetNode().GetComponent<engine::Text>() : nullptr;
        shown && narrator) {
        narrator->Say(*shown, Audios::Narrator::Urgency::Queue);
    }
}

void ProTipLabel::StopSpeaking() {
    const Translations::TranslatedText* text = ProTipText.Get();
    Audios::Narrator* narrator = Audios::Narrator::Find();
    if (engine::Text* shown = text ? text->GetNode().GetComponent<engine::Text>() : nullptr;
        shown && narrator) {
        narrator->Forget(*shown);
    }
}

void ProTipLabel::Hide() {
    m_CurrentId = -1;
    StopCoroutine(m_slideIn);
    StopSpeaking();
    m_sequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    m_sequence = world->Tweens().CreateSequence();
    m_sequence.SetLink(this)
        .Insert(0.0f, MoveX(&GetNode(), 0.0f, m_labelHideDuration))
        .OnComplete([this] {
            m_IsHidden = true;
            if (ShowLabelAction) {
                const std::function<void()> action = std::move(ShowLabelAction);
                ShowLabelAction = nullptr;
                action();
            }
        });
}

void ProTipLabel::ForceHide() {
    m_CurrentId = -1;
    ShowLabelAction = nullptr;
    m_IsHidden = true;
    StopCoroutine(m_slideIn);
    StopSpeaking();
    m_sequence.Kill();
    const engine::Vector2 position = GetNode().AnchoredPosition();
    GetNode().SetAnchoredPosition({0.0f, position.y});
}

void ProTipLabel::ShowAnyScene() {
    Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance();
    std::vector<std::pair<Data::ECategoryMenu, int>> scenes;
    constexpr int kCategories = 4;  // ECategoryMenu's values
    for (int c = 0; registry && c < kCategories; ++c) {
        const auto category = static_cast<Data::ECategoryMenu>(c);
        const Data::CategoryOwner* owner = registry->GetCategoryOwner(category);
        for (size_t i = 0; owner && i < owner->Levels.size(); ++i) {
            if (owner->Levels[i] && !owner->Levels[i]->AttachedProTips.empty()) {
                scenes.emplace_back(category, static_cast<int>(i) + 1);
            }
        }
    }
    if (scenes.empty()) {
        return;
    }
    const auto& [category, id] = scenes[static_cast<size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(scenes.size())))];
    ShowRequest(category, id);
}

engine::Task<> ProTipLabel::ShowAnySceneAfterDelay() {
    co_await engine::WaitForSeconds{m_ShowDelay};
    ShowAnyScene();
}

void ProTipLabel::OnEnable() {
    if (m_ShowWhenEnabled) {
        m_delayedShow = StartCoroutine(ShowAnySceneAfterDelay());
    }
}

void ProTipLabel::OnDisable() {
    if (m_ShowWhenEnabled) {
        StopCoroutine(m_delayedShow);
        ForceHide();
    }
}

void ProTipLabel::RefreshLabel() {
    if (m_IsHidden || m_CurrentId < 1) {
        return;
    }
    Show(m_CurrentCategory, m_CurrentId);
}

void ProTipLabel::RegisterType(engine::TypeBuilder<ProTipLabel>& type) {
    type.Field("ProTipText", &ProTipLabel::ProTipText)
        .Field("m_labelShowDuration", &ProTipLabel::m_labelShowDuration)
        .Field("m_labelHideDuration", &ProTipLabel::m_labelHideDuration)
        .Method("Hide", &ProTipLabel::Hide)
        .Method("ForceHide", &ProTipLabel::ForceHide)
        .Field("m_ShowWhenEnabled", &ProTipLabel::m_ShowWhenEnabled)
        .Field("m_ShowDelay", &ProTipLabel::m_ShowDelay)
        .Method("RefreshLabel", &ProTipLabel::RefreshLabel)
        .Method("ShowAnyScene", &ProTipLabel::ShowAnyScene);
}

KQ_REGISTER_COMPONENT(ProTipLabel);

}  // namespace Vendra::UI
