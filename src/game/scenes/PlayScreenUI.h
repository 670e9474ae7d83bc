#pragma once
// PlayScreenUI: the overlay over a playing level: the next control, the back control (which shows
// a home icon where it leaves the level) and the settings control, inside a frame picture chosen
// by the screen's shape. The level controller instantiates it from its play-screen template and
// binds the three buttons; this component picks the frame and keeps the back control in step
// with the phase every frame.
//
// Rules, with p the level's current phase (nothing happens while there is none):
//   frame         m_16x9frame when |AspectRatio - 16/9| < 0.1 (about 1.678 to 1.878, either
//                 orientation), m_blankFrame otherwise; chosen once, before the first frame
//   back control  active when p is the intro or p's current view is not its first: hidden on the
//                 first view of an answer phase (there is no way back into the intro)
//   icons         on the intro's first view the home icon (back leaves the level), everywhere
//                 else the back arrow
//
// Who calls it: the level controller (instantiates it, binds NextButton, BackButton,
// SettingsButton); the world (Start, Update).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class SpriteAsset;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI::Scenes {

class LevelController;

class PlayScreenUI : public engine::Component {
public:
    static constexpr float kWideRatio = 16.0f / 9.0f;
    static constexpr float kWideTolerance = 0.1f;

    engine::Ref<engine::Button> NextButton;      // content; bound to LevelController::Next
    engine::Ref<engine::Button> BackButton;      // content; bound to BackToPrevious
    engine::Ref<engine::Button> SettingsButton;  // content; bound to ShowSettings
    engine::Ref<engine::Image> BackImage;        // content: the back arrow icon
    engine::Ref<engine::Image> HomeImage;        // content: the home icon

    // The long side of the device screen over its short side (at least 1, either orientation).
    float AspectRatio() const;
    // The same for a screen `width` x `height` pixels; 1 for a screen without area.
    static float AspectRatioOf(float width, float height);
    // Whether a screen of `aspectRatio` takes the 16:9 frame.
    static bool UsesWideFrame(float aspectRatio);

    // The level this play screen belongs to (found before the first frame).
    LevelController* Controller() const { return m_levelController.Get(); }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<PlayScreenUI>& type);

private:
    engine::Ref<engine::SpriteAsset> m_16x9frame;            // content
    engine::Ref<engine::SpriteAsset> m_blankFrame;           // content
    engine::Ref<engine::Image> m_frameRef;                   // content
    std::vector<engine::Ref<engine::Image>> m_RegularIcons;  // content
    engine::Ref<LevelController> m_levelController;
};

}  // namespace Vendra::UI::Scenes
