#pragma once
// PointerInput: the primary pointer's press and release as the menus read them once per frame,
// whatever widget the pointer is over. The scene list needs this (a press anywhere stops its snap,
// a release anywhere lets it snap), which the event system's per-widget handlers do not give.
//
// Who calls it: the app's input stage calls Press() and Release() for the left button alongside
// the event system's PointerDown and PointerUp, and Move() alongside its PointerMove (scripts and
// tests call them the same way); the scene list (CategoryScrollMenu) asks WentDownThisFrame() /
// WentUpThisFrame() in its per-frame step, the menus' parallax layers (PointerParallax) Position().
//
// Frame contract (the same as BackKey's): the first question of a frame takes in every press and
// release made since the previous frame's first question, and every question in that frame gets
// the same answers. A press and a release in one input stage (a quick tap) therefore both read
// true in the same frame. An event made before the previous frame began and not read since (no
// scene list was on screen to ask) is dropped as stale, so a tap on the main menu never reaches
// the category menu it opens. Clear() drops whatever nobody has read yet. Main thread only.
#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {
class World;
}

namespace Vendra::UI {

class PointerInput {
public:
    PointerInput() = delete;

    // `world` is the one the pointer acts in: its frame count dates the event and the question.
    static void Press(const engine::World& world);
    static void Release(const engine::World& world);
    // Where the pointer is, in device pixels (origin top-left); the input stage calls Move with
    // every pointer move the event system gets. Nothing before the first move.
    static void Move(engine::Vector2 devicePoint);
    static std::optional<engine::Vector2> Position() { return s_position; }
    static bool WentDownThisFrame(const engine::World& world);
    static bool WentUpThisFrame(const engine::World& world);
    static void Clear();

private:
    static void Latch(const engine::World& world);

    static inline std::optional<engine::Vector2> s_position;
    static inline bool s_pendingDown = false;
    static inline bool s_pendingUp = false;
    static inline bool s_downThisFrame = false;
    static inline bool s_upThisFrame = false;
    static inline uint64_t s_downFrame = 0;  // frame count when the pending press came
    static inline uint64_t s_upFrame = 0;
    static inline const engine::World* s_answeredWorld = nullptr;
    static inline uint64_t s_answeredFrame = 0;
};

}  // namespace Vendra::UI
