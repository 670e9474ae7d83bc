#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TweenRecorder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// A fresh engine and recorder, with the sequence most cases play: x from 0 to 1 over 1 s
// (linear), a callback at 0.75 s, and the sequence's three handlers recorded.
struct Bench {
    TweenEngine engine;
    TweenRecorder rec;

    SequenceHandle Standard() {
        SequenceHandle sequence = engine.CreateSequence();
        sequence.Insert(0.0f, rec.TweenOf(rec.x, "x", 1.0f, 1.0f))
            .InsertCallback(0.75f, rec.Note("callback"));
        return Recorded(sequence);
    }
    SequenceHandle Recorded(SequenceHandle sequence) {
        return sequence.OnUpdate(rec.Note("update"))
            .OnComplete(rec.Note("complete"))
            .OnKill(rec.Note("kill"));
    }
};

// The table in TweenEngine.h, row by row: each row drives a sequence through the engine and its
// handle and lists every setter call and handler in the order they ran.
TEST(TweenEngineTest, WhatRunsWhen) {
    struct Row {
        const char* name;
        std::function<void(Bench&)> play;
        Events expected;
    };
    const Row rows[] = {
        {"runs to its end",
         [](Bench& b) {
             b.Standard();
             b.engine.Update(0.5f);
             b.engine.Update(0.5f);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "update", "x=1", "callback", "update", "complete", "kill"}},
        {"an empty sequence completes on its first update",
         [](Bench& b) {
             b.Recorded(b.engine.CreateSequence());
             b.engine.Update(0.1f);
             b.engine.Update(0.1f);
         },
         {"update", "complete", "kill"}},
        {"kill stops it where it is",
         [](Bench& b) {
             SequenceHandle seq = b.Standard();
             b.engine.Update(0.5f);
             seq.Kill();
             b.engine.Update(0.5f);
         },
         {"x=0.5", "update", "kill"}},
        {"kill with completion jumps to the end",
         [](Bench& b) {
             SequenceHandle seq = b.Standard();
             b.engine.Update(0.5f);
             seq.Kill(true);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "update", "x=1", "callback", "update", "complete", "kill"}},
        {"kill with completion before the first update",
         [](Bench& b) { b.Standard().Kill(true); },
         {"x=1", "callback", "update", "complete", "kill"}},
        {"kill with completion once completed does nothing",
         [](Bench& b) {
             SequenceHandle seq = b.Standard();
             b.engine.Update(2.0f);
             b.rec.events.push_back("--");
             seq.Kill(true);
             seq.Kill();
         },
         {"x=1", "callback", "update", "complete", "kill", "--"}},
        {"kill with completion once killed does nothing",
         [](Bench& b) {
             SequenceHandle seq = b.Standard();
             b.engine.Update(0.5f);
             seq.Kill();
             seq.Kill(true);
             b.engine.Update(1.0f);
         },
         {"x=0.5", "update", "kill"}},
        {"kill inside its own completion handler does nothing more",
         [](Bench& b) {
             SequenceHandle seq = b.engine.CreateSequence();
             seq.Insert(0.0f, b.rec.TweenOf(b.rec.x, "x", 1.0f, 0.5f))
                 .OnUpdate(b.rec.Note("update"))
                 .OnComplete([&] {
                     b.rec.events.push_back("complete");
                     seq.Kill(true);
                     seq.Kill();
                 })
                 .OnKill(b.rec.Note("kill"));
             b.engine.Update(1.0f);
             b.engine.Update(1.0f);
         },
         {"x=1", "update", "complete", "kill"}},
        {"kill with completion inside its own update handler",
         [](Bench& b) {
             SequenceHandle seq = b.engine.CreateSequence();
             seq.Insert(0.0f, b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f))
                 .OnUpdate([&] {
                     b.rec.events.push_back("update");
                     seq.Kill(true);
                 })
                 .OnComplete(b.rec.Note("complete"))
                 .OnKill(b.rec.Note("kill"));
             b.engine.Update(0.5f);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "update", "x=1", "update", "complete", "kill"}},
        {"kill inside a child callback stops before the next child",
         [](Bench& b) {
             SequenceHandle seq = b.engine.CreateSequence();
             seq.Insert(0.0f, b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f))
                 .InsertCallback(0.25f,
                                 [&] {
                                     b.rec.events.push_back("callback");
                                     seq.Kill();
                                 })
                 .InsertCallback(0.25f, b.rec.Note("second callback"));
             b.Recorded(seq);
             b.engine.Update(0.5f);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "callback", "kill"}},
        {"kill with completion inside a child callback jumps once the callback returns",
         [](Bench& b) {
             SequenceHandle seq = b.engine.CreateSequence();
             seq.Insert(0.0f, b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f))
                 .InsertCallback(0.25f,
                                 [&] {
                                     b.rec.events.push_back("callback");
                                     seq.Kill(true);
                                 })
                 .InsertCallback(0.75f, b.rec.Note("later callback"));
             b.Recorded(seq);
             b.engine.Update(0.5f);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "callback", "x=1", "later callback", "update", "complete", "kill"}},
        {"kill with completion inside a child tween's update handler",
         [](Bench& b) {
             SequenceHandle seq = b.engine.CreateSequence();
             seq.Insert(0.0f, b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).OnUpdate([&] {
                    b.rec.events.push_back("child update");
                    seq.Kill(true);
                }))
                 .InsertCallback(0.75f, b.rec.Note("callback"));
             b.Recorded(seq);
             b.engine.Update(0.5f);
         },
         {"x=0.5", "child update", "x=1", "child update", "callback", "update", "complete",
          "kill"}},
        {"a nested sequence jumps to its end with its parent",
         [](Bench& b) {
             Sequence inner;
             inner.Append(b.rec.TweenOf(b.rec.y, "y", 1.0f, 1.0f))
                 .OnComplete(b.rec.Note("inner complete"))
                 .OnKill(b.rec.Note("inner kill"));
             SequenceHandle seq = b.Standard();
             seq.Insert(0.5f, std::move(inner));
             b.engine.Update(0.25f);
             seq.Kill(true);
         },
         {"x=0.25", "update", "x=1", "y=1", "inner complete", "inner kill", "callback", "update",
          "complete", "kill"}},
        {"kill also kills the children that have not ended",
         [](Bench& b) {
             Sequence inner;
             inner.Append(b.rec.TweenOf(b.rec.y, "y", 1.0f, 1.0f)).OnKill(b.rec.Note("inner kill"));
             SequenceHandle seq = b.Standard();
             seq.Insert(0.5f, std::move(inner));
             b.engine.Update(0.25f);
             seq.Kill();
         },
         {"x=0.25", "update", "inner kill", "kill"}},
        {"a child tween whose target is destroyed stops; the sequence goes on",
         [](Bench& b) {
             TweenRecorder doomed;
             SequenceHandle seq = b.Standard();
             seq.Insert(0.0f, doomed.TweenOf(doomed.y, "y", 1.0f, 1.0f));
             b.engine.Update(0.5f);
             doomed.DestroyTarget();
             b.engine.Update(0.5f);
         },
         {"x=0.5", "update", "x=1", "callback", "update", "complete", "kill"}},
        {"a linked sequence dies silently with its owner",
         [](Bench& b) {
             auto owner = std::make_unique<Object>("owner");
             SequenceHandle seq = b.Standard();
             seq.SetLink(owner.get());
             b.engine.Update(0.5f);
             owner.reset();
             b.engine.Update(0.25f);
             seq.Kill(true);
             b.engine.Update(0.25f);
         },
         {"x=0.5", "update"}},
        {"a sequence started by a handler joins from the next update",
         [](Bench& b) {
             b.engine.CreateSequence().OnComplete([&b] {
                 b.rec.events.push_back("first complete");
                 b.engine.CreateSequence().OnUpdate(b.rec.Note("second update"));
             });
             b.engine.Update(0.1f);
             b.rec.events.push_back("--");
             b.engine.Update(0.1f);
         },
         {"first complete", "--", "second update"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bench bench;
        row.play(bench);
        EXPECT_EQ(bench.rec.events, row.expected);
    }
}

