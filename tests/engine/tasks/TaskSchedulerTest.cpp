// TaskScheduler: when each wait resumes (the header's table, as test cases), the pass rules, and
// stopping (from outside, from inside, by the owner's death), failures and re-entrancy. The test
// is the clock: it calls RunFrame(time, frame) and RunEndOfFrame itself.
#include "engine/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskWaits.h"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

struct DtorCount {
    int* count;
    explicit DtorCount(int* c) : count(c) {}
    DtorCount(const DtorCount&) = delete;
    DtorCount& operator=(const DtorCount&) = delete;
    ~DtorCount() { ++*count; }
};

// ---------------------------------------------------------------------------------------------
// The wait table. A fake world runs frames 1, 2, ... with t(N) = 0.25 N, in the world's order:
// Update (where the probe task is started) → RunFrame → Late (tweens, render: where a probe may
// be started too) → RunEndOfFrame. A probe gets to the stage of its request, requests one wait and
// records where it resumed as "frame:stage".

enum class Stage { Update, RunFrame, Late, EndOfFrame };

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::Update:
            return "Update";
        case Stage::RunFrame:
            return "RunFrame";
        case Stage::Late:
            return "Late";
        case Stage::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

struct FakeWorld {
    TaskScheduler scheduler;
    uint64_t frame = 0;
    Stage stage = Stage::Update;
    std::function<void()> onUpdate;  // run in the Update stage of frame 1
    std::function<void()> onLate;    // run in the Late stage of frame 1

    std::string Now() const { return std::to_string(frame) + ":" + StageName(stage); }
    double Time() const { return 0.25 * static_cast<double>(frame); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            stage = Stage::Update;
            if (frame == 1 && onUpdate) {
                onUpdate();
            }
            stage = Stage::RunFrame;
            scheduler.RunFrame(Time(), frame);
            stage = Stage::Late;
            if (frame == 1 && onLate) {
                onLate();
            }
            stage = Stage::EndOfFrame;
            scheduler.RunEndOfFrame();
        }
    }
};

enum class Wait { NextFrame, Seconds, EndOfFrame, UntilTrue, UntilFrame4 };

struct WaitRow {
    const char* wait;
    Wait kind;
    float seconds;
    Stage requestedIn;  // Update, Late, EndOfFrame: of frame 1; RunFrame: of frame 2
    const char* requested;
    const char* resumed;
};

// The header's table, row by row.
const WaitRow kWaitTable[] = {
    {"NextFrame", Wait::NextFrame, 0, Stage::Update, "1:Update", "2:RunFrame"},
    {"NextFrame", Wait::NextFrame, 0, Stage::RunFrame, "2:RunFrame", "3:RunFrame"},
    {"NextFrame", Wait::NextFrame, 0, Stage::Late, "1:Late", "2:RunFrame"},
    {"NextFrame", Wait::NextFrame, 0, Stage::EndOfFrame, "1:EndOfFrame", "2:RunFrame"},
    {"WaitForSeconds 0", Wait::Seconds, 0.0f, Stage::Update, "1:Update", "2:RunFrame"},
    {"WaitForSeconds 0", Wait::Seconds, 0.0f, Stage::RunFrame, "2:RunFrame", "3:RunFrame"},
    {"WaitForSeconds -1", Wait::Seconds, -1.0f, Stage::Update, "1:Update", "2:RunFrame"},
    {"WaitForSeconds 0.25", Wait::Seconds, 0.25f, Stage::Update, "1:Update", "2:RunFrame"},
    {"WaitForSeconds 0.5", Wait::Seconds, 0.5f, Stage::Update, "1:Update", "3:RunFrame"},
    {"WaitForSeconds 0.5", Wait::Seconds, 0.5f, Stage::RunFrame, "2:RunFrame", "4:RunFrame"},
    {"WaitForSeconds 0.5", Wait::Seconds, 0.5f, Stage::Late, "1:Late", "3:RunFrame"},
    {"WaitForSeconds 0.5", Wait::Seconds, 0.5f, Stage::EndOfFrame, "1:EndOfFrame", "3:RunFrame"},
    {"WaitForSeconds 0.3", Wait::Seconds, 0.3f, Stage::Update, "1:Update", "3:RunFrame"},
    {"EndOfFrame", Wait::EndOfFrame, 0, Stage::Update, "1:Update", "1:EndOfFrame"},
    {"EndOfFrame", Wait::EndOfFrame, 0, Stage::RunFrame, "2:RunFrame", "2:EndOfFrame"},
    {"EndOfFrame", Wait::EndOfFrame, 0, Stage::Late, "1:Late", "1:EndOfFrame"},
    {"EndOfFrame", Wait::EndOfFrame, 0, Stage::EndOfFrame, "1:EndOfFrame", "2:EndOfFrame"},
    {"WaitUntil true", Wait::UntilTrue, 0, Stage::Update, "1:Update", "2:RunFrame"},
    {"WaitUntil true", Wait::UntilTrue, 0, Stage::RunFrame, "2:RunFrame", "3:RunFrame"},
    {"WaitUntil true", Wait::UntilTrue, 0, Stage::EndOfFrame, "1:EndOfFrame", "2:RunFrame"},
    {"WaitUntil frame>=4", Wait::UntilFrame4, 0, Stage::Update, "1:Update", "4:RunFrame"},
};

