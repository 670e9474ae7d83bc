#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenRecorder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Three 0.1 s tweens of x appended one after another, each recording its completion.
Sequence ThreeShortTweens(TweenRecorder& rec) {
    Sequence sequence;
    sequence.Append(rec.TweenOf(rec.x, "a", 1.0f, 0.1f).OnComplete(rec.Note("a done")))
        .Append(rec.TweenOf(rec.x, "b", 2.0f, 0.1f).OnComplete(rec.Note("b done")))
        .Append(rec.TweenOf(rec.x, "c", 3.0f, 0.1f).OnComplete(rec.Note("c done")))
        .OnComplete(rec.Note("complete"));
    return sequence;
}

TEST(SequenceTest, OneLongUpdatePlaysEveryShortTweenToItsEndInOrder) {
    TweenRecorder rec;
    Sequence sequence = ThreeShortTweens(rec);
    sequence.Advance(0.35);
    EXPECT_EQ(rec.events, (Events{"a=1", "a done", "b=2", "b done", "c=3", "c done", "complete"}));
    EXPECT_EQ(sequence.State(), PlayState::Completed);
}

TEST(SequenceTest, CompletesOnTheFrameThatReachesItsEnd) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        size_t completingFrame;  // 1-based
    };
    const Case cases[] = {
        {"one long frame", {0.35f}, 1},
        {"frames as long as the tweens", {0.1f, 0.1f, 0.1f, 0.1f}, 3},
        {"sixty frames a second", std::vector<float>(20, 1.0f / 60.0f), 18},
        {"an empty frame first", {0.0f, 0.2f, 0.2f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenRecorder rec;
        Sequence sequence = ThreeShortTweens(rec);
        size_t completedOn = 0;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            sequence.Advance(c.frames[i]);
            if (completedOn == 0 && sequence.State() == PlayState::Completed) {
                completedOn = i + 1;
            }
        }
        EXPECT_EQ(completedOn, c.completingFrame);
        EXPECT_EQ(rec.x, 3.0f);
        EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "complete"), 1);
    }
}

TEST(SequenceTest, ChildTakesItsStartValueWhenItBeginsInsideTheSequence) {
    TweenRecorder rec;
    Sequence sequence;
    sequence.Append(rec.TweenOf(rec.x, "x", 10.0f, 0.5f))
        .Append(rec.TweenOf(rec.x, "x", 20.0f, 0.5f));
    sequence.Advance(0.75);
    // The second tween starts from 10, where the first left x, not from 0, x's value when built.
    EXPECT_EQ(rec.events, (Events{"x=10", "x=15"}));
}

TEST(SequenceTest, ChildrenRunInTheOrderTheyBeginWhateverTheOrderOfInsertion) {
    TweenRecorder rec;
    Sequence sequence;
    sequence.InsertCallback(0.5f, rec.Note("c"))
        .InsertCallback(0.25f, rec.Note("a"))
        .Insert(0.25f, rec.TweenOf(rec.y, "delayed", 1.0f, 0.0f).SetDelay(0.25f))
        .InsertCallback(0.5f, rec.Note("d"))
        .InsertCallback(0.375f, rec.Note("b"));
    sequence.Advance(0.3125);
    EXPECT_EQ(rec.events, Events{"a"});
    sequence.Advance(0.1875);  // 0.5: the tween inserted at 0.25 with a delay of 0.25 begins now
    EXPECT_EQ(rec.events, (Events{"a", "b", "c", "delayed=1", "d"}));
}

TEST(SequenceTest, DurationIsTheLatestEndAndAppendGoesThere) {
    TweenRecorder rec;
    Sequence sequence;
    sequence.Insert(1.0f, rec.TweenOf(rec.x, "x", 1.0f, 0.5f))
        .Insert(0.0f, rec.TweenOf(rec.y, "y", 1.0f, 2.0f));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
    sequence.AppendCallback(rec.Note("appended"));
    sequence.Advance(1.5);
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "appended"), 0);
    sequence.Advance(0.5);
    EXPECT_EQ(rec.events.back(), "appended");
}

