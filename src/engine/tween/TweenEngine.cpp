#include "engine/tween/TweenEngine.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

TweenEngine::TweenEngine() : Object("TweenEngine") {}

// Destroying the slots marks every handle's shared state Killed (see ~Playable).
TweenEngine::~TweenEngine() = default;

TweenHandle TweenEngine::Play(Tween tween) {
    return Adopt<TweenHandle>(std::make_unique<Tween>(std::move(tween)));
}

SequenceHandle TweenEngine::Play(Sequence sequence) {
    return Adopt<SequenceHandle>(std::make_unique<Sequence>(std::move(sequence)));
}

template <class Handle>
Handle TweenEngine::Adopt(std::unique_ptr<Playable> playable) {
    auto state = std::make_shared<PlayState>(playable->State());
    playable->ShareState(state);
    uint32_t slot = 0;
    if (m_walks == 0 && !m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[slot] = std::move(playable);
    } else {
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(std::move(playable));
    }
    return Handle(Ref<Object>(static_cast<Object*>(this)), slot, std::move(state));
}

void TweenEngine::Update(float deltaSeconds) {
    if (m_updating) {
        Log::Warning("TweenEngine: Update called from inside a tween handler; ignored");
        return;
    }
    double delta = deltaSeconds;
    if (!std::isfinite(delta) || delta < 0.0) {
        Log::Warning("TweenEngine: Update needs a finite delta >= 0; advancing by 0");
        delta = 0.0;
    }
    m_updating = true;
    ++m_walks;
    const size_t count = m_slots.size();
    for (size_t i = 0; i < count; ++i) {
        // The playable lives on the heap, so it stays put even if a handler grows m_slots.
        Playable* playable = m_slots[i].get();
        if (!playable) {
            continue;
        }
        if (IsRunning(playable->State())) {
            playable->Advance(delta);
        }
        if (IsOver(playable->State())) {
            Discard(i);
        }
    }
    --m_walks;
    m_updating = false;
}

void TweenEngine::Kill(const std::string& id, bool complete) {
    ForEachRunning([&](Playable& playable) {
        if (playable.Id() == id) {
            playable.Kill(complete);
        }
    });
}

void TweenEngine::KillAll(bool complete) {
    ForEachRunning([complete](Playable& playable) { playable.Kill(complete); });
}

size_t TweenEngine::Count() const {
    size_t count = 0;
    for (const auto& playable : m_slots) {
        if (playable && IsRunning(playable->State())) {
            ++count;
        }
    }
    return count;
}

Playable* TweenEngine::At(uint32_t slot) const {
    return slot < m_slots.size() ? m_slots[slot].get() : nullptr;
}

void TweenEngine::Discard(size_t slot) {
    // Moved out first: the playable's handlers die with it, and whatever their captures do on
    // destruction must not find the slot half-emptied.
    std::unique_ptr<Playable> ended = std::move(m_slots[slot]);
    m_freeSlots.push_back(static_cast<uint32_t>(slot));
}

void TweenEngine::ForEachRunning(const std::function<void(Playable&)>& action) {
    ++m_walks;
    const size_t count = m_slots.size();
    for (size_t i = 0; i < count; ++i) {
        Playable* playable = m_slots[i].get();
        if (playable && IsRunning(playable->State())) {
            action(*playable);
        }
    }
    --m_walks;
}

}  // namespace engine
