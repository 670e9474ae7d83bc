#pragma once
// Blur: the one full-screen overlay behind pop-up windows. It blurs, brightens and tints whatever
// lies behind it by driving "_Size", "_Bright" and "_Color" of its own copy of its image's
// material. The level card window and the settings panel call Show when they open and Hide when
// they close, each with its own duration; both reach it as Blur::Instance().
//
//   call            start values (whatever shows now)        end values     node
//   before frame 1  "_Size" 0 on the copy                    -              deactivated
//   Show(t)         size 0, bright 0, colour white           full strength  activated at once
//   Hide(t)         m_BlureSize, m_Bright, m_BlurColor       neutral        deactivated at the end
//
// A new Show or Hide kills the running animation (without completing it) and restarts from its own
// fixed start values: a Hide during a fade-in jumps to full strength first, and a Show during a
// fade-out jumps to neutral and cancels that fade-out's deactivation. All three parameters are
// written on every update of the running sequence; Show(0) lands on full strength at its first
// update. The tweens use the tween engine's default ease.
//
// An overlay that content leaves inactive first runs when a Show activates it; its first-frame
// step then keeps it shown instead of switching it off again under the open window. Without a
// material on the image (or without an image) it warns and works on a fresh blur material.
// Full-strength values outside brightness 0..1 and size 0..3 are held to those ranges at the first
// frame, with a warning.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/tween/SequenceHandle.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class Blur : public Vendra::Singleton<Blur> {
public:
    void Show(float showTime);
    void Hide(float hideTime);

    // The overlay's image and rectangle (its node), looked up on first use and kept.
    engine::Image* ImageRef();
    engine::Node& RectT();

    // The material copy the overlay draws with; null before the first frame was prepared.
    engine::Material* BlurMaterial() const { return m_BlurMaterial.get(); }

    // Full-strength values, for code that builds the overlay itself (tests, tools); content sets
    // them as fields.
    void SetFullStrength(engine::Color color, float bright, float size);
    engine::Color BlurColor() const { return m_BlurColor; }
    float Bright() const { return m_Bright; }
    float BlureSize() const { return m_BlureSize; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<Blur>& type);

private:
    // Makes the material copy (once) and hands it to the image.
    void EnsureMaterial();
    // Writes the working values into the material copy.
    void WriteParameters();
    void Deactivate();
    // Starts a fresh sequence from the current working values to the given ones.
    void Animate(float seconds, float size, float bright, engine::Color color,
                 bool deactivateAtEnd);

    engine::Color m_BlurColor = engine::Color::White();
    float m_Bright = 0.4f;
    float m_BlureSize = 1.4f;
    std::shared_ptr<engine::Material> m_BlurMaterial;
    engine::SequenceHandle m_tweenSequence;
    engine::Ref<engine::Image> m_ImageRef;

    // Working values of the running animation.
    float m_size = 0.0f;
    float m_bright = 0.0f;
    engine::Color m_color = engine::Color::White();
    bool m_shownBeforeStart = false;
};

}  // namespace Vendra::KinQuest::Effects
