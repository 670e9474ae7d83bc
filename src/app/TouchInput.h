#pragma once
// TouchInput: the fingers on a touch screen, in device pixels. WindowInput hands it SDL's finger
// events; the scripted-play host's `touch` and `touch-drag` verbs hand it the same calls.
//
// The first finger down is the pointer: it presses, drags (a scroll list follows it) and lifts as
// the mouse's left button would, so a tap presses what is under it. A second finger while the
// first is down starts a pinch instead: the first finger's press is cancelled (no click), and on
// the open card window spreading the two fingers apart zooms its picture in, bringing them
// together zooms it out, once per pinch. Further fingers are ignored.
//
//   fingers down | finger down             | finger moves           | finger up
//   -------------+-------------------------+------------------------+-------------------------
//   none         | pointer press           | -                      | -
//   one          | pinch starts (cancels)  | pointer move (drag)    | pointer release (click)
//   two (pinch)  | ignored                 | zoom once past 1.3x/0.77x | pinch ends; no pointer
#include <SDL.h>

#include <optional>

#include "engine/math/Vector2.h"

namespace app {
class ActionPerformer;
}  // namespace app

namespace app {

class TouchInput {
public:
    explicit TouchInput(ActionPerformer& pointer) : m_pointer(pointer) {}

    void FingerDown(SDL_FingerID finger, engine::Vector2 devicePoint);
    void FingerMove(SDL_FingerID finger, engine::Vector2 devicePoint);
    void FingerUp(SDL_FingerID finger, engine::Vector2 devicePoint);

    bool Pinching() const { return m_second.has_value(); }

private:
    struct Finger {
        SDL_FingerID id;
        engine::Vector2 at;
    };

    void Pinch();

    ActionPerformer& m_pointer;
    std::optional<Finger> m_first;
    std::optional<Finger> m_second;
    float m_pinchStartDistance = 0.0f;
    bool m_pinchDone = false;
};

}  // namespace app
