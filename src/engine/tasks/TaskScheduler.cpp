#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

struct TaskScheduler::Entry {
    uint64_t id = 0;
    Task<> task;  // empty once finished or stopped
    detail::TaskRun run;
    bool owned = false;
    uint64_t ownerId = 0;
    Ref<Object> owner;
    // The frame the current wait was requested in; empty while that frame has not been named by
    // RunFrame yet (requested before the first RunFrame or after a RunEndOfFrame).
    std::optional<uint64_t> frame;
    double endTime = 0.0;  // WaitForSeconds, once `frame` is known
    bool running = false;  // on the stack: being resumed, or its predicate is being called
    bool stopped = false;  // finished, failed or stopped; never resumed again
};

// Marks the stretch in which user code may run (task bodies, predicates, destructors of task
// locals). Entries are only removed from m_tasks once the outermost stretch ends, so indices and
// Entry references held by the scheduler stay valid across re-entrant Start / Stop calls.
class TaskScheduler::Busy {
public:
    explicit Busy(TaskScheduler& scheduler) : m_scheduler(scheduler) { ++m_scheduler.m_busy; }
    ~Busy() {
        if (--m_scheduler.m_busy == 0) {
            m_scheduler.Compact();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TaskScheduler& m_scheduler;
};

namespace {

void LogFailure(const std::exception_ptr& error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Task failed: " + what);
}

double WaitSeconds(float seconds) {
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;  // NaN and negatives wait 0
}

}  // namespace

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() {
    m_destroying = true;
    ++m_busy;
    for (size_t i = 0; i < m_tasks.size(); ++i) {
        Entry& entry = *m_tasks[i];
        if (entry.task.IsValid() && !entry.running) {
            entry.stopped = true;
            Finish(entry);
        }
    }
    m_tasks.clear();
}

TaskHandle TaskScheduler::Start(Task<> task, Ref<Object> owner) {
    if (!task.IsValid()) {
        return {};
    }
    if (m_destroying) {
        return {};  // `task` is destroyed on return
    }
    const uint64_t id = m_nextId++;
    if (task.IsDone()) {
        return TaskHandle(id);
    }
    Busy busy(*this);
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.id = id;
    entry.task = std::move(task);
    if (Object* object = owner.Get()) {
        entry.owned = true;
        entry.ownerId = object->GetInstanceId();
        entry.owner = std::move(owner);
    }
    entry.task.m_handle.promise().run = &entry.run;
    entry.run.leaf = entry.task.m_handle;
    m_tasks.push_back(std::move(owned));
    Resume(entry);
    return TaskHandle(id);
}

void TaskScheduler::Stop(TaskHandle handle) {
    Entry* entry = Find(handle);
    if (!entry || entry->stopped) {
        return;
    }
    Busy busy(*this);
    entry->stopped = true;
    if (!entry->running) {
        Finish(*entry);
    }  // else: AfterSuspend destroys it at its next suspension
}

void TaskScheduler::StopAllOwnedBy(const Object& owner) {
    const uint64_t ownerId = owner.GetInstanceId();
    std::vector<TaskHandle> victims;
    for (const auto& entry : m_tasks) {
        if (!entry->stopped && entry->owned && entry->ownerId == ownerId) {
            victims.emplace_back(entry->id);
        }
    }
    Busy busy(*this);
    for (TaskHandle handle : victims) {
        Stop(handle);
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    const Entry* entry = Find(handle);
    return entry && IsLive(*entry);
}

size_t TaskScheduler::Count() const {
    return static_cast<size_t>(std::count_if(m_tasks.begin(), m_tasks.end(),
                                             [](const auto& entry) { return IsLive(*entry); }));
}

void TaskScheduler::RunFrame(double gameTime, uint64_t frame) {
    if (m_busy > 0) {
        Log::Error(
            "TaskScheduler::RunFrame called from inside a task; only the frame loop calls it");
        return;
    }
    Busy busy(*this);
    m_openFrame = frame;
    m_time = gameTime;
    // Waits requested before this frame was named belong to it and take its time.
    for (const auto& entry : m_tasks) {
        if (!entry->stopped && !entry->frame) {
            entry->frame = frame;
            entry->endTime = gameTime + WaitSeconds(entry->run.seconds);
        }
    }
    const size_t count = m_tasks.size();  // tasks started during the pass wait for a later one
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_tasks[i];
        if (entry.stopped) {
            continue;
        }
        if (OwnerGone(entry)) {
            entry.stopped = true;
            Finish(entry);
            continue;
        }
        if (entry.frame == frame) {
            continue;  // suspended in this frame (before or during this pass)
        }
        bool due = false;
        switch (entry.run.wait) {
            case detail::TaskWait::NextFrame:
                due = true;
                break;
            case detail::TaskWait::Seconds:
                due = entry.endTime <= gameTime;
                break;
            case detail::TaskWait::Until: {
                const std::function<bool()>* predicate = entry.run.until;
                if (!predicate || !*predicate) {
                    due = true;
                    break;
                }
                entry.running = true;  // a predicate that stops its own task must not free itself
                try {
                    due = (*predicate)();
                } catch (...) {
                    LogFailure(std::current_exception());
                    entry.stopped = true;
                }
                entry.running = false;
                if (entry.stopped) {
                    Finish(entry);
                    due = false;
                }
                break;
            }
            case detail::TaskWait::EndOfFrame:
            case detail::TaskWait::None:
                break;
        }
        if (due) {
            Resume(entry);
        }
    }
}

void TaskScheduler::RunEndOfFrame() {
    if (m_busy > 0) {
        Log::Error(
            "TaskScheduler::RunEndOfFrame called from inside a task; only the frame loop calls it");
        return;
    }
    {
        Busy busy(*this);
        const size_t count = m_tasks.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *m_tasks[i];
            if (entry.stopped) {
                continue;
            }
            if (OwnerGone(entry)) {
                entry.stopped = true;
                Finish(entry);
                continue;
            }
            if (entry.run.wait == detail::TaskWait::EndOfFrame) {
                Resume(entry);
            }
        }
    }
    m_openFrame.reset();  // what follows belongs to the next frame
}

TaskScheduler::Entry* TaskScheduler::Find(TaskHandle handle) const {
    if (!handle.IsValid()) {
        return nullptr;
    }
    auto it = std::lower_bound(
        m_tasks.begin(), m_tasks.end(), handle.Id(),
        [](const std::unique_ptr<Entry>& entry, uint64_t id) { return entry->id < id; });
    return it != m_tasks.end() && (*it)->id == handle.Id() ? it->get() : nullptr;
}

bool TaskScheduler::OwnerGone(const Entry& entry) {
    return entry.owned && entry.owner.IsNull();
}

bool TaskScheduler::IsLive(const Entry& entry) {
    return !entry.stopped && !OwnerGone(entry);
}

void TaskScheduler::Resume(Entry& entry) {
    entry.run.wait = detail::TaskWait::None;
    entry.run.until = nullptr;
    entry.running = true;
    entry.run.leaf.resume();
    entry.running = false;
    AfterSuspend(entry);
}

void TaskScheduler::AfterSuspend(Entry& entry) {
    auto root = entry.task.m_handle;
    if (root.done()) {
        if (root.promise().exception) {
            LogFailure(root.promise().exception);
        }
        entry.stopped = true;
        Finish(entry);
        return;
    }
    if (entry.stopped) {
        Finish(entry);  // stopped from inside itself: destroyed now that it has suspended
        return;
    }
    if (entry.run.wait == detail::TaskWait::None) {
        Log::Error("Task failed: suspended on an awaitable that is neither a task wait nor a Task");
        entry.stopped = true;
        Finish(entry);
        return;
    }
    entry.frame = m_openFrame;
    if (m_openFrame) {
        entry.endTime = m_time + WaitSeconds(entry.run.seconds);
    }
}

void TaskScheduler::Finish(Entry& entry) {
    // Move the frame out first: its locals' destructors may call back into the scheduler and must
    // find this entry already stopped and empty.
    Task<> dying = std::move(entry.task);
    entry.run = {};
    entry.owner.Reset();
    m_needsCompact = true;
}

void TaskScheduler::Compact() {
    if (m_destroying || !m_needsCompact) {
        return;
    }
    m_needsCompact = false;
    std::erase_if(m_tasks, [](const std::unique_ptr<Entry>& entry) {
        return entry->stopped && !entry->running && !entry->task.IsValid();
    });
}

}  // namespace engine
