#pragma once
// PlayState: where a tween or a sequence is in its life. The playable keeps it, and the engine
// shares it with the handles, so a handle can answer IsActive/IsComplete after the playable is
// gone.
namespace engine {

enum class PlayState {
    Waiting,     // created; not begun yet (no update so far, or still inside its delay)
    Playing,     // begun: start values taken, the update handler runs on every advance
    Completing,  // reached its end and is running its completion handler
    Completed,   // ended normally; its kill handler runs in this state
    Killed,      // stopped by a kill, or silently with its target
};

// Still able to advance, be configured and be killed.
constexpr bool IsRunning(PlayState state) {
    return state == PlayState::Waiting || state == PlayState::Playing;
}

// Ended for good: nothing of it runs any more and the engine may discard it.
constexpr bool IsOver(PlayState state) {
    return state == PlayState::Completed || state == PlayState::Killed;
}

}  // namespace engine
