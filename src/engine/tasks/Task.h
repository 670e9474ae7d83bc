#pragma once
// Task<T>: the return type of a stepwise task, a C++20 coroutine that runs across frames on the
// main thread (modelled on cppcoro's `task`).
//
//   Task<> Countdown(Label& label) {
//       for (int i = 3; i > 0; --i) {
//           label.SetText(std::to_string(i));
//           co_await WaitForSeconds{1.0f};      // waits: TaskWaits.h
//       }
//       int score = co_await LoadScore();      // awaiting another task: its value comes back
//   }
//   TaskHandle h = scheduler.Start(Countdown(label), &component);
//
// Contract:
// - Move-only and the sole owner of its coroutine handle; destroying a Task destroys its frame and,
//   transitively, the frame of any nested task it is suspended in (the nested Task object is a
//   temporary of the suspended `co_await`, so it dies with the frame).
// - Lazily started: calling a task function only creates the frame. It first runs when it is given
//   to `TaskScheduler::Start` (a root task) or when another task `co_await`s it (a nested task).
// - `co_await child` runs the child at once. A child that finishes without suspending hands its
//   result straight back (the parent never suspends); one that suspends suspends the whole chain,
//   and when it finishes later the awaiting task resumes by symmetric transfer. The `co_await`
//   yields the child's value (`Task<T>`) or nothing (`Task<>`). A Task is awaited once; awaiting an
//   empty (moved-from) Task throws std::logic_error at the `co_await`.
// - An exception escaping a nested task's body is rethrown at its parent's `co_await`, where the
//   parent may catch it. One escaping a root task ends that task; the scheduler logs
//   "Task failed: <what>" (nothing reports failure to the caller of Start by exception).
// - A task may only suspend on the scheduler's waits (TaskWaits.h) or on another Task. Suspending
//   on any other awaitable ends the root task with a logged error.
// - GCC 12 destroys twice an aggregate or lambda temporary that owns its members when it is
//   written inside a `co_await` operand (see TaskWaits.h): pass such arguments of a nested task
//   as named locals.
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

class TaskScheduler;

namespace detail {

// What the innermost suspended coroutine of a root task waits for. Written by the waits'
// await_suspend, read by the scheduler after the resume that led to the suspension returns.
enum class TaskWait { None, NextFrame, Seconds, EndOfFrame, Until };

// One per root task, owned by the scheduler; every task nested under the root points at it.
struct TaskRun {
    std::coroutine_handle<> leaf;  // the coroutine to resume when the wait is over
    TaskWait wait = TaskWait::None;
    float seconds = 0.0f;
    const std::function<bool()>* until = nullptr;  // lives in the suspended WaitUntil awaiter

    void Suspend(std::coroutine_handle<> at, TaskWait kind) noexcept {
        leaf = at;
        wait = kind;
    }
};

class TaskPromiseBase {
public:
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            TaskPromiseBase& promise = self.promise();
            // Finishing during the parent's co_await (never suspended): return to that co_await,
            // which goes on without suspending the parent. Otherwise: symmetric transfer.
            if (promise.startingFromParent || !promise.continuation) {
                return std::noop_coroutine();
            }
            return promise.continuation;
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::coroutine_handle<> continuation;  // the awaiting task; null for a root task
    bool startingFromParent = false;       // true while the parent's co_await runs the first step
    TaskRun* run = nullptr;                // set by the scheduler (root) or the parent's co_await
    std::exception_ptr exception;
};

template <class T>
class TaskPromise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a value or a Ref");
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() noexcept = default;
    explicit Task(Handle handle) noexcept : m_handle(handle) {}
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // True while the Task owns a frame (not default-constructed, moved-from or reset).
    bool IsValid() const noexcept { return static_cast<bool>(m_handle); }
    // True once the body has run to its end (returned or let an exception escape).
    bool IsDone() const noexcept { return !m_handle || m_handle.done(); }

    auto operator co_await() & noexcept { return Awaiter{m_handle}; }
    auto operator co_await() && noexcept { return Awaiter{m_handle}; }

private:
    friend class TaskScheduler;

    struct Awaiter {
        Handle child;

        bool await_ready() const noexcept { return !child || child.done(); }
        // Runs the child's first step now. A child that finishes without suspending hands back
        // at once (false: the parent does not suspend), so a loop of synchronous children uses
        // no stack even where the compiler does not turn symmetric transfer into a tail call
        // (GCC at -O0). A child that suspends resumes the parent by symmetric transfer when it
        // finishes later.
        template <class P>
            requires std::derived_from<P, detail::TaskPromiseBase>
        bool await_suspend(std::coroutine_handle<P> parent) {
            detail::TaskPromiseBase& promise = child.promise();
            promise.continuation = parent;
            promise.run = parent.promise().run;
            promise.startingFromParent = true;
            child.resume();
            promise.startingFromParent = false;
            return !child.done();
        }
        T await_resume() {
            if (!child) {
                throw std::logic_error("awaited an empty Task");
            }
            return child.promise().TakeResult();
        }
    };

    void Reset() noexcept {
        if (m_handle) {
            std::exchange(m_handle, {}).destroy();
        }
    }

    Handle m_handle;
};

namespace detail {

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept {
        return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
    }
    template <class U>
        requires std::convertible_to<U&&, T>
    void return_value(U&& value) noexcept(std::is_nothrow_constructible_v<T, U&&>) {
        m_value.emplace(std::forward<U>(value));
    }
    T TakeResult() {
        if (exception) {
            std::rethrow_exception(std::exchange(exception, {}));
        }
        if (!m_value) {
            throw std::logic_error("a Task's value was taken twice");
        }
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept {
        return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this));
    }
    void return_void() noexcept {}
    void TakeResult() {
        if (exception) {
            std::rethrow_exception(std::exchange(exception, {}));
        }
    }
};

}  // namespace detail

}  // namespace engine
