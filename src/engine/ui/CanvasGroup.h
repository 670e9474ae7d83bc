#pragma once
// CanvasGroup: settings for a whole subtree of the canvas at once: an alpha multiplied into every
// graphic below it, whether the controls below are interactable, and whether the graphics below
// catch the pointer at all. Groups nest (alphas multiply, the flags combine with "and") unless a
// group ignores the groups above it.
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Whether the enabled groups at and above `node` let its controls be used.
    static bool AllowsInteraction(const Node& node);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<CanvasGroup>& type);

private:
    void MarkPictureChanged();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
