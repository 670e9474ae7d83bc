#pragma once
// BackKey: the device back key as the game reads it. The app calls Press() when the player presses
// Esc in the window or a script says `key back`; MyInput asks WasPressedThisFrame() in its
// per-frame step.
//
// Frame contract: the first WasPressedThisFrame() of a frame takes in every press made since the
// previous frame's first question, and every question in the same frame gets the same answer. So a
// press made in the frame's input stage, between two frames, or late in the previous frame (after
// MyInput's step) counts once, in exactly one frame, however many presses came together.
//
// Clear() drops a press nobody has read yet; MyInput calls it when it is created, so a press made
// before the main scene was there does not act on it later. Main thread only.
#include <cstdint>

namespace engine {
class World;
}

namespace Vendra {

class BackKey {
public:
    BackKey() = delete;

    static void Press();
    // `world` is the asker's: its frame count says which frame is asking.
    static bool WasPressedThisFrame(const engine::World& world);
    static void Clear();

private:
    static inline bool s_pending = false;
    static inline bool s_pressedThisFrame = false;
    static inline const engine::World* s_answeredWorld = nullptr;
    static inline uint64_t s_answeredFrame = 0;
};

}  // namespace Vendra