Task<> Probe(FakeWorld* world, WaitRow row, std::string* requested, std::string* resumed) {
    if (row.requestedIn == Stage::RunFrame) {
        co_await NextFrame{};  // started in frame 1's Update: now in frame 2's RunFrame
    } else if (row.requestedIn == Stage::EndOfFrame) {
        co_await EndOfFrame{};  // now in frame 1's RunEndOfFrame
    }
    *requested = world->Now();
    switch (row.kind) {
        case Wait::NextFrame:
            co_await NextFrame{};
            break;
        case Wait::Seconds:
            co_await WaitForSeconds{row.seconds};
            break;
        case Wait::EndOfFrame:
            co_await EndOfFrame{};
            break;
        case Wait::UntilTrue:
            co_await WaitUntil{[] { return true; }};
            break;
        case Wait::UntilFrame4:
            co_await WaitUntil{[world] { return world->frame >= 4; }};
            break;
    }
    *resumed = world->Now();
}

TEST(TaskSchedulerTest, EachWaitResumesWhereTheHeadersTableSays) {
    for (const WaitRow& row : kWaitTable) {
        SCOPED_TRACE(std::string(row.wait) + " requested in " + row.requested);
        FakeWorld world;
        std::string requested, resumed;
        auto start = [&] { world.scheduler.Start(Probe(&world, row, &requested, &resumed)); };
        (row.requestedIn == Stage::Late ? world.onLate : world.onUpdate) = start;
        world.RunFrames(6);
        EXPECT_EQ(requested, row.requested);
        EXPECT_EQ(resumed, row.resumed);
        EXPECT_EQ(world.scheduler.Count(), 0u);
    }
}

// ---------------------------------------------------------------------------------------------
// Start

Task<> TwoSteps(Steps* steps) {
    steps->push_back("first");
    co_await NextFrame{};
    steps->push_back("second");
}

TEST(TaskSchedulerTest, StartRunsTheTaskSynchronouslyUpToItsFirstSuspension) {
    TaskScheduler scheduler;
    Steps steps;
    TaskHandle handle = scheduler.Start(TwoSteps(&steps));
    EXPECT_EQ(steps, Steps{"first"});
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 1u);
}

Task<> Immediate(Steps* steps, int* destroyed) {
    DtorCount local(destroyed);
    steps->push_back("done");
    co_return;
}

