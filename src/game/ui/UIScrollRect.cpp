#include "game/ui/UIScrollRect.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"

namespace {

// Squared distance below which the content already sits at a snap target.
constexpr float kArrivedSquared = 1e-10f;

}  // namespace

float UIScrollRect::ScrollDistance() const {
    return engine::Vector2::Distance(m_startDrag, m_pointer);
}

void UIScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    m_baseBeginDrag = [this](engine::PointerEventData& data) { ScrollRect::OnBeginDrag(data); };
    m_startDrag = eventData.position;
    m_pointer = eventData.position;
    m_needInitDrag = true;
    m_InThreshhold = true;
}

void UIScrollRect::OnDrag(engine::PointerEventData& eventData) {
    m_pointer = eventData.position;
    if (m_InThreshhold) {
        if (!(ScrollDistance() > threshold)) {
            return;
        }
        m_InThreshhold = false;
    }
    if (m_needInitDrag) {
        if (engine::Node* content = Content()) {
            const engine::Vector2 position = content->AnchoredPosition();
            content->SetAnchoredPosition(
                {position.x + (eventData.position.x - m_startDrag.x), position.y});
        }
        if (m_baseBeginDrag) {
            m_baseBeginDrag(eventData);
        }
        m_needInitDrag = false;
    }
    ScrollRect::OnDrag(eventData);
}

void UIScrollRect::Start() {
    SetActivePages();
}

void UIScrollRect::SetActivePages() {
    activePages.clear();
    engine::Node* content = Content();
    if (!content) {
        return;
    }
    for (const auto& child : content->Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        const engine::LayoutElement* layout = child->GetComponent<engine::LayoutElement>();
        if (layout && layout->IgnoreLayout()) {
            continue;
        }
        activePages.emplace_back(child.get());
    }
}

void UIScrollRect::SnapTo(int index) {
    SnapTo(index, false);
}

void UIScrollRect::SnapTo(int index, bool instant) {
    if (!Content()) {
        return;
    }
    SetActivePages();
    if (index < 1) {
        return;
    }
    if (static_cast<size_t>(index - 1) < activePages.size()) {
        SnapTo(activePages[static_cast<size_t>(index - 1)].Get(), instant, false);
    } else {
        TweenTo({0.0f, 0.0f}, instant);
    }
}

void UIScrollRect::SnapTo(engine::Node* rectTarget, bool instant, bool updateActivePages) {
    engine::Node* content = Content();
    if (!content) {
        return;
    }
    if (updateActivePages) {
        SetActivePages();
    }
    activePageIndex = -1;
    for (size_t i = 0; i < activePages.size(); ++i) {
        if (activePages[i].Get() == rectTarget) {
            activePageIndex = static_cast<int>(i);
            break;
        }
    }
    if (!rectTarget) {
        return;
    }
    engine::Vector2 target = content->AnchoredPosition();
    if (Horizontal()) {
        target.x =
            -(rectTarget->AnchoredPosition().x - rectTarget->Pivot().x * rectTarget->SizeDelta().x);
    } else {
        target.y = rectTarget->AnchoredPosition().y - 0.5f * ViewRect().RectSize().y;
    }
    TweenTo(target, instant);
}

void UIScrollRect::SnapToNext() {
    if (activePageIndex < static_cast<int>(activePages.size()) - 2) {
        SnapTo(activePageIndex + 1, false);
    }
}

void UIScrollRect::SnapToPrevious() {
    if (activePageIndex > 1) {
        SnapTo(activePageIndex - 1, false);
    }
}

void UIScrollRect::SnapToLast(bool instant) {
    SetActivePages();
    SnapTo(static_cast<int>(activePages.size()), instant);
}

void UIScrollRect::Reset(bool instant) {
    if ((Horizontal() && horizontalSnap) || (Vertical() && verticalSnap)) {
        SnapTo(1, instant);
    } else {
        TweenTo({0.0f, 0.0f}, instant);
    }
}

void UIScrollRect::TweenTo(engine::Vector2 target, bool instant) {
    StopSnap();
    engine::Node* content = Content();
    if (!content) {
        return;
    }
    const engine::Vector2 offset = target - content->AnchoredPosition();
    if (GetNode().ActiveInHierarchy() &&
        offset.x * offset.x + offset.y * offset.y < kArrivedSquared) {
        return;
    }
    engine::World* world = GetWorld();
    if (instant || !world) {
        content->SetAnchoredPosition(target);
        return;
    }
    world->Tweens().Play(
        engine::Tween::To<engine::Vector2>(
            content, [content] { return content->AnchoredPosition(); },
            [content](const engine::Vector2& v) { content->SetAnchoredPosition(v); }, target,
            animationDuration)
            .SetId(SnapTweenId()));
}

void UIScrollRect::StopSnap() {
    if (engine::World* world = GetWorld()) {
        world->Tweens().Kill(SnapTweenId());
    }
    StopMovement();
}

float UIScrollRect::GetScrollVelocity() const {
    return Velocity().Length();
}

std::string UIScrollRect::SnapTweenId() const {
    return std::string(kSnapTweenIdPrefix) + GetNode().GetName();
}

void UIScrollRect::RegisterType(engine::TypeBuilder<UIScrollRect>& type) {
    type.Base<engine::ScrollRect>()
        .Field("animationDuration", &UIScrollRect::animationDuration)
        .Field("activePageIndex", &UIScrollRect::activePageIndex)
        .Field("horizontalSnap", &UIScrollRect::horizontalSnap)
        .Field("verticalSnap", &UIScrollRect::verticalSnap)
        .Field("threshold", &UIScrollRect::threshold)
        .Method("SnapToNext", &UIScrollRect::SnapToNext)
        .Method("SnapToPrevious", &UIScrollRect::SnapToPrevious)
        .Method("SnapToLast", &UIScrollRect::SnapToLast)
        .Method("Reset", &UIScrollRect::Reset)
        .Method("StopSnap", &UIScrollRect::StopSnap)
        .Method("UpdateActivePage", &UIScrollRect::UpdateActivePage)
        .Method("SnapTo", static_cast<void (UIScrollRect::*)(int)>(&UIScrollRect::SnapTo));
}

KQ_REGISTER_COMPONENT(UIScrollRect);
