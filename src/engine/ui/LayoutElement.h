#pragma once
// LayoutElement: sizes set in content that override what a node's content would ask a layout
// group for (min, preferred and flexible width and height; -1 leaves a value to the content), or
// takes the node out of its parent's layout altogether (ignoreLayout: the group neither moves it
// nor counts it, and the scroll view does not count it as a page).
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutSizeProvider.h"

namespace engine {

template <class T>
class TypeBuilder;

class LayoutElement : public Component, public ILayoutSizeProvider {
public:
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float MinWidth() const { return m_minWidth; }
    float MinHeight() const { return m_minHeight; }
    float PreferredWidth() const { return m_preferredWidth; }
    float PreferredHeight() const { return m_preferredHeight; }
    float FlexibleWidth() const { return m_flexibleWidth; }
    float FlexibleHeight() const { return m_flexibleHeight; }
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);

    float LayoutMinSize(LayoutAxis axis) const override;
    float LayoutPreferredSize(LayoutAxis axis) const override;
    float LayoutFlexibleSize(LayoutAxis axis) const override;
    int LayoutPriority() const override { return 1; }

    static void RegisterType(TypeBuilder<LayoutElement>& type);

private:
    void Set(float& field, float value);

    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
};

}  // namespace engine
