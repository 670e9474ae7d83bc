#pragma once
// PointerParallax: shifts a menu layer a little towards where the pointer is, so that layers at
// different depths drift against each other as the player moves the mouse (the desktop's answer
// to the tilt parallax). Sits on the main and category menus' background and title nodes; nothing
// in code calls it.
//
// Before the first frame the rectangle's anchored position becomes the resting base. Every frame
// the pointer's place on the screen, from -1 (left, bottom) to 1 (right, top) about the middle,
// gives the target base + (p.x x m_MaxTranslationX, p.y x m_MaxTranslationY); the layer closes
// a share of the way each frame (about 0.1 s to get most of the way), so it follows with a soft
// lag and comes to rest. A negative maximum moves the layer against the pointer (a far layer).
// Before the pointer has moved the layer rests at its base. With the player's reduced motion
// ("ReducedMotion" "true" in the preferences, read whenever the layer is enabled, as the menus
// are each time they show) the layer stays at its base.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class PointerParallax : public engine::Component {
public:
    static constexpr float kFollowRate = 12.0f;  // share of the distance closed per second

    void SetMaxTranslation(engine::Vector2 max) {
        m_MaxTranslationX = max.x;
        m_MaxTranslationY = max.y;
    }
    engine::Vector2 BasePos() const { return m_BasePos; }
    bool ReducedMotion() const { return m_reducedMotion; }

    // Where the layer heads for the pointer at `devicePoint` on a screen of `screen` pixels.
    engine::Vector2 TargetFor(engine::Vector2 devicePoint, engine::Vector2 screen) const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<PointerParallax>& type);

private:
    engine::Vector2 m_BasePos;
    bool m_started = false;
    bool m_reducedMotion = false;
    float m_MaxTranslationX = 24.0f;
    float m_MaxTranslationY = 14.0f;
};

}  // namespace Vendra::KinQuest::Effects
