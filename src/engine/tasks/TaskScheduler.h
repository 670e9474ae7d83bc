#pragma once
// TaskScheduler: runs the world's stepwise tasks (engine::Task<> roots) and resumes each when its
// wait (TaskWaits.h) is over. The world owns one, calls RunFrame and RunEndOfFrame at their places
// in the frame loop, and Component::StartCoroutine / StopCoroutine go through Start / Stop.
// Main thread only; no locks.
//
// A frame as the scheduler sees it: frame N begins after RunEndOfFrame of frame N - 1 (or at
// construction), is named, with its game time t(N), by RunFrame(t(N), N), and ends with
// RunEndOfFrame(). Whatever a task does before RunFrame(N) (in the frame's Update, say) belongs to
// frame N and takes t(N) as its time once RunFrame(N) tells it. (A caller that never calls
// RunEndOfFrame, such as a test, gets frames from RunFrame's frame numbers alone: what happens
// between RunFrame(N) and RunFrame(N + 1) belongs to frame N.)
//
// When a task resumes, by the wait it suspended on in frame N:
//
// | wait                  | resumed by              | in frame                                    |
// |-----------------------|-------------------------|---------------------------------------------|
// | (Start)               | Start itself            | at once, synchronously, to its first wait   |
// | NextFrame{}           | RunFrame                | N + 1                                       |
// | WaitForSeconds{s}     | RunFrame                | first M > N with t(M) >= t(N) + s           |
// |                       |                         | (s <= 0: N + 1, like NextFrame)             |
// | WaitUntil{p}          | RunFrame                | first M > N in whose pass p() is true;      |
// |                       |                         | p is called once per pass from N + 1 on     |
// | EndOfFrame{}          | RunEndOfFrame           | N, the same frame; N + 1 if it was          |
// |                       |                         | requested during RunEndOfFrame itself       |
// | nested co_await Task  | (not a wait)            | the child runs at once; the parent resumes  |
// |                       |                         | the moment the child finishes               |
//
// Rules of a pass (RunFrame or RunEndOfFrame):
//
// | rule                          | what it means                                                 |
// |-------------------------------|---------------------------------------------------------------|
// | never the same frame          | RunFrame(N) never resumes a task that suspended in frame N    |
// | one visit per pass            | a task started or suspended during a pass waits for a later   |
// |                               | pass, even if its wait is already over                        |
// | start order                   | tasks due in one pass resume in the order they were started   |
// | owner gone → stopped          | an owned task whose owner reads null is stopped silently      |
// |                               | (destroyed, never resumed) when a pass reaches it; it counts  |
// |                               | as not running from the moment its owner dies                 |
// | failure → logged, ended       | an exception escaping a root task (or thrown by its WaitUntil |
// |                               | predicate) logs one Log::Error "Task failed: <what>" and ends |
// |                               | that task; the other tasks go on                              |
//
// Stopping: Stop destroys the task's frame (and every nested frame) at once, so the destructors
// of its locals run inside Stop. A task that stops itself (directly, through StopAllOwnedBy, or
// from a task it started synchronously) keeps running until its next suspension and is destroyed
// then, before any other task resumes. Stop, Start and StopAllOwnedBy may be called from inside
// tasks, predicates and the destructors of task locals.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/tasks/TaskWaits.h"

namespace engine {

class TaskScheduler {
public:
    TaskScheduler();
    // Destroys every task's frame (in start order). Start from a task local's destructor meanwhile
    // destroys the new task at once and returns an invalid handle.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Takes ownership of `task` and runs it synchronously up to its first suspension. A task that
    // finishes at once (or fails) leaves nothing behind; its handle is still valid but no longer
    // running. An empty Task returns an invalid handle. With a non-null `owner` the task is owned:
    // it is stopped silently once the owner reads null, and StopAllOwnedBy(owner) stops it. A null
    // owner (or one that already reads null) makes an unowned task, which runs until it is done
    // or stopped.
    TaskHandle Start(Task<> task, Ref<Object> owner = {});

    // Stops the task: destroys its frame now, or, when it is the running task, as soon as it
    // suspends. A finished, unknown, invalid or already stopped handle is a no-op.
    void Stop(TaskHandle handle);
    // Stops every task whose owner is `owner` (as Stop does, in start order).
    void StopAllOwnedBy(const Object& owner);

    // True while the task has neither finished, failed nor been stopped, and its owner (if it had
    // one) is alive.
    bool IsRunning(TaskHandle handle) const;
    // The number of tasks for which IsRunning is true.
    size_t Count() const;

    // Frame stage "coroutines waiting on time or the next frame": resumes every task whose
    // NextFrame, WaitForSeconds or WaitUntil wait is over (table above). `gameTime` is the frame's
    // game time in seconds, `frame` its number.
    void RunFrame(double gameTime, uint64_t frame);
    // Frame stage "coroutines waiting for the end of frame": resumes every EndOfFrame wait
    // requested before this call, then closes the frame.
    void RunEndOfFrame();

private:
    struct Entry;
    class Busy;

    Entry* Find(TaskHandle handle) const;
    static bool OwnerGone(const Entry& entry);
    static bool IsLive(const Entry& entry);
    void Resume(Entry& entry);
    void AfterSuspend(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_tasks;  // in start order (ids increase)
    uint64_t m_nextId = 1;
    std::optional<uint64_t> m_openFrame;  // the frame named by RunFrame until RunEndOfFrame
    double m_time = 0.0;                  // t of the open frame
    int m_busy = 0;                       // > 0 while user code may run; removal waits for 0
    bool m_needsCompact = false;          // a task was finished since the last removal
    bool m_destroying = false;
};

}  // namespace engine