TEST(SequenceTest, NestedSequencePlaysOnItsParentsClock) {
    TweenRecorder rec;
    Sequence inner;
    inner.Append(rec.TweenOf(rec.y, "y", 1.0f, 0.25f))
        .OnComplete(rec.Note("inner complete"))
        .OnKill(rec.Note("inner kill"));
    Sequence outer;
    outer.Insert(0.0f, rec.TweenOf(rec.x, "x", 1.0f, 0.5f))
        .Insert(0.5f, std::move(inner))
        .OnComplete(rec.Note("outer complete"));
    EXPECT_DOUBLE_EQ(outer.Duration(), 0.75);
    outer.Advance(0.625);
    EXPECT_EQ(rec.events, (Events{"x=1", "y=0.5"}));
    rec.events.clear();
    outer.Advance(0.125);
    EXPECT_EQ(rec.events, (Events{"y=1", "inner complete", "inner kill", "outer complete"}));
}

TEST(SequenceTest, ChildWhoseTargetDiesStopsAloneAndTheSequenceStillCompletes) {
    TweenRecorder doomed;
    TweenRecorder rec;
    Sequence sequence;
    sequence
        .Insert(0.0f, doomed.TweenOf(doomed.x, "doomed", 1.0f, 1.0f)
                          .OnComplete(doomed.Note("doomed complete"))
                          .OnKill(doomed.Note("doomed kill")))
        .Insert(0.0f, rec.TweenOf(rec.x, "x", 1.0f, 1.0f))
        .OnComplete(rec.Note("complete"));
    sequence.Advance(0.5);
    doomed.DestroyTarget();
    sequence.Advance(0.5);
    EXPECT_EQ(doomed.events, Events{"doomed=0.5"});
    EXPECT_EQ(rec.events, (Events{"x=0.5", "x=1", "complete"}));
}

TEST(SequenceTest, LinkedSequenceDiesSilentlyWithItsOwner) {
    TweenRecorder rec;
    auto owner = std::make_unique<Object>("owner");
    Sequence sequence;
    sequence.Insert(0.0f, rec.TweenOf(rec.x, "x", 1.0f, 1.0f).OnKill(rec.Note("tween kill")))
        .InsertCallback(0.8f, rec.Note("callback"))
        .OnUpdate(rec.Note("update"))
        .OnKill(rec.Note("kill"))
        .SetLink(owner.get());
    sequence.Advance(0.5);
    owner.reset();
    sequence.Advance(0.5);
    sequence.Kill(true);
    EXPECT_EQ(rec.events, (Events{"x=0.5", "update"}));
    EXPECT_EQ(sequence.State(), PlayState::Killed);
}

TEST(SequenceTest, ChangesAfterItBeganAreLoggedAndDropped) {
    TweenRecorder rec;
    Sequence sequence;
    sequence.Append(rec.TweenOf(rec.x, "x", 1.0f, 1.0f));
    sequence.Advance(0.1);
    ScopedLogCapture log;
    sequence.Append(rec.TweenOf(rec.y, "y", 1.0f, 1.0f)).OnComplete(rec.Note("complete"));
    EXPECT_TRUE(log.Contains("already begun"));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 1.0);
    rec.events.clear();
    sequence.Advance(1.0);
    EXPECT_EQ(rec.events, Events{"x=1"});
}

TEST(SequenceTest, BadInsertionTimeIsLoggedAndReadAsZero) {
    ScopedLogCapture log;
    TweenRecorder rec;
    Sequence sequence;
    sequence.InsertCallback(-1.0f, rec.Note("early"));
    sequence.Advance(0.0);
    EXPECT_TRUE(log.Contains("InsertCallback"));
    EXPECT_EQ(rec.events, Events{"early"});
}

}  // namespace
}  // namespace engine
