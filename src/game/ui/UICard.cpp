#include "game/ui/UICard.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/core/Narrator.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/effects/Blur.h"
#include "game/plugins/screenshot/ScreenshotMaker.h"
#include "game/pro_tips/ProTip.h"
#include "game/translations/I18n.h"
#include "game/ui/CardProTip.h"
#include "game/ui/DebriefView.h"

namespace Vendra::UI {
namespace {

constexpr engine::Vector2 kReferenceCanvas{1920.0f, 1080.0f};

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

engine::Tween MoveLocal(engine::Node& node, engine::Vector3 to, float time) {
    engine::Node* target = &node;
    return engine::Tween::To<engine::Vector3>(
        target, [target] { return target->LocalPosition(); },
        [target](const engine::Vector3& value) { target->SetLocalPosition(value); }, to, time);
}

engine::Tween MoveWorld(engine::Node& node, engine::Vector3 to, float time) {
    engine::Node* target = &node;
    return engine::Tween::To<engine::Vector3>(
        target, [target] { return target->WorldPosition(); },
        [target](const engine::Vector3& value) { target->SetWorldPosition(value); }, to, time);
}

engine::Tween ScaleTo(engine::Node& node, engine::Vector3 to, float time) {
    engine::Node* target = &node;
    return engine::Tween::To<engine::Vector3>(
        target, [target] { return target->LocalScale(); },
        [target](const engine::Vector3& value) { target->SetLocalScale(value); }, to, time);
}

engine::Tween AnchoredYTo(engine::Node& node, float to, float time) {
    engine::Node* target = &node;
    return engine::Tween::To<float>(
        target, [target] { return target->AnchoredPosition().y; },
        [target](const float& value) {
            target->SetAnchoredPosition({target->AnchoredPosition().x, value});
        },
        to, time);
}

}  // namespace

void UICard::Open(Data::ECategoryMenu categoryType, engine::Vector3 initPosition, bool instant) {
    Data::ScenesDataBase* dataBase = Data::ScenesDataBase::Instance();
    Data::CategoryOwner* category = dataBase ? dataBase->GetCategoryOwner(categoryType) : nullptr;
    if (!category) {
        engine::Log::Error("UICard: no category " + Data::CategoryName(categoryType) +
                           " in the registry; the card stays closed");
        return;
    }
    m_CurrentCategory = category;
    UpdateButtonsAreaPosition();
    if (m_titleRef) {
        const std::string key = "Category_" + Data::CategoryName(categoryType);
        Game* game = Game::Instance();
        Translations::I18n* i18n = game ? game->I18n() : nullptr;
        m_titleRef->SetText(i18n ? i18n->GetTranslation(key) : key);
    }
    ShowLevel(m_CurrentLevelId);
    m_startPos = initPosition;
    GetNode().SetWorldPosition(m_startPos);
    Show(instant);
}

int UICard::ScenesCount() const {
    return m_CurrentCategory ? static_cast<int>(m_CurrentCategory->Levels.size()) : 0;
}

void UICard::ShowLevel(int id) {
    const int count = ScenesCount();
    if (id < 0 || id >= count) {
        id = 0;
    }
    m_CurrentLevelId = id;
    m_CurrentLevel = count > 0 ? m_CurrentCategory->Levels[static_cast<size_t>(id)] : nullptr;
    if (m_LevelName) {
        m_LevelName->SetText(m_CurrentLevel ? m_CurrentLevel->LevelName : std::string());
    }
    if (m_whyButton) {
        m_whyButton->SetActive(m_CurrentLevel && m_CurrentLevel->Success() &&
                               !m_CurrentLevel->DebriefKey.empty());
    }
    GenerateWindow(m_CurrentCategory.Get());
    ReadAloud();
}

void UICard::ReadAloud() {
    Audios::Narrator* narrator = Audios::Narrator::Find();
    if (!narrator) {
        return;
    }
    // The scene's name first (paging stops the scene before), then its tips in the list's order.
    if (m_LevelName) {
        narrator->Say(*m_LevelName.Get(), Audios::Narrator::Urgency::Interrupt);
    }
    for (const engine::Ref<CardProTip>& entry : m_ProTips) {
        if (entry && entry->ProTipValue) {
            narrator->Say(*entry->ProTipValue.Get(), Audios::Narrator::Urgency::Queue);
        }
    }
}

void UICard::ShowDebrief() {
    DebriefView* page = DebriefView::Instance();
    if (!m_CurrentLevel || !page) {
        engine::Log::Error("UICard: no scene on show or no debrief page, so no debrief opens");
        return;
    }
    PlayClick();
    page->Open(m_CurrentLevel->DebriefKey, -1, false);
}

void UICard::NextLevel() {
    const int count = ScenesCount();
    if (count > 0) {
        ShowLevel((m_CurrentLevelId + 1) % count);
    }
}

void UICard::PrevLevel() {
    const int count = ScenesCount();
    if (count > 0) {
        ShowLevel((m_CurrentLevelId + count - 1) % count);
    }
}

void UICard::GenerateWindow(Data::CategoryOwner* /*categoryOwner*/) {
    engine::World* world = GetWorld();
    if (world && m_proTipsContainer) {
        for (const auto& child : m_proTipsContainer->Children()) {
            if (child->ActiveSelf()) {
                world->Destroy(*child);
            }
        }
    }
    m_ProTips.clear();
    if (world && m_proTipsContainer && m_CurrentLevel) {
        engine::Node* lastBreak = nullptr;
        for (const engine::Ref<Translations::ProTip>& tip : m_CurrentLevel->AttachedProTips) {
            if (!tip) {
                continue;
            }
            engine::Node* entry = m_proTipTemplate.Instantiate(*world, *m_proTipsContainer);
            if (!entry) {
                engine::Log::Error("UICard: the pro-tip template made no entry");
                break;
            }
            entry->SetLocalScale({1.0f, 1.0f, 1.0f});
            if (CardProTip* proTip = entry->GetComponent<CardProTip>()) {
                proTip->Init(nullptr, tip->TextValue);
                m_ProTips.emplace_back(proTip);
            } else {
                engine::Log::Error("UICard: the pro-tip template carries no CardProTip");
            }
            lastBreak = m_BreakTemplate.Instantiate(*world, *m_proTipsContainer);
        }
        if (lastBreak) {
            world->Destroy(*lastBreak);
        }
    }
    GetNode().SetActive(true);
}

void UICard::Show(bool instant) {
    auto* blur = KinQuest::Effects::Blur::Instance();
    engine::Node& node = GetNode();
    if (instant) {
        if (blur) {
            blur->Show(0.0f);
        }
        node.SetLocalPosition({0.0f, 0.0f, 0.0f});
        node.SetLocalScale({1.0f, 1.0f, 1.0f});
        UpdateButtonsAreaPosition();
        return;
    }
    if (blur) {
        blur->Show(m_tweenTime);
    }
    m_showSequence.Kill();
    if (engine::World* world = GetWorld()) {
        m_showSequence = world->Tweens().CreateSequence();
        m_showSequence.SetLink(this);
        const float time = engine::Motion::Duration(m_tweenTime);
        m_showSequence.Insert(0.0f, MoveLocal(node, {0.0f, 0.0f, 0.0f}, time))
            .Insert(0.0f, ScaleTo(node, {1.0f, 1.0f, 1.0f}, time))
            .OnUpdate([this] { UpdateButtonsAreaPosition(); });
    }
    for (const engine::Ref<CardProTip>& entry : m_ProTips) {
        if (entry) {
            entry->GetNode().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UICard::OnEscapeButtonPressed), this);
}

void UICard::HideScreenshotMask() {
    if (m_screenshotMask) {
        m_screenshotMask->GetNode().SetActive(false);
    }
}

void UICard::Hide() {
    // Closed by its own control the window takes its back action with it; closed by the back key
    // the action has already been popped.
    MyInput::RemoveEscapeActionOf(this);
    PlayClick();
    SetZoom(false, false);
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->ForgetUnder(GetNode());
    }
    if (auto* blur = KinQuest::Effects::Blur::Instance()) {
        blur->Hide(m_tweenTime);
    }
    m_showSequence.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    engine::Node& node = GetNode();
    m_showSequence = world->Tweens().CreateSequence();
    m_showSequence.SetLink(this);
    const float time = engine::Motion::Duration(m_tweenTime);
    m_showSequence.Insert(0.0f, MoveWorld(node, m_startPos, time))
        .Insert(0.0f, ScaleTo(node, {0.0f, 0.0f, 0.0f}, time))
        .OnUpdate([this] {
            for (const engine::Ref<CardProTip>& entry : m_ProTips) {
                if (entry) {
                    entry->GetNode().SetLocalScale({1.0f, 1.0f, 1.0f});
                }
            }
        })
        .OnComplete([this] { GetNode().SetActive(false); });
}

