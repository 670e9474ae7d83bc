#include "engine/anim/AnimatedProperty.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, AnimatedProperty> kNames[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"rotation", AnimatedProperty::Rotation},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"alpha", AnimatedProperty::ColorA},
    {"active", AnimatedProperty::Active},
};

void SetChannel(float& channel, float value, bool& changed) {
    if (channel != value) {
        channel = value;
        changed = true;
    }
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperties::FromName(std::string_view name) {
    for (const auto& [text, property] : kNames) {
        if (text == name) {
            return property;
        }
    }
    return std::nullopt;
}

bool AnimatedProperties::NeedsGraphic(AnimatedProperty property) {
    return property == AnimatedProperty::ColorR || property == AnimatedProperty::ColorG ||
           property == AnimatedProperty::ColorB || property == AnimatedProperty::ColorA;
}

void AnimatedProperties::Apply(AnimatedProperty property, float value, Node& node,
                               Graphic* graphic) {
    bool changed = false;
    switch (property) {
        case AnimatedProperty::LocalPositionX:
        case AnimatedProperty::LocalPositionY:
        case AnimatedProperty::LocalPositionZ: {
            Vector3 p = node.LocalPosition();
            float& axis = property == AnimatedProperty::LocalPositionX   ? p.x
                          : property == AnimatedProperty::LocalPositionY ? p.y
                                                                         : p.z;
            SetChannel(axis, value, changed);
            if (changed) {
                node.SetLocalPosition(p);
            }
            return;
        }
        case AnimatedProperty::AnchoredPositionX:
        case AnimatedProperty::AnchoredPositionY: {
            Vector2 p = node.AnchoredPosition();
            SetChannel(property == AnimatedProperty::AnchoredPositionX ? p.x : p.y, value, changed);
            if (changed) {
                node.SetAnchoredPosition(p);
            }
            return;
        }
        case AnimatedProperty::LocalScaleX:
        case AnimatedProperty::LocalScaleY:
        case AnimatedProperty::LocalScaleZ: {
            Vector3 s = node.LocalScale();
            float& axis = property == AnimatedProperty::LocalScaleX   ? s.x
                          : property == AnimatedProperty::LocalScaleY ? s.y
                                                                      : s.z;
            SetChannel(axis, value, changed);
            if (changed) {
                node.SetLocalScale(s);
            }
            return;
        }
        case AnimatedProperty::Rotation:
            if (node.LocalRotation() != value) {
                node.SetLocalRotation(value);
            }
            return;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: {
            if (!graphic) {
                return;
            }
            Color c = graphic->GetColor();
            float& channel = property == AnimatedProperty::ColorR   ? c.r
                             : property == AnimatedProperty::ColorG ? c.g
                             : property == AnimatedProperty::ColorB ? c.b
                                                                    : c.a;
            channel = value;
            graphic->SetColor(c);  // compares before it marks anything
            return;
        }
        case AnimatedProperty::Active: {
            const bool active = value >= 0.5f;
            if (node.ActiveSelf() != active) {
                node.SetActive(active);
            }
            return;
        }
    }
}

}  // namespace engine
