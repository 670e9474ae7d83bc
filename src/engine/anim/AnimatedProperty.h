#pragma once
// AnimatedProperty: the node properties an animation clip can drive, as clip files name them:
//
//   "localPosition.x" .y .z     the node's local position
//   "anchoredPosition.x" .y     the node's anchored position
//   "localScale.x" .y .z        the node's local scale
//   "rotation"                  rotation about z, degrees
//   "color.r" .g .b .a          the colour channels of the first Graphic on the node
//   "alpha"                     the same as "color.a"
//   "active"                    the node's active flag: on when the curve is 0.5 or more
//
// Apply writes a value only when it differs from what the target holds, so a clip resting on its
// last key does not make the frame dirty.
#include <optional>
#include <string_view>

namespace engine {

class Graphic;
class Node;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    AnchoredPositionX,
    AnchoredPositionY,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,
};

class AnimatedProperties {
public:
    static std::optional<AnimatedProperty> FromName(std::string_view name);
    static bool NeedsGraphic(AnimatedProperty property);
    // `graphic` may be null for the properties that do not need one.
    static void Apply(AnimatedProperty property, float value, Node& node, Graphic* graphic);
};

}  // namespace engine
