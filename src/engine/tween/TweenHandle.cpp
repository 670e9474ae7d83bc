#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/tween/TweenEngine.h"

namespace engine {

TweenHandle::TweenHandle(Ref<Object> engine, uint32_t slot, std::shared_ptr<const PlayState> state)
    : m_engine(std::move(engine)), m_slot(slot), m_state(std::move(state)) {}

void TweenHandle::Kill(bool complete) {
    if (Playable* playable = Live()) {
        playable->Kill(complete);
    }
}

bool TweenHandle::IsActive() const {
    return m_state && IsRunning(*m_state);
}

bool TweenHandle::IsPlaying() const {
    return m_state && *m_state == PlayState::Playing;
}

bool TweenHandle::IsComplete() const {
    return m_state && (*m_state == PlayState::Completing || *m_state == PlayState::Completed);
}

Playable* TweenHandle::Live() const {
    // While the shared state reads running, the engine has not discarded the playable, so the
    // slot still holds it (slots are reused only after a discard).
    if (!IsActive()) {
        return nullptr;
    }
    auto* engine = static_cast<TweenEngine*>(m_engine.Get());
    return engine ? engine->At(m_slot) : nullptr;
}

}  // namespace engine