TEST(TweenEngineTest, TweenPlaysOnItsOwnAndIsDiscardedAtItsEnd) {
    Bench b;
    TweenHandle tween = b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 0.5f));
    TweenHandle shorthand = b.engine.To<float>(
        b.rec.Target(), [&] { return b.rec.y; }, [&](const float& v) { b.rec.y = v; }, 2.0f, 1.0f);
    EXPECT_EQ(b.engine.Count(), 2u);
    b.engine.Update(0.25f);
    b.engine.Update(0.25f);
    EXPECT_EQ(b.rec.events, (Events{"x=0.5", "x=1"}));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(b.engine.Count(), 1u);
    b.engine.Update(0.5f);
    EXPECT_EQ(b.rec.y, 2.0f);
    EXPECT_TRUE(shorthand.IsComplete());
    EXPECT_EQ(b.engine.Count(), 0u);
}

TEST(TweenEngineTest, HandleFollowsItsTweenThroughItsLife) {
    struct Flags {
        bool active;
        bool playing;
        bool complete;
        bool operator==(const Flags&) const = default;
    };
    auto read = [](const TweenHandle& h) {
        return Flags{h.IsActive(), h.IsPlaying(), h.IsComplete()};
    };
    Bench b;
    TweenHandle never;
    EXPECT_EQ(read(never), (Flags{false, false, false}));
    never.Kill(true);  // a handle that was never set does nothing

    TweenHandle delayed = b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).SetDelay(0.5f));
    TweenHandle killed = b.engine.Play(b.rec.TweenOf(b.rec.y, "y", 1.0f, 1.0f));
    EXPECT_EQ(read(delayed), (Flags{true, false, false}));
    b.engine.Update(0.25f);
    EXPECT_EQ(read(delayed), (Flags{true, false, false}));  // still inside its delay
    EXPECT_EQ(read(killed), (Flags{true, true, false}));
    killed.Kill();
    EXPECT_EQ(read(killed), (Flags{false, false, false}));
    b.engine.Update(0.5f);
    EXPECT_EQ(read(delayed), (Flags{true, true, false}));
    b.engine.Update(1.0f);
    EXPECT_EQ(read(delayed), (Flags{false, false, true}));
}