TEST(TaskSchedulerTest, ATaskThatFinishesAtOnceLeavesNothingBehind) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle handle = scheduler.Start(Immediate(&steps, &destroyed));
    EXPECT_EQ(steps, Steps{"done"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
    scheduler.Stop(handle);  // no-op
}

TEST(TaskSchedulerTest, AnEmptyTaskGivesAnInvalidHandle) {
    TaskScheduler scheduler;
    TaskHandle handle = scheduler.Start(Task<>{});
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_FALSE(TaskHandle{}.IsValid());
}

TEST(TaskSchedulerTest, HandlesAreDistinctAndCopyable) {
    TaskScheduler scheduler;
    Steps steps;
    TaskHandle a = scheduler.Start(TwoSteps(&steps));
    TaskHandle b = scheduler.Start(TwoSteps(&steps));
    TaskHandle copy = a;
    EXPECT_NE(a, b);
    EXPECT_EQ(copy, a);
    scheduler.Stop(copy);
    EXPECT_FALSE(scheduler.IsRunning(a));
    EXPECT_TRUE(scheduler.IsRunning(b));
}

// ---------------------------------------------------------------------------------------------
// The pass rules

Task<> EveryFrame(Steps* steps, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        steps->push_back(name);
    }
}

TEST(TaskSchedulerTest, TasksResumeInStartOrder) {
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(EveryFrame(&steps, "a", 2));
    scheduler.Start(EveryFrame(&steps, "b", 2));
    scheduler.Start(EveryFrame(&steps, "c", 2));
    scheduler.RunFrame(0.0, 1);
    EXPECT_TRUE(steps.empty());
    scheduler.RunFrame(0.1, 2);
    scheduler.RunFrame(0.2, 3);
    EXPECT_EQ(steps, (Steps{"a", "b", "c", "a", "b", "c"}));
}

TEST(TaskSchedulerTest, TaskResumedInAPassIsNotResumedAgainInThatFramesPasses) {
    // Never the same frame: a task resumed by RunFrame(N) that waits again is not resumed by
    // RunFrame(N), even when the same frame number comes twice.
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(EveryFrame(&steps, "x", 5));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps.size(), 1u);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps.size(), 1u);
    scheduler.RunEndOfFrame();
    scheduler.RunFrame(0.2, 3);
    EXPECT_EQ(steps.size(), 2u);
}

TEST(TaskSchedulerTest, StartedBeforeTheFirstFrameWaitsForTheSecond) {
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(TwoSteps(&steps));
    scheduler.RunFrame(1.0, 1);  // the frame it was started in
    EXPECT_EQ(steps, Steps{"first"});
    scheduler.RunEndOfFrame();
    scheduler.RunFrame(2.0, 2);
    EXPECT_EQ(steps, (Steps{"first", "second"}));
}

Task<> StartsAnother(TaskScheduler* scheduler, Steps* steps, bool endOfFrame) {
    co_await NextFrame{};
    if (endOfFrame) {
        co_await EndOfFrame{};
    }
    steps->push_back("parent resumed");
    scheduler->Start([](Steps* s, bool eof) -> Task<> {
        s->push_back("child started");
        if (eof) {
            co_await EndOfFrame{};
        } else {
            co_await WaitUntil{[] { return true; }};
        }
        s->push_back("child resumed");
    }(steps, endOfFrame));
}

TEST(TaskSchedulerTest, ATaskStartedDuringAPassIsNotResumedInThatPass) {
    {
        SCOPED_TRACE("RunFrame");
        TaskScheduler scheduler;
        Steps steps;
        scheduler.Start(StartsAnother(&scheduler, &steps, false));
        scheduler.RunFrame(0.0, 1);
        scheduler.RunFrame(0.1, 2);
        EXPECT_EQ(steps, (Steps{"parent resumed", "child started"}));
        scheduler.RunFrame(0.2, 3);
        EXPECT_EQ(steps, (Steps{"parent resumed", "child started", "child resumed"}));
    }
    {
        SCOPED_TRACE("RunEndOfFrame");
        TaskScheduler scheduler;
        Steps steps;
        scheduler.Start(StartsAnother(&scheduler, &steps, true));
        scheduler.RunFrame(0.0, 1);  // the NextFrame wait is not over in frame 1
        scheduler.RunEndOfFrame();
        scheduler.RunFrame(0.1, 2);
        EXPECT_TRUE(steps.empty());
        scheduler.RunEndOfFrame();  // parent resumes and starts the child, which waits
        EXPECT_EQ(steps, (Steps{"parent resumed", "child started"}));
        scheduler.RunFrame(0.2, 3);
        EXPECT_EQ(steps.size(), 2u);
        scheduler.RunEndOfFrame();
        EXPECT_EQ(steps.back(), "child resumed");
    }
}

