#pragma once
// GyroscopeParallaxTransform: the tilt parallax of GyroscopeParallax for a plain node: its local
// position moves instead of a rectangle's anchored position, and z stays at its base. Defaults
// are in world units (0.5 and 0.2 for one standard gravity). Nothing in code calls it.
//
// Every frame: kill the running move (not completed), start a 0.1 s move (default ease, no
// snapping) to (base.x + a.x x m_MaxTranslationX, base.y + a.y x m_MaxTranslationY, base.z). No
// device reads as flat; a non-finite reading is skipped for that frame.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class GyroscopeParallaxTransform : public engine::Component {
public:
    void SetMaxTranslationX(float value) { m_MaxTranslationX = value; }
    void SetMaxTranslationY(float value) { m_MaxTranslationY = value; }
    float MaxTranslationX() const { return m_MaxTranslationX; }
    float MaxTranslationY() const { return m_MaxTranslationY; }
    engine::Vector3 BasePos() const { return m_BasePos; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<GyroscopeParallaxTransform>& type);

private:
    engine::Vector3 m_BasePos;
    engine::SequenceHandle m_TweenSequence;
    float m_MaxTranslationX = 0.5f;
    float m_MaxTranslationY = 0.2f;
};

}  // namespace Vendra::KinQuest::Effects