TEST(TweenEngineTest, TweenStartedByAHandlerWaitsForTheNextUpdateEvenInAFreedSlot) {
    Bench b;
    int updates = 0;
    b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) {
            b.engine.Play(b.rec.TweenOf(b.rec.y, "started", 1.0f, 0.0f));
        }
    }));
    b.engine.Play(b.rec.TweenOf(b.rec.y, "short", 1.0f, 0.0f));  // ends at once, freeing its slot
    b.engine.Update(0.25f);
    b.engine.Update(0.25f);
    EXPECT_EQ(b.rec.events, (Events{"x=0.25", "short=1", "x=0.5"}));
    b.engine.Update(0.25f);
    EXPECT_EQ(b.rec.events.back(), "started=1");
}

TEST(TweenEngineTest, StaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Bench b;
    TweenHandle first = b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 0.0f));
    SequenceHandle firstSequence = b.engine.CreateSequence();
    b.engine.Update(0.1f);  // both end and are discarded; their slots are free
    TweenHandle second = b.engine.Play(b.rec.TweenOf(b.rec.y, "y", 1.0f, 1.0f));
    SequenceHandle secondSequence = b.engine.CreateSequence();
    first.Kill();
    firstSequence.Kill();
    firstSequence.InsertCallback(0.0f, b.rec.Note("stale insert"));
    b.engine.Update(0.5f);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(secondSequence.IsComplete());
    EXPECT_EQ(b.rec.events, (Events{"x=1", "y=0.5"}));
}

