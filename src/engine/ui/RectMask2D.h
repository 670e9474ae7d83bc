#pragma once
// RectMask2D: clips everything drawn at and below its node to its rectangle (the axis-aligned
// device-pixel box around it, so a rotated mask clips to its bounds), and keeps the pointer from
// hitting anything of the subtree outside it. Masks nest: the clip is the overlap of all of them.
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectMask2D : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<RectMask2D>& type);
};

}  // namespace engine
