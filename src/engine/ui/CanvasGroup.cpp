#include "engine/ui/CanvasGroup.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"

namespace engine {

void CanvasGroup::MarkPictureChanged() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha = MathUtil::Clamp01(alpha);
    if (m_alpha == alpha) {
        return;
    }
    m_alpha = alpha;
    MarkPictureChanged();
}

void CanvasGroup::SetInteractable(bool value) {
    m_interactable = value;
    MarkPictureChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool value) { m_blocksRaycasts = value; }

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    m_ignoreParentGroups = value;
    MarkPictureChanged();
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) {
                continue;
            }
            if (!group->m_interactable) {
                return false;
            }
            if (group->m_ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

void CanvasGroup::OnEnable() { MarkPictureChanged(); }

void CanvasGroup::OnDisable() { MarkPictureChanged(); }

void CanvasGroup::RegisterType(TypeBuilder<CanvasGroup>& type) {
    type.Field("m_alpha", &CanvasGroup::m_alpha)
        .Field("m_interactable", &CanvasGroup::m_interactable)
        .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable);
}

KQ_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
