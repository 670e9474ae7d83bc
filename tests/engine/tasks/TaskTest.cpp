// Task<T> itself: lazy start, nesting with values by symmetric transfer, exceptions across a
// co_await, ownership of the frame (and of nested frames). Root tasks are run by a TaskScheduler,
// the only thing that starts them; the test advances frames itself with RunFrame(time, frame).
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TaskWaits.h"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

// Counts its destructions: a local (or parameter) of a task proves its frame was destroyed.
struct DtorCount {
    int* count;
    explicit DtorCount(int* c) : count(c) {}
    DtorCount(const DtorCount&) = delete;
    DtorCount& operator=(const DtorCount&) = delete;
    ~DtorCount() { ++*count; }
};

Task<> Record(Steps* steps) {
    steps->push_back("body");
    co_return;
}

TEST(TaskTest, CallingATaskFunctionDoesNotRunItsBody) {
    Steps steps;
    {
        Task<> task = Record(&steps);
        EXPECT_TRUE(task.IsValid());
        EXPECT_FALSE(task.IsDone());
        EXPECT_TRUE(steps.empty());
    }
    EXPECT_TRUE(steps.empty());  // destroyed without ever running
}

TEST(TaskTest, DestroyingAnUnstartedTaskDestroysItsFrame) {
    // The parameter copies live in the frame; the locals of an unstarted body were never built.
    struct Param {
        int* count;
        Param(int* c) : count(c) {}
        Param(const Param& other) : count(other.count) {}
        ~Param() { ++*count; }
    };
    int params = 0;
    auto make = [](Param p) -> Task<> {
        (void)p;
        co_return;
    };
    {
        Task<> task = make(Param(&params));
        params = 0;  // forget the temporary's destruction: only the frame's copy counts now
    }
    EXPECT_EQ(params, 1);
}

TEST(TaskTest, MoveTransfersOwnershipOfTheFrame) {
    Steps steps;
    Task<> a = Record(&steps);
    Task<> b = std::move(a);
    EXPECT_FALSE(a.IsValid());  // NOLINT(bugprone-use-after-move): the contract under test
    EXPECT_TRUE(b.IsValid());
    Task<> c;
    EXPECT_FALSE(c.IsValid());
    EXPECT_TRUE(c.IsDone());
    c = std::move(b);
    EXPECT_TRUE(c.IsValid());
    TaskScheduler scheduler;
    scheduler.Start(std::move(c));
    EXPECT_EQ(steps, Steps{"body"});
}

Task<int> ImmediateValue(Steps* steps, int value) {
    steps->push_back("child " + std::to_string(value));
    co_return value;
}

Task<> SumOfImmediateChildren(Steps* steps, int* sum) {
    steps->push_back("parent before");
    int a = co_await ImmediateValue(steps, 1);
    int b = co_await ImmediateValue(steps, 2);
    *sum = a + b;
    steps->push_back("parent after");
}

TEST(TaskTest, NestedTaskThatCompletesAtOnceReturnsItsValueWithoutSuspending) {
    TaskScheduler scheduler;
    Steps steps;
    int sum = 0;
    TaskHandle handle = scheduler.Start(SumOfImmediateChildren(&steps, &sum));
    EXPECT_EQ(steps, (Steps{"parent before", "child 1", "child 2", "parent after"}));
    EXPECT_EQ(sum, 3);
    EXPECT_FALSE(scheduler.IsRunning(handle));
}

Task<std::string> WaitingChild(Steps* steps) {
    steps->push_back("child start");
    co_await NextFrame{};
    steps->push_back("child resumed");
    co_return "value";
}

Task<> AwaitsWaitingChild(Steps* steps) {
    steps->push_back("parent start");
    std::string value = co_await WaitingChild(steps);
    steps->push_back("parent got " + value);
    co_await NextFrame{};
    steps->push_back("parent end");
}

