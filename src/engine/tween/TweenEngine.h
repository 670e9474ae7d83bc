#pragma once
// TweenEngine: owns every live top-level tween and sequence and advances them once per frame. The
// world calls Update in the frame's tween stage; game code creates tweens and sequences through
// it (To, Play, CreateSequence) and keeps the weak handles it returns. Main thread only.
//
// What runs when (tests/engine/tween/TweenEngineTest.cpp plays this table row by row):
//
//   situation                          | setters            | OnUpdate | OnComplete | OnKill
//   -----------------------------------+--------------------+----------+------------+--------
//   an update short of the end         | current values     | once     | -          | -
//   the update that reaches the end    | end values         | once     | once       | last
//   an empty sequence, first update    | -                  | once     | once       | last
//   Kill() while running               | - (stays put)      | -        | -          | once
//   Kill(true) running or not begun    | all end values (1) | once     | once       | last
//   Kill(true) in its own OnUpdate or  | as above, once the | once (2) | once       | last
//     in a child's handler             | handler returns    |          |            |
//   Kill(any) in its own OnComplete    | -                  | -        | (running)  | last, once
//   Kill(any) once completed or killed | -                  | -        | -          | -
//   target (or link) destroyed         | -                  | -        | -          | -
//
//   (1) and every callback not yet passed runs, in time order.
//   (2) once more for the jump when the kill came from OnUpdate itself.
//
// Further rules:
// - Killing a sequence without completion also kills its unended children (their OnKill runs,
//   before the sequence's). Every tween and sequence thus gets exactly one OnKill, unless it dies
//   with its target.
// - Something created during Update (from a handler) joins from the next Update; so does anything
//   created between frames, which is why a sequence can be filled in the frame it is created.
// - A handler may kill any tween or sequence, itself included; killed ones are discarded by the
//   next Update, never while one of their handlers runs.
// - Kill(id) and KillAll see top-level tweens and sequences only; a sequence's children go with it.
// - Destroying the engine discards everything silently (no handlers); handles then read inactive.
//
// Steady state costs no allocation per frame: Update walks a slot vector that grows only when
// more tweens are alive at once than ever before, and calls the stored functions in place.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Playable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class TweenEngine : public Object {
public:
    TweenEngine();
    ~TweenEngine() override;

    // Plays `tween` on its own from the next Update.
    TweenHandle Play(Tween tween);
    // Plays a sequence built as a value, from the next Update.
    SequenceHandle Play(Sequence sequence);
    // An empty sequence to fill through the handle; it begins on the next Update.
    SequenceHandle CreateSequence() { return Play(Sequence{}); }
    // Shorthand for Play(Tween::To(...)) with the default ease and no handlers.
    template <TweenValue T>
    TweenHandle To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                   std::type_identity_t<std::function<void(const T&)>> setter, T end,
                   float duration) {
        return Play(
            Tween::To<T>(std::move(target), std::move(getter), std::move(setter), end, duration));
    }

    // Advances everything alive by `deltaSeconds` (negative or non-finite: logged, read as 0) and
    // discards what has ended. Handlers run inside. A call from inside a handler is logged and
    // ignored.
    void Update(float deltaSeconds);
    // Kills every top-level tween and sequence whose id is `id`, in creation order.
    void Kill(const std::string& id, bool complete = false);
    void KillAll(bool complete = false);
    // Top-level tweens and sequences that have not ended.
    size_t Count() const;

private:
    friend class TweenHandle;

    template <class Handle>
    Handle Adopt(std::unique_ptr<Playable> playable);
    Playable* At(uint32_t slot) const;
    void Discard(size_t slot);
    // Calls `action` on every top-level playable that is still running and was there when the
    // walk began; the slots stay put meanwhile.
    void ForEachRunning(const std::function<void(Playable&)>& action);

    // Null entries are free slots, listed in m_freeSlots. A slot is reused only while no walk is
    // under way, so whatever a handler creates lands past the end of the walk.
    std::vector<std::unique_ptr<Playable>> m_slots;
    std::vector<uint32_t> m_freeSlots;
    int m_walks = 0;
    bool m_updating = false;
};

}  // namespace engine
