#include "game/ui/CategoryScrollMenu.h"

#include <cmath>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/data/LevelOwner.h"
#include "game/translations/I18n.h"
#include "game/ui/PointerInput.h"
#include "game/ui/SceneButton.h"
#include "game/ui/UIScrollRect.h"

namespace Vendra::UI {
namespace {

// Alpha of the focused scene's name: opaque within 50 units, gone from 150 on.
float TitleAlpha(float closestDistance) {
    return engine::MathUtil::Clamp((150.0f - closestDistance) / 100.0f, 0.0f, 1.0f);
}

// 1 while the list moves at 500 units per second or slower, 0 from 1000 on.
float SpeedFactor(float horizontalVelocity) {
    return engine::MathUtil::Clamp((1000.0f - std::fabs(horizontalVelocity)) / 500.0f, 0.0f, 1.0f);
}

}  // namespace

void CategoryScrollMenu::Start() {
    LevelsList.clear();
    for (SceneButton* button : GetComponentsInChildren<SceneButton>()) {
        LevelsList.emplace_back(button);
    }
    if (UIScrollRect* view = m_ScrollRect.Get()) {
        view->SnapTo(1, false);
    } else {
        engine::Log::Error("CategoryScrollMenu on " + GetNode().Path() + " has no scroll view");
    }
    UpdateProTips(m_currentElement);
    Game* game = Game::Instance();
    if (Translations::I18n* i18n = game ? game->I18n() : nullptr) {
        m_languageChanged = i18n->LanguageChanged().Subscribe(
            engine::Bind(this, &CategoryScrollMenu::RefreshTranslations));
    }
}

void CategoryScrollMenu::Update() {
    FocusStep();
    SnapStep();
    m_snapRequestedSinceStep = false;
}

void CategoryScrollMenu::FocusStep() {
    const float listX = GetNode().AnchoredPosition().x;
    float closest = GetNode().RectSize().x;
    SceneButton* focused = nullptr;
    int currentId = 0;
    for (size_t i = 0; i < LevelsList.size(); ++i) {
        SceneButton* button = LevelsList[i].Get();
        if (!button) {
            continue;
        }
        const engine::Node& node = button->GetNode();
        const float d =
            std::fabs(node.AnchoredPosition().x - node.Pivot().x * node.SizeDelta().x + listX);
        if (d < closest) {
            closest = d;
            currentId = static_cast<int>(i) + 1;
            focused = button;
        }
    }
    if (currentId >= 1 && !LevelsList.empty()) {
        UpdateSceneTitle(currentId, closest);
    }
    for (const engine::Ref<SceneButton>& button : LevelsList) {
        if (button) {
            button->SetFocused(button.Get() == focused);
        }
    }
    if (currentId >= 1) {
        SetCurrentElement(currentId, false);
    }
}

void CategoryScrollMenu::SnapStep() {
    UIScrollRect* view = m_ScrollRect.Get();
    const engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    if (PointerInput::WentDownThisFrame(*world)) {
        m_holdMouse = true;
        // A snap asked for in this frame's input stage came from the release of this same press
        // (a quick tap): the press came first and must not cancel it.
        if (!m_snapRequestedSinceStep) {
            m_TargetElementId.reset();
            if (view) {
                view->StopSnap();
            }
        }
        ScrollMoved.Invoke();
    }
    if (PointerInput::WentUpThisFrame(*world)) {
        if (m_buttonClick) {
            m_buttonClick = false;
            return;
        }
        m_waitForSnap = true;
        m_holdMouse = false;
    } else if (!m_waitForSnap) {
        return;
    }
    if (!view) {
        return;
    }
    const bool slowEnough = view->GetScrollVelocity() < m_maxScrollVelocity;
    const bool targetReached = !m_TargetElementId || *m_TargetElementId == m_currentElement;
    if (!slowEnough || m_holdMouse || !targetReached) {
        return;
    }
    m_TargetElementId.reset();
    ScrollStoped.Invoke();
    m_waitForSnap = false;
    view->SnapTo(m_currentElement, false);
}

void CategoryScrollMenu::UpdateSceneTitle(int currentId, float closestDistance) {
    if (currentId < 1 || static_cast<size_t>(currentId) > LevelsList.size()) {
        return;
    }
    const SceneButton* button = LevelsList[static_cast<size_t>(currentId - 1)].Get();
    engine::Text* title = CategoryNameText.Get();
    if (title && button && button->Owner) {
        title->SetText(button->Owner->LevelName);
    }
    if (title) {
        if (engine::World* world = GetWorld()) {
            // A new fade every frame, the earlier ones left running: the alpha follows its
            // moving target smoothly instead of jumping.
            world->Tweens().Play(engine::Tween::ToAlpha(
                title, [title] { return title->GetColor(); },
                [title](const engine::Color& color) { title->SetColor(color); },
                TitleAlpha(closestDistance), kTitleFadeSeconds));
        }
    }
    const UIScrollRect* view = m_ScrollRect.Get();
    ClosestDistanceChanged.Invoke(closestDistance, SpeedFactor(view ? view->Velocity().x : 0.0f));
}

void CategoryScrollMenu::SetCurrentElement(int id, bool snap) {
    if (id != m_currentElement) {
        UpdateProTips(id);
    }
    m_currentElement = id;
    UIScrollRect* view = m_ScrollRect.Get();
    if (view) {
        view->activePageIndex = id;
    }
    if (snap && view) {
        view->SnapTo(id, false);
    }
}

void CategoryScrollMenu::UpdateProTips(int currentId) {
    if (currentId < 1 || static_cast<size_t>(currentId) > LevelsList.size()) {
        return;
    }
    const SceneButton* button = LevelsList[static_cast<size_t>(currentId - 1)].Get();
    if (button && button->Owner) {
        ProTipsUpdated.Invoke(button->Owner->AttachedProTips);
    } else {
        ProTipsUpdated.Invoke({});
    }
}

void CategoryScrollMenu::RefreshTranslations() {
    UpdateProTips(m_currentElement);
}

void CategoryScrollMenu::SnapToCurrentElement() {
    if (UIScrollRect* view = m_ScrollRect.Get()) {
        view->SnapTo(m_currentElement, false);
    }
}

void CategoryScrollMenu::SnapToFirst() {
    if (UIScrollRect* view = m_ScrollRect.Get()) {
        view->SnapTo(1, false);
    }
}

void CategoryScrollMenu::NoteSnapRequest() {
    m_snapRequestedSinceStep = true;
}

void CategoryScrollMenu::SnapToNext() {
    m_buttonClick = true;
    NoteSnapRequest();
    if (UIScrollRect* view = m_ScrollRect.Get()) {
        view->SnapToNext();
    }
}

void CategoryScrollMenu::SnapToPrevious() {
    m_buttonClick = true;
    NoteSnapRequest();
    UIScrollRect* view = m_ScrollRect.Get();
    if (view && view->activePageIndex > 1) {
        view->SnapTo(view->activePageIndex - 1, false);
    }
}

void CategoryScrollMenu::SnapTo(int id) {
    if (id < 1 || static_cast<size_t>(id) > LevelsList.size()) {
        engine::Log::Warning("CategoryScrollMenu on " + GetNode().Path() + ": no scene number " +
                             std::to_string(id) + " to snap to (the list holds " +
                             std::to_string(LevelsList.size()) + ")");
        return;
    }
    m_TargetElementId = id;
    NoteSnapRequest();
    if (UIScrollRect* view = m_ScrollRect.Get()) {
        view->SnapTo(id, false);
    }
}

int CategoryScrollMenu::NumberOf(const SceneButton& button) const {
    for (size_t i = 0; i < LevelsList.size(); ++i) {
        if (LevelsList[i].Get() == &button) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void CategoryScrollMenu::RegisterType(engine::TypeBuilder<CategoryScrollMenu>& type) {
    type.Field("CategoryNameText", &CategoryScrollMenu::CategoryNameText)
        .Field("m_ScrollRect", &CategoryScrollMenu::m_ScrollRect)
        .Field("ProTipsUpdated", &CategoryScrollMenu::ProTipsUpdated)
        .Field("ScrollMoved", &CategoryScrollMenu::ScrollMoved)
        .Field("ScrollStoped", &CategoryScrollMenu::ScrollStoped)
        .Field("ClosestDistanceChanged", &CategoryScrollMenu::ClosestDistanceChanged)
        .Field("m_maxScrollVelocity", &CategoryScrollMenu::m_maxScrollVelocity)
        .Method("SnapToCurrentElement", &CategoryScrollMenu::SnapToCurrentElement)
        .Method("SnapToFirst", &CategoryScrollMenu::SnapToFirst)
        .Method("SnapToNext", &CategoryScrollMenu::SnapToNext)
        .Method("SnapToPrevious", &CategoryScrollMenu::SnapToPrevious)
        .Method("SnapTo", &CategoryScrollMenu::SnapTo)
        .Method("RefreshTranslations", &CategoryScrollMenu::RefreshTranslations);
}

KQ_REGISTER_COMPONENT(CategoryScrollMenu);

}  // namespace Vendra::UI