Task<> WaitsSeconds(Steps* steps, float seconds) {
    co_await WaitForSeconds{seconds};
    steps->push_back("resumed");
}

TEST(TaskSchedulerTest, WaitForSecondsUsesTheGameTimeToldEachFrame) {
    // Game time is whatever the world says: a paused game (time standing still) waits on.
    TaskScheduler scheduler;
    Steps steps;
    scheduler.RunFrame(10.0, 1);
    scheduler.Start(WaitsSeconds(&steps, 1.0f));  // requested in frame 1, t = 10
    scheduler.RunFrame(10.5, 2);
    scheduler.RunFrame(10.5, 3);
    scheduler.RunFrame(10.999, 4);
    EXPECT_TRUE(steps.empty());
    scheduler.RunFrame(11.0, 5);  // end time <= game time
    EXPECT_EQ(steps, Steps{"resumed"});
}

Task<> CountsPredicateCalls(Steps* steps, int* calls, const bool* ready) {
    co_await WaitUntil{[calls, ready] {
        ++*calls;
        return *ready;
    }};
    steps->push_back("resumed");
}

TEST(TaskSchedulerTest, WaitUntilChecksItsPredicateOncePerFramePassFromTheNextFrameOn) {
    TaskScheduler scheduler;
    Steps steps;
    int calls = 0;
    bool ready = true;
    scheduler.RunFrame(0.0, 1);
    scheduler.Start(CountsPredicateCalls(&steps, &calls, &ready));
    scheduler.RunFrame(0.0, 1);  // a second pass of the request's frame: not checked
    EXPECT_EQ(calls, 0);
    scheduler.RunEndOfFrame();  // never checked at the end of frame
    EXPECT_EQ(calls, 0);
    ready = false;
    scheduler.RunFrame(0.1, 2);
    scheduler.RunEndOfFrame();
    scheduler.RunFrame(0.2, 3);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(steps.empty());
    ready = true;
    scheduler.RunFrame(0.3, 4);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, Steps{"resumed"});
    scheduler.RunFrame(0.4, 5);
    EXPECT_EQ(calls, 3);
}

Task<> EndThenNext(Steps* steps) {
    co_await EndOfFrame{};
    steps->push_back("end of frame");
    co_await NextFrame{};
    steps->push_back("next frame");
}

TEST(TaskSchedulerTest, EndOfFrameResumesAtTheEndOfTheSameFrame) {
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(EndThenNext(&steps));  // in frame 1's update
    scheduler.RunFrame(0.0, 1);
    EXPECT_TRUE(steps.empty());
    scheduler.RunEndOfFrame();
    EXPECT_EQ(steps, Steps{"end of frame"});
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, (Steps{"end of frame", "next frame"}));
}

// GCC 12 keeps two copies of an aggregate or closure temporary inside a co_await (TaskWaits.h):
// these pin that WaitUntil's own storage is destroyed exactly once, whether the task finishes or
// is stopped while waiting, with a predicate too big for std::function's inline buffer and with
// one that owns its captures (named first, as the header asks).
Task<> WaitsOnBigInlinePredicate(const int* a, const int* b, const int* c, const int* d, bool* go) {
    co_await WaitUntil{[a, b, c, d, go] { return *go && *a + *b + *c + *d > 0; }};
}

Task<> WaitsOnOwningPredicate(std::shared_ptr<int> token, bool* go) {
    auto ready = [token, text = std::string(64, 'x'), go] { return *go && *token > 0; };
    co_await WaitUntil{ready};
    co_await WaitUntil{ready};  // an lvalue is copied: it can be awaited again
}