void UICard::SetZoomEnabled(bool value) {
    m_zoomEnabled = value;
    if (engine::ScrollRect* scroll = Scroll()) {
        scroll->SetEnabled(value);
    }
    m_zoomChanged.Invoke(value);
}

void UICard::SetZoom(bool value, bool instant) {
    SetZoomEnabled(value);
    const engine::Vector3 zoomed = ZoomedScale();
    const float s = value ? zoomed.x : zoomed.y;
    if (!m_staffRect) {
        return;
    }
    engine::Node& staff = *m_staffRect;
    if (instant) {
        staff.SetLocalScale({s, s, 1.0f});
        if (!value) {
            staff.SetAnchoredPosition({0.0f, 0.0f});
        }
        UpdateButtonsAreaPosition();
        return;
    }
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    // A zoom still running is left to end on its own: the one started last writes last.
    m_zoomSequence = world->Tweens().CreateSequence();
    m_zoomSequence.SetLink(this);
    m_zoomSequence.Insert(0.0f, ScaleTo(staff, {s, s, 1.0f}, m_tweenTime));
    if (!value) {
        m_zoomSequence.Insert(0.0f, AnchoredYTo(staff, 0.0f, m_tweenTime));
    }
    m_zoomSequence.OnUpdate([this] { UpdateButtonsAreaPosition(); });
}

