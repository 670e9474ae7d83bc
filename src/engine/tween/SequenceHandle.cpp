#include "engine/tween/SequenceHandle.h"

#include <utility>

#include "engine/tween/TweenEngine.h"

namespace engine {

SequenceHandle::SequenceHandle(Ref<Object> engine, uint32_t slot,
                               std::shared_ptr<const PlayState> state)
    : TweenHandle(std::move(engine), slot, std::move(state)) {}

SequenceHandle& SequenceHandle::Insert(float atTime, Tween tween) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->Insert(atTime, std::move(tween));
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, Sequence nested) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->Insert(atTime, std::move(nested));
    }
    return *this;
}

SequenceHandle& SequenceHandle::Append(Tween tween) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->Append(std::move(tween));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->InsertCallback(atTime, std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::OnUpdate(std::function<void()> handler) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->OnUpdate(std::move(handler));
    }
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(std::function<void()> handler) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->OnComplete(std::move(handler));
    }
    return *this;
}

SequenceHandle& SequenceHandle::OnKill(std::function<void()> handler) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->OnKill(std::move(handler));
    }
    return *this;
}

SequenceHandle& SequenceHandle::SetId(std::string id) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->SetId(std::move(id));
    }
    return *this;
}

SequenceHandle& SequenceHandle::SetLink(Ref<Object> owner) {
    if (Sequence* sequence = LiveSequence()) {
        sequence->SetLink(std::move(owner));
    }
    return *this;
}

double SequenceHandle::Duration() const {
    const Sequence* sequence = LiveSequence();
    return sequence ? sequence->Duration() : 0.0;
}

Sequence* SequenceHandle::LiveSequence() const {
    return dynamic_cast<Sequence*>(Live());
}

}  // namespace engine
