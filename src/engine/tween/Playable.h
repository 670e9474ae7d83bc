#pragma once
// Playable: what a Tween and a Sequence share — the clock, the delay, the id, the three handlers
// and the rules for advancing, completing and killing. The TweenEngine drives the top-level
// playables and a Sequence drives its children; game code builds a Tween or a Sequence and keeps
// a handle, and never drives a Playable itself. The rules it enforces are the table in
// TweenEngine.h.
//
// Re-entrancy contract: handlers run inside AdvanceTo and Kill and may kill this playable (or, for
// a sequence child, its parent). A kill without completion takes effect at once; a kill with
// completion asked for while this playable is advancing is finished by that advance, after the
// handler returns, so the update and completion handlers still run once each. Nothing here ever
// destroys a playable; its owner does that once it is over.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/tween/PlayState.h"

namespace engine {

class Playable {
public:
    virtual ~Playable();
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;

    PlayState State() const { return m_state; }
    const std::string& Id() const { return m_id; }
    float Delay() const { return m_delay; }
    // Seconds of the animated part, after the delay.
    virtual double Duration() const = 0;
    // Seconds from the first advance to the end: delay plus duration.
    double TotalLength() const { return m_delay + Duration(); }

    // Moves the clock on by `seconds` (the engine's per-frame call).
    void Advance(double seconds) { AdvanceTo(m_elapsed + seconds); }
    // Moves the clock to `localTime` seconds since this playable's first advance (a sequence's
    // call, which knows where each child sits on its timeline). The clock never runs backwards.
    void AdvanceTo(double localTime);
    // Without completion: stops where it is; only the kill handler runs. With completion: jumps
    // to the end (start values taken if it had not begun, every end value written), runs the
    // update and completion handlers once, then the kill handler. Ignored once it has reached its
    // end or been killed.
    void Kill(bool complete);

    // Engine only: from now on every state change is also written to `shared`, the block the
    // handles read. The playable marks it Killed if it is destroyed while still running.
    void ShareState(std::shared_ptr<PlayState> shared);

protected:
    Playable() = default;
    Playable(Playable&&) = default;
    Playable& operator=(Playable&&) = default;

    // The object the playable is linked to has been destroyed: it dies silently.
    virtual bool TargetGone() const = 0;
    // Takes the start values; called once, at the first advance past the delay.
    virtual void Begin() = 0;
    // Shows the state at `playTime` seconds after the delay, 0 <= playTime <= Duration().
    virtual void Step(double playTime) = 0;
    // Kills (without completion) whatever children have not ended; called by Kill(false).
    virtual void KillChildren() {}

    // True while handlers and timings may still be set (before the playable begins); logs a
    // warning naming `what` otherwise, so misuse is visible but harmless.
    bool CanConfigure(std::string_view what) const;
    // For a sequence's child loop: stop stepping children once this becomes true.
    bool HasStopped() const { return !IsRunning(m_state); }

    std::string m_id;
    float m_delay = 0.0f;
    std::function<void()> m_onUpdate;
    std::function<void()> m_onComplete;
    std::function<void()> m_onKill;

private:
    void Play(double playTime);
    void StepTo(double playTime);
    void RunUpdateHandler();
    bool TakeJumpRequest();
    void Complete();
    // True while the target lives; otherwise dies silently and returns false.
    bool EnsureTargetAlive();
    void SetState(PlayState state);

    PlayState m_state = PlayState::Waiting;
    double m_elapsed = 0.0;
    bool m_advancing = false;
    bool m_jumpRequested = false;
    std::shared_ptr<PlayState> m_sharedState;
};

}  // namespace engine