TEST(TweenEngineTest, KillByIdReachesEveryTopLevelTweenAndSequenceWithThatId) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "with completion" : "without completion");
        Bench b;
        TweenHandle a1 = b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).SetId("a"));
        TweenHandle other = b.engine.Play(b.rec.TweenOf(b.rec.y, "y", 1.0f, 1.0f).SetId("b"));
        SequenceHandle a2 = b.engine.CreateSequence().SetId("a");
        a2.Insert(0.0f, b.rec.TweenOf(b.rec.y, "child", 1.0f, 1.0f).SetId("child"));
        b.engine.Update(0.5f);
        b.rec.events.clear();

        b.engine.Kill("a", complete);
        b.engine.Kill("child", complete);  // a sequence's children are not seen by id

        EXPECT_FALSE(a1.IsActive());
        EXPECT_FALSE(a2.IsActive());
        EXPECT_EQ(a1.IsComplete(), complete);
        EXPECT_EQ(a2.IsComplete(), complete);
        EXPECT_TRUE(other.IsActive());
        EXPECT_EQ(b.rec.events, complete ? (Events{"x=1", "child=1"}) : Events{});
        EXPECT_EQ(b.engine.Count(), 1u);
    }
}

TEST(TweenEngineTest, KillAllEndsEverything) {
    Bench b;
    b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).OnKill(b.rec.Note("x kill")));
    b.Standard();
    b.engine.KillAll(true);
    EXPECT_EQ(b.engine.Count(), 0u);
    EXPECT_EQ(b.rec.events,
              (Events{"x=1", "x kill", "x=1", "callback", "update", "complete", "kill"}));
}

TEST(TweenEngineTest, HandlersMayKillOtherTweensBeforeOrAfterThemInTheUpdate) {
    Bench b;
    TweenHandle before = b.engine.Play(b.rec.TweenOf(b.rec.x, "before", 1.0f, 1.0f));
    TweenHandle after;
    b.engine.Play(b.rec.TweenOf(b.rec.y, "killer", 1.0f, 0.5f).OnComplete([&] {
        before.Kill();
        after.Kill(true);
    }));
    after = b.engine.Play(b.rec.TweenOf(b.rec.x, "after", 1.0f, 1.0f));
    b.engine.Update(0.5f);
    // "after" jumps to its end from the killer's handler and is not advanced again this update.
    EXPECT_EQ(b.rec.events, (Events{"before=0.5", "killer=1", "after=1"}));
    EXPECT_FALSE(before.IsComplete());
    EXPECT_TRUE(after.IsComplete());
    b.engine.Update(0.5f);
    EXPECT_EQ(b.rec.events.size(), 3u);
}

TEST(TweenEngineTest, TweenThatKillsItselfFromItsUpdateHandlerStopsThere) {
    Bench b;
    TweenHandle self;
    self = b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f)
                             .OnUpdate([&] { self.Kill(); })
                             .OnComplete(b.rec.Note("complete"))
                             .OnKill(b.rec.Note("kill")));
    b.engine.Update(0.25f);
    b.engine.Update(0.25f);
    EXPECT_EQ(b.rec.events, (Events{"x=0.25", "kill"}));
    EXPECT_EQ(b.engine.Count(), 0u);
}

TEST(TweenEngineTest, DestroyingTheEngineRunsNoHandlersAndLeavesHandlesInactive) {
    TweenRecorder rec;
    TweenHandle tween;
    SequenceHandle sequence;
    {
        TweenEngine engine;
        tween = engine.Play(rec.TweenOf(rec.x, "x", 1.0f, 1.0f).OnKill(rec.Note("kill")));
        sequence = engine.CreateSequence();
        sequence.Insert(0.0f, rec.TweenOf(rec.y, "y", 1.0f, 1.0f))
            .OnKill(rec.Note("sequence kill"));
        engine.Update(0.5f);
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    tween.Kill(true);
    sequence.AppendCallback(rec.Note("late"));
    EXPECT_EQ(rec.events, (Events{"x=0.5", "y=0.5"}));
}

TEST(TweenEngineTest, BadDeltasAndNestedUpdatesAreLoggedAndIgnored) {
    ScopedLogCapture log;
    Bench b;
    b.engine.Play(b.rec.TweenOf(b.rec.x, "x", 1.0f, 1.0f).OnUpdate([&] { b.engine.Update(1.0f); }));
    for (float delta :
         {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        b.engine.Update(delta);
    }
    EXPECT_TRUE(log.Contains("finite delta"));
    EXPECT_TRUE(log.Contains("from inside a tween handler"));
    EXPECT_EQ(b.rec.events, (Events{"x=0", "x=0", "x=0"}));
}

}  // namespace
}  // namespace engine
