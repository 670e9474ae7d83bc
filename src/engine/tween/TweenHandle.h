#pragma once
// TweenHandle: the caller's weak handle to a tween or sequence that the TweenEngine plays. It does
// not own or keep alive what it points at. Every call on a handle that was never set, whose tween
// has ended, or whose engine is gone is a no-op (queries answer false), so a component may kill
// "its" tween at any time without checking first.
//
//   IsActive    created and not ended yet (waiting for its first update, in its delay, or playing)
//   IsPlaying   begun (past its delay) and not ended yet
//   IsComplete  reached its end (true from its completion handler on); false after a plain kill
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/PlayState.h"

namespace engine {

class Playable;
class TweenEngine;

class TweenHandle {
public:
    TweenHandle() = default;

    // See Playable::Kill and the table in TweenEngine.h.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;

protected:
    friend class TweenEngine;
    TweenHandle(Ref<Object> engine, uint32_t slot, std::shared_ptr<const PlayState> state);

    // The playable while it is still running, else null.
    Playable* Live() const;

private:
    // The engine, held by its Object base: Ref's type check needs a complete type, and this header
    // is included by TweenEngine.h itself.
    Ref<Object> m_engine;
    uint32_t m_slot = 0;
    std::shared_ptr<const PlayState> m_state;
};

}  // namespace engine
