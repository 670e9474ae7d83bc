#pragma once
// GamepadInput: the game controllers plugged in, through SDL's game controller API. It starts
// SDL's controller subsystem for its lifetime, opens every controller SDL reports (those present at
// start arrive as "added" events too) and closes one when it is unplugged, so a pad can come and go
// mid-game. WindowInput hands it every SDL event; what comes back is the button the player pressed.
//
// The left stick stands in for the d-pad, one step per push: a push past half way presses the
// d-pad button of its direction once, and the stick must come back near the centre before the same
// axis presses again. Holding the stick repeats nothing, so no move needs a hold or a quick hand.
//
//   event                           | result
//   --------------------------------+------------------------------------------------------
//   controller added                | opened (nothing pressed)
//   controller removed              | closed; its stick forgotten
//   button down                     | that button
//   left stick past 0.5 of its range | d-pad up / down / left / right, once per push
//   left stick back under 0.25      | the axis is free to press again
//   anything else                   | nothing
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GamepadInput {
public:
    GamepadInput();
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // False when SDL's controller subsystem could not start (no pad is ever seen then).
    bool Available() const { return m_available; }
    std::optional<SDL_GameControllerButton> Handle(const SDL_Event& event);
    size_t ConnectedCount() const { return m_pads.size(); }

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const {
            SDL_GameControllerClose(controller);
        }
    };
    struct Pad {
        SDL_JoystickID id = -1;
        std::unique_ptr<SDL_GameController, ControllerCloser> controller;
        int pushedX = 0;  // -1, 0 or 1: the direction this push of the stick already pressed
        int pushedY = 0;
    };

    Pad* Find(SDL_JoystickID id);
    void Open(int deviceIndex);
    std::optional<SDL_GameControllerButton> Stick(Pad& pad, SDL_GameControllerAxis axis,
                                                  Sint16 value);

    bool m_available;
    std::vector<Pad> m_pads;
};

}  // namespace engine
