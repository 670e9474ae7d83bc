#pragma once
// BufferScene: the splash scene's one component (the splash is build index 0). Before its first
// frame it starts the analytics SDK's dependency check; on its first frame it fades its cover
// image out over 2 s and, once the fade is done, loads the main scene (build index 1)
// asynchronously, which then replaces the splash.
//
// The hand-over to the intro is seamless when content lays the splash out as the intro starts:
// under the cover the intro's backdrop, over it the one logo (m_Logo), which glides over the same
// 2 s from m_LogoStartScale (the size the splash shows it at) to scale 1, where the intro's
// emblem stands. The cover holds no logo of its own, so two logos never show at once.
//
//   waiting for its first frame -> fading (2 s) -> loading the main scene
//
// The fade and the load start exactly once, however many frames pass, so the main scene never
// shows earlier than 2 s after the splash's first frame. Without a cover image (a content error)
// the splash still waits the 2 s and loads the main scene.
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::KinQuest::Buffer {

class BufferScene : public engine::Component {
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr int kMainSceneIndex = 1;

    void Start() override;
    void Update() override;

    // Content sets the cover image; code that builds the splash itself (tests) sets it here.
    void SetFade(engine::Ref<engine::Graphic> fade) { m_Fade = std::move(fade); }
    void SetLogo(engine::Ref<engine::Node> logo, float startScale) {
        m_Logo = std::move(logo);
        m_LogoStartScale = startScale;
    }

    static void RegisterType(engine::TypeBuilder<BufferScene>& type);

protected:
    bool m_LoadingAlready = false;

private:
    void LoadMainScene();

    // The cover image faded out before the main scene loads; content. Any graphic will do.
    engine::Ref<engine::Graphic> m_Fade;
    // The logo gliding to its size in the intro, and the scale it starts at; content.
    engine::Ref<engine::Node> m_Logo;
    float m_LogoStartScale = 1.0f;
};

}  // namespace Vendra::KinQuest::Buffer
