#pragma once
// Sequence: a timeline of tweens, callbacks and nested sequences, each placed at a time. Game code
// fills one through TweenEngine::CreateSequence's handle, or builds one as a value and hands it to
// TweenEngine::Play or to a parent's Insert (a nested sequence is built as a named value and moved
// in). Children can be added only before the sequence begins; later additions are logged and
// dropped.
//
// Timeline contract:
// - Its duration is the latest end over its children (0 when empty: an empty sequence completes on
//   its first update).
// - Each advance moves the sequence's clock by the frame's delta and moves every child that has
//   been reached to (clock - its insertion time). Leftover time thus passes on: one 0.35 s update
//   of three appended 0.1 s tweens plays all three to their ends, and a zero-length tween lands on
//   the frame that reaches it.
// - Children are stepped in the order they begin (insertion time plus a tween's delay; the order
//   of insertion for equal times), so an appended tween starts after the one before it has landed
//   in the same frame, and callbacks run in time order.
// - A child tween takes its start value when it begins inside the sequence, so a tween appended
//   after another tween of the same value starts where that one ended.
// - A child whose target is destroyed dies alone; the sequence goes on and still completes.
// - Ids of children are not seen by TweenEngine::Kill; only the top-level sequence's id is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Playable.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Playable {
public:
    Sequence() = default;
    Sequence(Sequence&&) = default;
    Sequence& operator=(Sequence&&) = default;

    // Places `tween` so that it begins `atTime` seconds into the sequence (after its own delay).
    Sequence& Insert(float atTime, Tween tween);
    Sequence& Insert(float atTime, Sequence sequence);
    // Places `tween` at the current end of the sequence.
    Sequence& Append(Tween tween);
    // Runs `callback` once, on the advance that reaches `atTime` (or on a jump past it).
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& AppendCallback(std::function<void()> callback);

    // Runs after every advance, including the one that completes it.
    Sequence& OnUpdate(std::function<void()> handler);
    Sequence& OnComplete(std::function<void()> handler);
    // Runs once when the sequence ends either way (after OnComplete at the normal end).
    Sequence& OnKill(std::function<void()> handler);
    Sequence& SetId(std::string id);
    // Optional: links the sequence to an object (usually the component that owns it). Once that
    // object is destroyed, the sequence dies silently, like a tween with its target.
    Sequence& SetLink(Ref<Object> owner);

    double Duration() const override { return m_duration; }

protected:
    bool TargetGone() const override { return m_linked && m_link.IsNull(); }
    void Begin() override {}
    void Step(double playTime) override;
    void KillChildren() override;

private:
    // A tween or nested sequence (playable set), or a callback (playable null).
    struct Child {
        double start = 0.0;  // insertion time: the child's clock reads 0 here
        double begin = 0.0;  // start plus the child's delay: the child's order on the timeline
        std::unique_ptr<Playable> playable;
        std::function<void()> callback;
        bool callbackDone = false;
    };

    // `atTime` as given, or 0 with a warning when it is negative or not finite.
    static double ValidStart(float atTime, const char* what);
    void AddChild(double start, Child child, const char* what);

    std::vector<Child> m_children;
    double m_duration = 0.0;
    Ref<Object> m_link;
    bool m_linked = false;
};

}  // namespace engine