TEST(TaskSchedulerTest, WaitUntilPredicatesAreDestroyedExactlyOnce) {
    int a = 1, b = 2, c = 3, d = 4;
    for (bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "stopped while waiting");
        TaskScheduler scheduler;
        bool go = false;
        auto token = std::make_shared<int>(1);
        TaskHandle big = scheduler.Start(WaitsOnBigInlinePredicate(&a, &b, &c, &d, &go));
        TaskHandle owning = scheduler.Start(WaitsOnOwningPredicate(token, &go));
        EXPECT_GT(token.use_count(), 1);
        scheduler.RunFrame(0.0, 1);
        scheduler.RunFrame(0.1, 2);
        if (finish) {
            go = true;
            scheduler.RunFrame(0.2, 3);
            scheduler.RunFrame(0.3, 4);
            EXPECT_EQ(scheduler.Count(), 0u);
        } else {
            scheduler.Stop(big);
            scheduler.Stop(owning);
        }
        EXPECT_EQ(token.use_count(), 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Stopping

Task<> Waits(Steps* steps, int* destroyed) {
    DtorCount local(destroyed);
    steps->push_back("started");
    co_await WaitForSeconds{5.0f};
    steps->push_back("resumed");
}

Task<int> NestedWait(int* destroyed) {
    DtorCount local(destroyed);
    co_await NextFrame{};
    co_await NextFrame{};
    co_return 7;
}

Task<> AwaitsNested(Steps* steps, int* destroyed) {
    DtorCount local(destroyed);
    int value = co_await NestedWait(destroyed);
    steps->push_back("got " + std::to_string(value));
}

TEST(TaskSchedulerTest, StopDestroysTheFrameOfASuspendedTaskAndItsNestedFrames) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle handle = scheduler.Start(AwaitsNested(&steps, &destroyed));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);  // the nested task is resumed once and waits again
    EXPECT_EQ(destroyed, 0);
    scheduler.Stop(handle);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
    scheduler.RunFrame(0.2, 3);
    scheduler.RunFrame(0.3, 4);
    EXPECT_TRUE(steps.empty());
}

TEST(TaskSchedulerTest, StopOfAFinishedUnknownOrStoppedHandleIsANoOp) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle running = scheduler.Start(Waits(&steps, &destroyed));
    TaskHandle finished = scheduler.Start(TwoSteps(&steps));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    ASSERT_FALSE(scheduler.IsRunning(finished));
    scheduler.Stop(finished);
    scheduler.Stop(TaskHandle{});
    scheduler.Stop(TaskHandle(9999));
    EXPECT_TRUE(scheduler.IsRunning(running));
    scheduler.Stop(running);
    scheduler.Stop(running);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> StopsItself(TaskScheduler* scheduler, TaskHandle* self, Steps* steps, int* destroyed) {
    DtorCount local(destroyed);
    co_await NextFrame{};
    steps->push_back("before stop");
    scheduler->Stop(*self);
    steps->push_back(scheduler->IsRunning(*self) ? "still running" : "stopped");
    steps->push_back(*destroyed == 0 ? "frame alive" : "frame destroyed");
    co_await NextFrame{};  // destroyed here, as soon as it suspends
    steps->push_back("never");
}

