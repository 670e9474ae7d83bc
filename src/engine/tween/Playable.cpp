#include "engine/tween/Playable.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

Playable::~Playable() {
    if (m_sharedState && IsRunning(*m_sharedState)) {
        *m_sharedState = PlayState::Killed;
    }
}

void Playable::AdvanceTo(double localTime) {
    if (!IsRunning(m_state) || m_advancing || !EnsureTargetAlive()) {
        return;
    }
    m_elapsed = std::max(m_elapsed, localTime);
    if (m_state == PlayState::Waiting && m_elapsed < m_delay) {
        return;
    }
    Play(m_elapsed - m_delay);
}

void Playable::Kill(bool complete) {
    if (!IsRunning(m_state) || !EnsureTargetAlive()) {
        return;
    }
    if (complete) {
        if (m_advancing) {
            m_jumpRequested = true;
            return;
        }
        m_elapsed = std::max(m_elapsed, TotalLength());
        Play(Duration());
        return;
    }
    SetState(PlayState::Killed);
    KillChildren();
    if (m_onKill) {
        m_onKill();
    }
}

void Playable::ShareState(std::shared_ptr<PlayState> shared) {
    m_sharedState = std::move(shared);
    if (m_sharedState) {
        *m_sharedState = m_state;
    }
}

bool Playable::CanConfigure(std::string_view what) const {
    if (m_state == PlayState::Waiting) {
        return true;
    }
    Log::Warning(std::string("Tween: ") + std::string(what) +
                 " ignored, the tween or sequence has already begun");
    return false;
}

// One advance: step, update handler, and completion when the end is reached. A jump requested by
// a handler during the step or the update handler is carried out here, after that handler.
void Playable::Play(double playTime) {
    m_advancing = true;
    if (m_state == PlayState::Waiting) {
        SetState(PlayState::Playing);
        if (EnsureTargetAlive()) {
            Begin();
        }
    }
    const double duration = Duration();
    // Once the end is reached, a further jump request (a child's handler running during the jump)
    // has nothing left to do.
    bool reachedEnd = playTime >= duration;
    StepTo(std::min(playTime, duration));
    if (!reachedEnd && TakeJumpRequest()) {
        StepTo(duration);
        reachedEnd = true;
    }
    RunUpdateHandler();
    if (!reachedEnd && TakeJumpRequest()) {
        StepTo(duration);
        RunUpdateHandler();
        reachedEnd = true;
    }
    m_advancing = false;
    m_jumpRequested = false;
    if (reachedEnd && IsRunning(m_state) && EnsureTargetAlive()) {
        Complete();
    }
}

void Playable::StepTo(double playTime) {
    if (IsRunning(m_state) && EnsureTargetAlive()) {
        Step(playTime);
    }
}

void Playable::RunUpdateHandler() {
    if (m_onUpdate && IsRunning(m_state) && EnsureTargetAlive()) {
        m_onUpdate();
    }
}

bool Playable::TakeJumpRequest() {
    const bool jump = m_jumpRequested && IsRunning(m_state);
    m_jumpRequested = false;
    return jump;
}

void Playable::Complete() {
    SetState(PlayState::Completing);
    if (m_onComplete) {
        m_onComplete();
    }
    SetState(PlayState::Completed);
    if (m_onKill) {
        m_onKill();
    }
}

bool Playable::EnsureTargetAlive() {
    if (!TargetGone()) {
        return true;
    }
    SetState(PlayState::Killed);
    return false;
}

void Playable::SetState(PlayState state) {
    m_state = state;
    if (m_sharedState) {
        *m_sharedState = state;
    }
}

}  // namespace engine
