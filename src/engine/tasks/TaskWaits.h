#pragma once
// The waits a Task can `co_await`; the TaskScheduler resumes the task when the wait is over (the
// table in TaskScheduler.h says in which frame stage). Each is a small awaiter that only records
// the request in the root task's run; it can be awaited only inside an engine::Task.
//
//   co_await NextFrame{};                       // the next frame's RunFrame
//   co_await WaitForSeconds{0.1f};              // game time, as told to RunFrame each frame
//   co_await EndOfFrame{};                      // this frame's RunEndOfFrame
//   co_await WaitUntil{[&] { return done; }};   // predicate checked once per RunFrame
#include <coroutine>
#include <functional>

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
struct WaitUntil {
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseType P>
    void await_suspend(std::coroutine_handle<P> self) const noexcept {
        detail::TaskRun& run = *self.promise().run;
        run.Suspend(self, detail::TaskWait::Until);
        run.until = &predicate;  // this awaiter lives in the suspended frame until it resumes
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
