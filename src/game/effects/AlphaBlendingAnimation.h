#pragma once
// AlphaBlendingAnimation: endlessly cross-fades a menu background's image through a list of
// pictures with a two-texture blend material ("_FromTex" shown at "_blend" 0, "_TargetTex" at 1).
// Runs from its first frame until it is destroyed; nothing calls it from outside.
//
// The blend swings 0 -> 1 -> 0 -> 1 ..., one cross-fade (Linear) every m_BlendDuration seconds,
// and the picture being faded in always goes into the slot that is invisible at that moment, so
// the visible picture never jumps. With pictures A, B, C the image shows A -> B -> C -> A ...
// Each cross-fade is a new tween sequence that begins on the frame after the last one ended, so a
// cycle lasts its duration plus at most a frame. The pictures are content sprites: they go into
// the material's texture slots as sprites, and the renderer draws them at the image's size.
//
//   step              inverse  slot written           blend       then
//   before frame 1    -        "_FromTex" := current  -           BlendNext(false)
//   BlendNext(false)  false    "_TargetTex" := next   0 -> 1      current := next, BlendNext(true)
//   BlendNext(true)   true     "_FromTex" := next     1 -> 0      current := next, BlendNext(false)
//
// The image gets its own copy of its material first, so several animated images never share
// parameters. Bad content is reported and survived: no pictures logs a warning and animates
// nothing; a starting index outside the list wraps into it; an image without a material gets a
// fresh blend material. A single picture cross-fades with itself (no visible change).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Image;
class SpriteAsset;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class AlphaBlendingAnimation : public engine::Component {
public:
    void BlendNext(bool inverse);

    engine::Image* Image();
    int CurrentTexture() const { return m_CurrentTexture; }
    // The material copy being driven; null before the first frame.
    engine::Material* BlendMaterial() const { return m_material.get(); }

    // For code that builds the node itself (tests, tools); content sets these fields.
    void SetSources(std::vector<engine::Ref<engine::SpriteAsset>> sources, float blendDuration,
                    int currentTexture = 0);

    void Start() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<AlphaBlendingAnimation>& type);

private:
    void PutSource(const char* slot, int index);
    void OnBlendDone(int next, bool inverse);

    std::vector<engine::Ref<engine::SpriteAsset>> m_Sources;
    float m_BlendDuration = 1.0f;
    int m_CurrentTexture = 0;
    engine::SequenceHandle m_TweenSeq;
    engine::Ref<engine::Image> m_Image;

    std::shared_ptr<engine::Material> m_material;
    float m_blend = 0.0f;
};

}  // namespace Vendra::KinQuest::Effects