TEST(TaskTest, NestedTaskSuspendsTheWholeChainAndTheParentResumesWhenItFinishes) {
    TaskScheduler scheduler;
    Steps steps;
    TaskHandle handle = scheduler.Start(AwaitsWaitingChild(&steps));
    EXPECT_EQ(steps, (Steps{"parent start", "child start"}));

    scheduler.RunFrame(1.0, 1);  // the frame it started in: nothing resumes
    EXPECT_EQ(steps.size(), 2u);

    scheduler.RunFrame(2.0, 2);  // the child resumes, finishes, and the parent goes on at once
    EXPECT_EQ(steps, (Steps{"parent start", "child start", "child resumed", "parent got value"}));
    EXPECT_TRUE(scheduler.IsRunning(handle));

    scheduler.RunFrame(3.0, 3);
    EXPECT_EQ(steps.back(), "parent end");
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<int> Depth(int level) {
    if (level == 0) {
        co_await NextFrame{};
        co_return 0;
    }
    int below = co_await Depth(level - 1);
    co_return below + 1;
}

Task<> AwaitsDepth(int levels, int* result) {
    *result = co_await Depth(levels);
}

TEST(TaskTest, DeeplyNestedTasksResumeTheInnermostAndUnwindWithValues) {
    TaskScheduler scheduler;
    int result = -1;
    scheduler.Start(AwaitsDepth(50, &result));
    EXPECT_EQ(result, -1);
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(0.1, 2);
    EXPECT_EQ(result, 50);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Task<int> One() {
    co_return 1;
}

Task<> ManySequentialChildren(int count, int* sum) {
    for (int i = 0; i < count; ++i) {
        *sum += co_await One();
    }
}

TEST(TaskTest, ManySynchronousChildrenInALoopDoNotGrowTheStack) {
    // Symmetric transfer: each child hands control straight back to the parent.
    TaskScheduler scheduler;
    int sum = 0;
    scheduler.Start(ManySequentialChildren(100000, &sum));
    EXPECT_EQ(sum, 100000);
}

Task<int> Throws(Steps* steps, bool suspendFirst) {
    steps->push_back("child");
    if (suspendFirst) {
        co_await NextFrame{};
    }
    throw std::runtime_error("child broke");
    co_return 0;
}

Task<> CatchesChild(Steps* steps, bool suspendFirst) {
    try {
        int value = co_await Throws(steps, suspendFirst);
        steps->push_back("got " + std::to_string(value));
    } catch (const std::runtime_error& e) {
        steps->push_back(std::string("caught ") + e.what());
    }
    co_await NextFrame{};
    steps->push_back("parent goes on");
}

TEST(TaskTest, ExceptionInANestedTaskIsRethrownAtTheParentsCoAwait) {
    for (bool suspendFirst : {false, true}) {
        SCOPED_TRACE(suspendFirst ? "child throws after a wait" : "child throws at once");
        ScopedLogCapture log;
        TaskScheduler scheduler;
        Steps steps;
        scheduler.Start(CatchesChild(&steps, suspendFirst));
        if (suspendFirst) {
            EXPECT_EQ(steps, Steps{"child"});
            scheduler.RunFrame(0.0, 1);
            scheduler.RunFrame(1.0, 2);
        }
        EXPECT_EQ(steps, (Steps{"child", "caught child broke"}));
        scheduler.RunFrame(2.0, 3);
        scheduler.RunFrame(3.0, 4);
        EXPECT_EQ(steps.back(), "parent goes on");
        EXPECT_TRUE(log.Lines().empty());  // caught: nothing is logged
    }
}

Task<> DoesNotCatchChild(Steps* steps) {
    co_await Throws(steps, true);
    steps->push_back("never");
}

TEST(TaskTest, UncaughtNestedExceptionEndsTheRootTaskWithOneLogLine) {
    ScopedLogCapture log;
    TaskScheduler scheduler;
    Steps steps;
    TaskHandle handle = scheduler.Start(DoesNotCatchChild(&steps));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(1.0, 2);
    EXPECT_EQ(steps, Steps{"child"});
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_EQ(log.Lines(), Steps{"Task failed: child broke"});
    ASSERT_EQ(log.Sink().Entries().size(), 1u);
    EXPECT_EQ(log.Sink().Entries()[0].level, LogLevel::Error);
}

Task<> AwaitsEmptyTask(Steps* steps) {
    Task<int> empty;
    try {
        co_await std::move(empty);
    } catch (const std::logic_error& e) {
        steps->push_back(e.what());
    }
}

TEST(TaskTest, AwaitingAnEmptyTaskThrowsAtTheCoAwait) {
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(AwaitsEmptyTask(&steps));
    EXPECT_EQ(steps, Steps{"awaited an empty Task"});
}

Task<> AwaitsLvalue(Steps* steps) {
    Task<std::string> child = WaitingChild(steps);
    std::string value = co_await child;  // an lvalue Task: its frame lives until `child` dies
    steps->push_back("got " + value);
}

TEST(TaskTest, AnLvalueTaskCanBeAwaited) {
    TaskScheduler scheduler;
    Steps steps;
    scheduler.Start(AwaitsLvalue(&steps));
    scheduler.RunFrame(0.0, 1);
    scheduler.RunFrame(1.0, 2);
    EXPECT_EQ(steps, (Steps{"child start", "child resumed", "got value"}));
}

Task<int> Leaf(int* destroyed) {
    DtorCount local(destroyed);
    co_await WaitForSeconds{100.0f};
    co_return 1;
}

Task<int> Middle(int* destroyed) {
    DtorCount local(destroyed);
    int value = co_await Leaf(destroyed);
    co_return value + 1;
}

Task<> Root(int* destroyed, Steps* steps) {
    DtorCount local(destroyed);
    int value = co_await Middle(destroyed);
    steps->push_back("root got " + std::to_string(value));  // never reached
}

TEST(TaskTest, StoppingARootTaskDestroysEveryNestedFrame) {
    TaskScheduler scheduler;
    int destroyed = 0;
    Steps steps;
    TaskHandle handle = scheduler.Start(Root(&destroyed, &steps));
    EXPECT_EQ(destroyed, 0);
    scheduler.Stop(handle);
    EXPECT_EQ(destroyed, 3);  // root, middle and leaf locals, at once inside Stop
    EXPECT_TRUE(steps.empty());
    scheduler.RunFrame(1000.0, 1);
    scheduler.RunFrame(2000.0, 2);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(destroyed, 3);
}

TEST(TaskTest, DestroyingTheSchedulerDestroysEveryTaskAndItsNestedFrames) {
    int destroyed = 0;
    Steps steps;
    {
        TaskScheduler scheduler;
        scheduler.Start(Root(&destroyed, &steps));
        scheduler.Start(Root(&destroyed, &steps));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 6);
}

}  // namespace
}  // namespace engine
