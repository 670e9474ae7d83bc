#pragma once
// SequenceHandle: a TweenHandle to a sequence the engine plays, with the sequence's building calls
// passed through, so a caller can create a sequence and fill it in the same frame:
//
//   m_fadeSequence = engine.CreateSequence();
//   for (auto& graphic : graphics) m_fadeSequence.Insert(0.0f, FadeOf(graphic));
//   m_fadeSequence.OnComplete(onComplete);
//
// The sequence begins on the engine's next Update; building calls after that are logged and
// dropped (see Sequence). On a handle whose sequence has ended, or that was never set, every call
// does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/PlayState.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    SequenceHandle& Insert(float atTime, Tween tween);
    SequenceHandle& Insert(float atTime, Sequence sequence);
    SequenceHandle& Append(Tween tween);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& OnUpdate(std::function<void()> handler);
    SequenceHandle& OnComplete(std::function<void()> handler);
    SequenceHandle& OnKill(std::function<void()> handler);
    SequenceHandle& SetId(std::string id);
    SequenceHandle& SetLink(Ref<Object> owner);
    // Seconds of the sequence as filled so far; 0 once it has ended.
    double Duration() const;

private:
    friend class TweenEngine;
    SequenceHandle(Ref<Object> engine, uint32_t slot, std::shared_ptr<const PlayState> state);
    Sequence* LiveSequence() const;
};

}  // namespace engine
