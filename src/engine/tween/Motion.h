#pragma once
// Motion: the player's "reduced motion" comfort switch, read by everything that moves for show
// (view transitions, slides, pulses, parallax, shakes). With it on, a view change cuts or
// cross-fades and finishes within two frames, and a still screen does not move at all; what moves
// to say something (the reveal of a text) is not motion in this sense and goes on.
//
// Process-wide (the player's, not a scene's), main thread; off by default. The game's
// accessibility options set it.
namespace engine {

class Motion {
public:
    static bool Reduced();
    static void SetReduced(bool reduced);
    // `seconds`, or 0 when motion is reduced: for a tween that only decorates a change.
    static float Duration(float seconds) { return Reduced() ? 0.0f : seconds; }
};

}  // namespace engine