TEST(TaskSchedulerTest, StopFromInsideTheTaskItselfTakesEffectAtItsNextSuspension) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle self;
    self = scheduler.Start(StopsItself(&scheduler, &self, &steps, &destroyed));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, (Steps{"before stop", "stopped", "frame alive"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
    scheduler.RunFrame(0.2, 3);
    scheduler.RunFrame(0.3, 4);
    EXPECT_EQ(steps.size(), 3u);
}

TEST(TaskSchedulerTest, StopAllOwnedByFromInsideTheTaskDuringStartIsSafe) {
    TaskScheduler scheduler;
    Object owner("owner");
    int destroyed = 0;
    TaskHandle handle = scheduler.Start(
        [](TaskScheduler* s, Object* o, int* d) -> Task<> {
            DtorCount local(d);
            // During Start the task's handle is not known yet; StopAllOwnedBy reaches it anyway.
            s->StopAllOwnedBy(*o);  // includes this very task, which is running
            co_await NextFrame{};
        }(&scheduler, &owner, &destroyed),
        &owner);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> StopsOtherWhenResumed(TaskScheduler* scheduler, TaskHandle* other, Steps* steps) {
    co_await NextFrame{};
    steps->push_back("a stops b");
    scheduler->Stop(*other);
}

TEST(TaskSchedulerTest, ATaskStoppedByAnEarlierTaskInThePassIsNotResumed) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle b;
    scheduler.Start(StopsOtherWhenResumed(&scheduler, &b, &steps));
    b = scheduler.Start([](Steps* s, int* d) -> Task<> {
        DtorCount local(d);
        co_await NextFrame{};
        s->push_back("b resumed");
    }(&steps, &destroyed));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, Steps{"a stops b"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> StoppedByStartedChild(TaskScheduler* scheduler, TaskHandle* self, Steps* steps) {
    co_await NextFrame{};
    scheduler->Start([](TaskScheduler* s, TaskHandle* parent) -> Task<> {
        s->Stop(*parent);  // the parent is on the stack below us
        co_return;
    }(scheduler, self));
    steps->push_back("parent goes on until it suspends");
    co_await NextFrame{};
    steps->push_back("never");
}

TEST(TaskSchedulerTest, ATaskStoppedByATaskItStartedIsDestroyedWhenItSuspends) {
    TaskScheduler scheduler;
    Steps steps;
    TaskHandle self;
    self = scheduler.Start(StoppedByStartedChild(&scheduler, &self, &steps));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    scheduler.RunFrame(0.2, 3);
    EXPECT_EQ(steps, Steps{"parent goes on until it suspends"});
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> StopsItselfInPredicate(TaskScheduler* scheduler, TaskHandle* self, int* destroyed) {
    DtorCount local(destroyed);
    co_await WaitUntil{[scheduler, self, destroyed] {
        scheduler->Stop(*self);
        return *destroyed == 0;  // reads its captures after Stop: the frame must still be alive
    }};
}

TEST(TaskSchedulerTest, APredicateMayStopItsOwnTask) {
    TaskScheduler scheduler;
    int destroyed = 0;
    TaskHandle self;
    self = scheduler.Start(StopsItselfInPredicate(&scheduler, &self, &destroyed));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

struct Component : Object {
    using Object::Object;
};

TEST(TaskSchedulerTest, AnOwnedTaskIsStoppedSilentlyWhenItsOwnerIsDestroyed) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    auto owner = std::make_unique<Component>("owner");
    TaskHandle owned = scheduler.Start(EveryFrame(&steps, "owned", 10), owner.get());
    TaskHandle watched = scheduler.Start(Waits(&steps, &destroyed), Ref<Component>(owner.get()));
    TaskHandle unowned = scheduler.Start(EveryFrame(&steps, "unowned", 10));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, (Steps{"started", "owned", "unowned"}));

    owner.reset();
    EXPECT_FALSE(scheduler.IsRunning(owned));  // at once, before any pass reaches it
    EXPECT_FALSE(scheduler.IsRunning(watched));
    EXPECT_TRUE(scheduler.IsRunning(unowned));
    EXPECT_EQ(scheduler.Count(), 1u);

    scheduler.RunFrame(0.2, 3);
    EXPECT_EQ(destroyed, 1);  // the frame is destroyed by the pass
    EXPECT_EQ(steps, (Steps{"started", "owned", "unowned", "unowned"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TaskSchedulerTest, OwnerDestroyedBeforeAnEndOfFramePassStopsTheTaskThere) {
    TaskScheduler scheduler;
    Steps steps;
    auto owner = std::make_unique<Component>("owner");
    scheduler.Start(EndThenNext(&steps), owner.get());
    owner.reset();
    scheduler.RunEndOfFrame();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(TaskSchedulerTest, StopAllOwnedByStopsOnlyThatOwnersTasks) {
    TaskScheduler scheduler;
    Steps steps;
    Component a("a"), b("b");
    TaskHandle a1 = scheduler.Start(EveryFrame(&steps, "a1", 5), &a);
    TaskHandle b1 = scheduler.Start(EveryFrame(&steps, "b1", 5), &b);
    TaskHandle a2 = scheduler.Start(EveryFrame(&steps, "a2", 5), &a);
    TaskHandle unowned = scheduler.Start(EveryFrame(&steps, "free", 5));
    scheduler.StopAllOwnedBy(a);
    EXPECT_FALSE(scheduler.IsRunning(a1));
    EXPECT_FALSE(scheduler.IsRunning(a2));
    EXPECT_TRUE(scheduler.IsRunning(b1));
    EXPECT_TRUE(scheduler.IsRunning(unowned));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, (Steps{"b1", "free"}));
}

TEST(TaskSchedulerTest, AnOwnerThatReadsNullAtStartMakesAnUnownedTask) {
    TaskScheduler scheduler;
    Steps steps;
    Ref<Object> dead;
    {
        Component gone("gone");
        dead = &gone;
    }
    TaskHandle handle = scheduler.Start(EveryFrame(&steps, "x", 1), dead);
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(steps, Steps{"x"});
    EXPECT_FALSE(scheduler.IsRunning(handle));
}

// ---------------------------------------------------------------------------------------------
// Failures

Task<> ThrowsAfter(Steps* steps, int* destroyed, bool wait) {
    DtorCount local(destroyed);
    steps->push_back("start");
    if (wait) {
        co_await NextFrame{};
    }
    throw std::runtime_error("boom");
}

TEST(TaskSchedulerTest, AnExceptionEscapingARootTaskIsLoggedOnceAndEndsIt) {
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait ? "after a wait" : "during Start");
        ScopedLogCapture log;
        TaskScheduler scheduler;
        Steps steps;
        int destroyed = 0;
        TaskHandle handle = scheduler.Start(ThrowsAfter(&steps, &destroyed, wait));
        TaskHandle other = scheduler.Start(EveryFrame(&steps, "other", 3));
        scheduler.RunFrame(0.0, 1);
        scheduler.RunFrame(0.1, 2);
        scheduler.RunFrame(0.2, 3);
        EXPECT_FALSE(scheduler.IsRunning(handle));
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(log.Lines(), Steps{"Task failed: boom"});
        EXPECT_EQ(log.Sink().Entries().at(0).level, LogLevel::Error);
        EXPECT_TRUE(scheduler.IsRunning(other));  // the others go on
    }
}

Task<> ThrowsNonStd() {
    co_await NextFrame{};
    throw 42;
}

TEST(TaskSchedulerTest, ANonStandardExceptionIsLoggedAsUnknown) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    scheduler.Start(ThrowsNonStd());
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(log.Lines(), Steps{"Task failed: unknown exception"});
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> ThrowingPredicate(int* destroyed) {
    DtorCount local(destroyed);
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("bad predicate"); }};
}

TEST(TaskSchedulerTest, AThrowingPredicateIsLoggedAndEndsItsTask) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    int destroyed = 0;
    scheduler.Start(ThrowingPredicate(&destroyed));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(log.Lines(), Steps{"Task failed: bad predicate"});
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<> SuspendsOnAForeignAwaitable(int* destroyed) {
    DtorCount local(destroyed);
    co_await std::suspend_always{};
}

TEST(TaskSchedulerTest, SuspendingOnAnAwaitableTheSchedulerDoesNotKnowEndsTheTask) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    int destroyed = 0;
    TaskHandle handle = scheduler.Start(SuspendsOnAForeignAwaitable(&destroyed));
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Task failed: ", 0), 0u);
}

// ---------------------------------------------------------------------------------------------
// Re-entrancy and the game's own task patterns

// The countdown's NextStep: each step waits 1 s, then starts the next step as a new task and
// ends; the display steps once per second.
struct Countdown {
    explicit Countdown(TaskScheduler* s) : scheduler(s) {}
    TaskScheduler* scheduler;
    int value = 20;
    Steps shown;
    TaskHandle running;

    Task<> NextStep() {
        --value;
        shown.push_back(std::to_string(value));
        co_await WaitForSeconds{1.0f};
        if (value > 0) {
            running = scheduler->Start(NextStep());
        }
    }
};

TEST(TaskSchedulerTest, ATaskMayStartItsSuccessorAndEndTheStoperPattern) {
    TaskScheduler scheduler;
    Countdown countdown(&scheduler);
    const double step = 1.0 / 64.0;  // exact in binary: 64 frames are exactly one second
    uint64_t frame = 1;
    countdown.running = scheduler.Start(countdown.NextStep());
    scheduler.RunFrame(0.0, frame);
    scheduler.RunEndOfFrame();
    EXPECT_EQ(countdown.shown, Steps{"19"});
    for (int i = 0; i < 64; ++i) {
        ++frame;
        scheduler.RunFrame(step * static_cast<double>(frame - 1), frame);
        scheduler.RunEndOfFrame();
        EXPECT_EQ(countdown.shown.size(), i < 63 ? 1u : 2u) << "frame " << frame;
    }
    while (scheduler.Count() > 0 && frame < 64 * 25) {
        ++frame;
        scheduler.RunFrame(step * static_cast<double>(frame - 1), frame);
        scheduler.RunEndOfFrame();
    }
    EXPECT_EQ(countdown.shown.size(), 20u);
    EXPECT_EQ(countdown.shown.back(), "0");
    EXPECT_EQ(frame - 1, 64u * 20u);  // the last step ends one second after 00:00 was shown
}

Task<> CallsRunFrame(TaskScheduler* scheduler, Steps* steps) {
    scheduler->RunFrame(0.0, 1);
    scheduler->RunEndOfFrame();
    steps->push_back("after");
    co_await NextFrame{};
}

TEST(TaskSchedulerTest, RunningAPassFromInsideATaskIsRefusedWithALogLine) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(CallsRunFrame(&scheduler, &steps));
    EXPECT_EQ(steps, Steps{"after"});
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(scheduler.Count(), 1u);
}

