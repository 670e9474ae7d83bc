#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"
#include "engine/ui/JsonValues.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectLayoutWriter.h"

namespace engine {
namespace {

// 0 for left, 0.5 for center, 1 for right.
float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// Measured from the top: 0 for upper, 0.5 for middle, 1 for lower.
float VerticalFractionFromTop(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace

void VerticalLayoutGroup::MarkLayoutChanged() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void VerticalLayoutGroup::SetPadding(const RectOffset& padding) {
    m_padding = padding;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetChildControlWidth(bool value) {
    m_childControlWidth = value;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetChildControlHeight(bool value) {
    m_childControlHeight = value;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    m_childForceExpandWidth = value;
    MarkLayoutChanged();
}
void VerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    m_childForceExpandHeight = value;
    MarkLayoutChanged();
}

std::vector<Node*> VerticalLayoutGroup::LayoutChildren() const {
    std::vector<Node*> children;
    for (const auto& child : GetNode().Children()) {
        if (child->ActiveSelf() && !LayoutUtility::IgnoresLayout(*child)) {
            children.push_back(child.get());
        }
    }
    return children;
}

VerticalLayoutGroup::ChildSizes VerticalLayoutGroup::SizesOf(const Node& child,
                                                              LayoutAxis axis) const {
    const bool horizontal = axis == LayoutAxis::Horizontal;
    const bool control = horizontal ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = horizontal ? m_childForceExpandWidth : m_childForceExpandHeight;
    ChildSizes sizes;
    if (control) {
        sizes.min = LayoutUtility::MinSize(child, axis);
        sizes.preferred = LayoutUtility::PreferredSize(child, axis);
        sizes.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        sizes.min = sizes.preferred = AlongAxis(child.RectSize(), axis);
    }
    if (forceExpand) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

VerticalLayoutGroup::Totals VerticalLayoutGroup::ComputeTotals(LayoutAxis axis) const {
    const std::vector<Node*> children = LayoutChildren();
    Totals totals;
    const bool along = axis == LayoutAxis::Vertical;
    const float padding = along ? m_padding.Vertical() : m_padding.Horizontal();
    for (const Node* child : children) {
        const ChildSizes sizes = SizesOf(*child, axis);
        if (along) {
            totals.min += sizes.min;
            totals.preferred += sizes.preferred;
            totals.flexible += sizes.flexible;
        } else {
            totals.min = std::max(totals.min, sizes.min);
            totals.preferred = std::max(totals.preferred, sizes.preferred);
            totals.flexible = std::max(totals.flexible, sizes.flexible);
        }
    }
    if (along && children.size() > 1) {
        const float gaps = m_spacing * static_cast<float>(children.size() - 1);
        totals.min += gaps;
        totals.preferred += gaps;
    }
    totals.min += padding;
    totals.preferred = std::max(totals.preferred + padding, totals.min);
    return totals;
}

float VerticalLayoutGroup::LayoutMinSize(LayoutAxis axis) const { return ComputeTotals(axis).min; }
float VerticalLayoutGroup::LayoutPreferredSize(LayoutAxis axis) const {
    return ComputeTotals(axis).preferred;
}
float VerticalLayoutGroup::LayoutFlexibleSize(LayoutAxis axis) const {
    return ComputeTotals(axis).flexible;
}

void VerticalLayoutGroup::ApplyLayout() {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const Vector2 size = GetNode().RectSize();
    ArrangeAcross(children, size.x);
    ArrangeAlong(children, size.y);
}

void VerticalLayoutGroup::ArrangeAcross(const std::vector<Node*>& children, float width) {
    const float inner = width - m_padding.Horizontal();
    const float alignment = HorizontalFraction(m_childAlignment);
    for (Node* child : children) {
        const ChildSizes sizes = SizesOf(*child, LayoutAxis::Horizontal);
        const float cap = sizes.flexible > 0.0f ? width : sizes.preferred;
        const float cell = std::max(sizes.min, std::min(inner, cap));
        const float start = m_padding.left + (inner - cell) * alignment;
        if (m_childControlWidth) {
            RectLayoutWriter::PlaceFromTopLeft(*child, LayoutAxis::Horizontal, start, cell);
        } else {
            const float own = child->RectSize().x;
            RectLayoutWriter::PlaceFromTopLeft(*child, LayoutAxis::Horizontal,
                                               start + (cell - own) * alignment, own);
        }
    }
}

void VerticalLayoutGroup::ArrangeAlong(const std::vector<Node*>& children, float height) {
    const Totals totals = ComputeTotals(LayoutAxis::Vertical);
    const float alignment = VerticalFractionFromTop(m_childAlignment);
    float position = m_padding.top;
    float flexibleShare = 0.0f;
    const float surplus = height - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible > 0.0f) {
            flexibleShare = surplus / totals.flexible;
        } else {
            position += surplus * alignment;
        }
    }
    float towardsPreferred = 1.0f;
    if (totals.preferred > totals.min) {
        towardsPreferred = MathUtil::Clamp01((height - totals.min) / (totals.preferred - totals.min));
    }
    for (Node* child : children) {
        const ChildSizes sizes = SizesOf(*child, LayoutAxis::Vertical);
        const float cell = MathUtil::LerpUnclamped(sizes.min, sizes.preferred, towardsPreferred) +
                           sizes.flexible * flexibleShare;
        if (m_childControlHeight) {
            RectLayoutWriter::PlaceFromTopLeft(*child, LayoutAxis::Vertical, position, cell);
        } else {
            const float own = child->RectSize().y;
            RectLayoutWriter::PlaceFromTopLeft(*child, LayoutAxis::Vertical,
                                               position + (cell - own) * alignment, own);
        }
        position += cell + m_spacing;
    }
}

namespace {

// [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
std::optional<RectOffset> ParsePadding(const ContentJson& json, std::string& error) {
    RectOffset padding;
    float* sides[4] = {&padding.left, &padding.right, &padding.top, &padding.bottom};
    static constexpr const char* kNames[4] = {"left", "right", "top", "bottom"};
    if (json.is_array() && json.size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<float> value = JsonValues::Number(json[i], error);
            if (!value) {
                return std::nullopt;
            }
            *sides[i] = *value;
        }
        return padding;
    }
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            const auto* name = std::find_if(std::begin(kNames), std::end(kNames),
                                            [&, k = std::string(key)](const char* n) { return k == n; });
            if (name == std::end(kNames)) {
                error = "unknown side \"" + key + "\" (left, right, top, bottom)";
                return std::nullopt;
            }
            const std::optional<float> number = JsonValues::Number(value, error);
            if (!number) {
                return std::nullopt;
            }
            *sides[name - std::begin(kNames)] = *number;
        }
        return padding;
    }
    error = "expected [left, right, top, bottom], got " + ContentError::Describe(json);
    return std::nullopt;
}

}  // namespace

void VerticalLayoutGroup::RegisterType(TypeBuilder<VerticalLayoutGroup>& type) {
    type.CustomField<RectOffset>(
            "m_padding", ParsePadding,
            [](VerticalLayoutGroup& g, const RectOffset& padding) { g.m_padding = padding; },
            [](const VerticalLayoutGroup& g) {
                return ContentJson::array({g.m_padding.left, g.m_padding.right, g.m_padding.top,
                                           g.m_padding.bottom});
            })
        .Field("m_spacing", &VerticalLayoutGroup::m_spacing)
        .Field("m_childAlignment", &VerticalLayoutGroup::m_childAlignment)
        .Field("m_childControlWidth", &VerticalLayoutGroup::m_childControlWidth)
        .Field("m_childControlHeight", &VerticalLayoutGroup::m_childControlHeight)
        .Field("m_childForceExpandWidth", &VerticalLayoutGroup::m_childForceExpandWidth)
        .Field("m_childForceExpandHeight", &VerticalLayoutGroup::m_childForceExpandHeight)
        .Method("SetSpacing", &VerticalLayoutGroup::SetSpacing);
}

KQ_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace engine
