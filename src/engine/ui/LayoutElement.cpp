#include "engine/ui/LayoutElement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"

namespace engine {

void LayoutElement::Set(float& field, float value) {
    if (field == value) {
        return;
    }
    field = value;
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (m_ignoreLayout == ignore) {
        return;
    }
    m_ignoreLayout = ignore;
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void LayoutElement::SetMinWidth(float value) { Set(m_minWidth, value); }
void LayoutElement::SetMinHeight(float value) { Set(m_minHeight, value); }
void LayoutElement::SetPreferredWidth(float value) { Set(m_preferredWidth, value); }
void LayoutElement::SetPreferredHeight(float value) { Set(m_preferredHeight, value); }
void LayoutElement::SetFlexibleWidth(float value) { Set(m_flexibleWidth, value); }
void LayoutElement::SetFlexibleHeight(float value) { Set(m_flexibleHeight, value); }

float LayoutElement::LayoutMinSize(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? m_minWidth : m_minHeight;
}
float LayoutElement::LayoutPreferredSize(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? m_preferredWidth : m_preferredHeight;
}
float LayoutElement::LayoutFlexibleSize(LayoutAxis axis) const {
    return axis == LayoutAxis::Horizontal ? m_flexibleWidth : m_flexibleHeight;
}

void LayoutElement::RegisterType(TypeBuilder<LayoutElement>& type) {
    type.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout)
        .Field("m_minWidth", &LayoutElement::m_minWidth)
        .Field("m_minHeight", &LayoutElement::m_minHeight)
        .Field("m_preferredWidth", &LayoutElement::m_preferredWidth)
        .Field("m_preferredHeight", &LayoutElement::m_preferredHeight)
        .Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth)
        .Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
}

KQ_REGISTER_COMPONENT(LayoutElement);

}  // namespace engine