struct StopsInDestructor {
    TaskScheduler* scheduler;
    const TaskHandle* other;
    ~StopsInDestructor() { scheduler->Stop(*other); }
};

Task<> HoldsStopper(TaskScheduler* scheduler, const TaskHandle* other) {
    StopsInDestructor stopper{scheduler, other};
    co_await WaitForSeconds{10.0f};
}

TEST(TaskSchedulerTest, ATaskLocalsDestructorMayStopAnotherTask) {
    TaskScheduler scheduler;
    Steps steps;
    int destroyed = 0;
    TaskHandle victim;
    TaskHandle holder = scheduler.Start(HoldsStopper(&scheduler, &victim));
    victim = scheduler.Start(Waits(&steps, &destroyed));
    scheduler.Stop(holder);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(scheduler.IsRunning(victim));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST(TaskSchedulerTest, DestroyingTheSchedulerWhileATaskLocalStopsALaterTaskIsSafe) {
    int destroyed = 0;
    Steps steps;
    TaskHandle victim;
    {
        TaskScheduler scheduler;
        scheduler.Start(HoldsStopper(&scheduler, &victim));  // destroyed first, stops the victim
        victim = scheduler.Start(Waits(&steps, &destroyed));
    }
    EXPECT_EQ(destroyed, 1);
}

Task<> StartsInDestructor(TaskScheduler* scheduler, Steps* steps, int* destroyed) {
    struct Starter {
        TaskScheduler* scheduler;
        Steps* steps;
        int* destroyed;
        ~Starter() { scheduler->Start(Waits(steps, destroyed)); }
    } starter{scheduler, steps, destroyed};
    co_await NextFrame{};
}

TEST(TaskSchedulerTest, StartFromATaskLocalsDestructorDuringTheSchedulersDestructionIsRefused) {
    int destroyed = 0;
    Steps steps;
    {
        TaskScheduler scheduler;
        scheduler.Start(StartsInDestructor(&scheduler, &steps, &destroyed));
    }
    EXPECT_TRUE(steps.empty());  // never ran
    EXPECT_EQ(destroyed, 0);     // a never-started body built no locals; its frame is freed
}

}  // namespace
}  // namespace engine
