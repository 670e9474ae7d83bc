#pragma once
// The waits a Task can `co_await`; the TaskScheduler resumes the task when the wait is over (the
// table in TaskScheduler.h says in which frame stage). Each is a small awaiter that only records
// the request in the root task's run; it can be awaited only inside an engine::Task.
//
//   co_await NextFrame{};                       // the next frame's RunFrame
//   co_await WaitForSeconds{0.1f};              // game time, as told to RunFrame each frame
//   co_await EndOfFrame{};                      // this frame's RunEndOfFrame
//   co_await WaitUntil{[&] { return done; }};   // predicate checked once per RunFrame
#include <concepts>
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"

namespace engine {

namespace detail {
template <class P>
concept TaskPromiseType = std::derived_from<P, TaskPromiseBase>;
}  // namespace detail

// Resumes in the next frame's RunFrame pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> self) const noexcept {
        self.promise().run->Suspend(self, detail::TaskWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first RunFrame pass of a later frame whose game time is at least the requesting
// frame's game time + seconds. Zero, negative or NaN seconds wait one frame, like NextFrame.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> self) const noexcept {
        detail::TaskRun& run = *self.promise().run;
        run.Suspend(self, detail::TaskWait::Seconds);
        run.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes in RunEndOfFrame of the frame it was requested in (requested during RunEndOfFrame
// itself: the next frame's).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> self) const noexcept {
        self.promise().run->Suspend(self, detail::TaskWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first RunFrame pass of a later frame in which `predicate` returns true. The
// predicate is called once per RunFrame pass, from the frame after the request on, never in the
// frame of the request. An empty predicate counts as true. A predicate that throws ends the root
// task like an exception escaping its body.
//
// @warning GCC 12 (the project's compiler) destroys twice an aggregate or a lambda temporary with
// non-trivially-destructible members that is written inside a `co_await` (or `co_yield`) operand
// (it keeps two bitwise copies; clang does not). That is why WaitUntil has a constructor instead
// of being an aggregate, and why it refuses an inline lambda that owns something: capture `this`,
// references, pointers and numbers freely, but name a lambda that captures a std::string, a Ref,
// a shared_ptr... before the co_await and pass it as an lvalue:
//
//   co_await WaitUntil{[this] { return m_ready; }};            // fine
//   auto loaded = [op = m_operation] { return op->IsDone(); }; // op is a shared_ptr: name it
//   co_await WaitUntil{loaded};
//
// The same holds for the arguments of a nested task (`co_await Load(Settings{path})` with an
// aggregate Settings holding a std::string): build them in a named local first.
class WaitUntil {
public:
    template <class F>
        requires std::constructible_from<std::function<bool()>, F&&>
    WaitUntil(F&& predicate)  // NOLINT(google-explicit-constructor): `WaitUntil{lambda}`
        : predicate(std::forward<F>(predicate)) {
#if defined(__GNUC__) && !defined(__clang__)
        using Stored = std::remove_cvref_t<F>;
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<Stored> ||
                          std::is_same_v<Stored, std::function<bool()>>,
                      "GCC destroys a temporary lambda that owns its captures twice inside "
                      "co_await: name the lambda first and pass it as an lvalue (TaskWaits.h)");
#endif
    }

    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> self) const noexcept {
        detail::TaskRun& run = *self.promise().run;
        run.Suspend(self, detail::TaskWait::Until);
        run.until = &predicate;  // this awaiter lives in the suspended frame until it resumes
    }
    void await_resume() const noexcept {}

    std::function<bool()> predicate;
};

}  // namespace engine
