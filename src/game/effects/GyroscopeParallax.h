#pragma once
// GyroscopeParallax: shifts a UI rectangle a little with the device's tilt, so that background
// layers at different depths drift against each other. Sits on a menu background's layer nodes;
// nothing in code calls it (content may bind the two setters to controls).
//
// Before the first frame the rectangle's anchored position becomes the resting base. Every frame
// the running move is killed (not completed) and a new 0.1 s move (default ease, no snapping)
// heads for base + (a.x x m_MaxTranslationX, a.y x m_MaxTranslationY), a being the accelerometer
// reading in standard gravities. Replacing the move every frame makes the node follow the tilt with
// a lag of about 0.1 s. A device lying flat keeps it at its base; without a device (no service)
// the reading counts as flat, and a reading that is not a finite number is ignored for that frame
// so the node never leaves the screen on a sensor glitch.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class GyroscopeParallax : public engine::Component {
public:
    void SetMaxTranslationX(float value) { m_MaxTranslationX = value; }
    void SetMaxTranslationY(float value) { m_MaxTranslationY = value; }
    float MaxTranslationX() const { return m_MaxTranslationX; }
    float MaxTranslationY() const { return m_MaxTranslationY; }

    // The node whose rectangle moves (its own).
    engine::Node& Rect() { return GetNode(); }
    engine::Vector2 BasePos() const { return m_BasePos; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<GyroscopeParallax>& type);

private:
    engine::Vector2 m_BasePos;
    engine::SequenceHandle m_TweenSequence;
    float m_MaxTranslationX = 10.0f;
    float m_MaxTranslationY = 5.0f;
};

}  // namespace Vendra::KinQuest::Effects