void UICard::Zoom() {
    SetZoom(!m_zoomEnabled, false);
    PlayClick();
}

void UICard::ResetZoom() {
    SetZoom(false, false);
}

void UICard::MakeScreenshot() {
    PlayClick();
    SetZoom(false, true);
    if (m_screenshotMask) {
        m_screenshotMask->GetNode().SetActive(true);
    }
    auto hideMask = engine::Bind(this, &UICard::HideScreenshotMask);
    if (Game* game = Game::Instance()) {
        game->ScreenshotMaker().ShareScreenshotWithText(GetWorld(), "", hideMask);
    } else {
        engine::Log::Error("UICard: no Game to take the screenshot");
        hideMask();
    }
}

void UICard::UpdateButtonsAreaPosition() {
    if (!m_buttonsArea || !m_buttonsAnchorX) {
        return;
    }
    const engine::Vector3 anchor = m_buttonsAnchorX->WorldPosition();
    m_buttonsArea->SetWorldPosition({anchor.x, 0.0f, anchor.z});
    m_buttonsArea->SetAnchoredPosition({m_buttonsArea->AnchoredPosition().x, 0.0f});
}

engine::Vector2 UICard::CanvasSize() {
    if (!m_canvasSize) {
        const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
        m_canvasSize = canvas ? canvas->Size() : kReferenceCanvas;
    }
    return *m_canvasSize;
}

engine::Vector3 UICard::ZoomedScale() {
    const engine::Vector2 size = CanvasSize();
    constexpr float kNormalAtMostOfZoomed = 0.9f;
    const float zoomed = x * size.x / kReferenceCanvas.x;
    const float normal = y * size.y / kReferenceCanvas.y;
    // Without a zoomed scale (x unset) there is nothing to stay under.
    const float cap = zoomed > 0.0f ? kNormalAtMostOfZoomed * zoomed : normal;
    return {zoomed, std::min(normal, cap), 1.0f};
}

engine::ScrollRect* UICard::Scroll() {
    if (!m_scroll) {
        m_scroll = GetComponent<engine::ScrollRect>();
    }
    return m_scroll.Get();
}

void UICard::Start() {
    engine::Node& node = GetNode();
    node.SetActive(false);
    node.SetLocalPosition({0.0f, 0.0f, 0.0f});
    node.SetLocalScale({0.0f, 0.0f, 0.0f});
    SetZoom(false, true);
    if (m_buttonsArea) {
        m_buttonsArea->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void UICard::RegisterType(engine::TypeBuilder<UICard>& type) {
    type.Field("m_titleRef", &UICard::m_titleRef)
        .Field("m_LevelName", &UICard::m_LevelName)
        .Field("m_proTipsContainer", &UICard::m_proTipsContainer)
        .Field("m_proTipTemplate", &UICard::m_proTipTemplate)
        .Field("m_BreakTemplate", &UICard::m_BreakTemplate)
        .Field("m_staffRect", &UICard::m_staffRect)
        .Field("m_screenshotMask", &UICard::m_screenshotMask)
        .Field("m_buttonsAnchorX", &UICard::m_buttonsAnchorX)
        .Field("m_buttonsArea", &UICard::m_buttonsArea)
        .Field("m_whyButton", &UICard::m_whyButton)
        .Field("x", &UICard::x)
        .Field("y", &UICard::y)
        .Field("m_tweenTime", &UICard::m_tweenTime)
        .Method("NextLevel", &UICard::NextLevel)
        .Method("PrevLevel", &UICard::PrevLevel)
        .Method("Zoom", &UICard::Zoom)
        .Method("ResetZoom", &UICard::ResetZoom)
        .Method("MakeScreenshot", &UICard::MakeScreenshot)
        .Method("Hide", &UICard::Hide)
        .Method("ShowDebrief", &UICard::ShowDebrief);
}

KQ_REGISTER_COMPONENT(UICard);

}  // namespace Vendra::UI
