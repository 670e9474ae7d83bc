#pragma once
// Generator<T>: a synchronous generator coroutine (modelled on cppcoro's `generator`), for step
// sequences that are pulled one value at a time, such as the translation downloaders' steps.
//
//   Generator<int> Countdown(int from) {
//       for (int i = from; i > 0; --i) co_yield i;
//   }
//   for (int i : Countdown(3)) { ... }            // 3, 2, 1
//
//   Generator<Step> steps = Plan();               // or stepped by hand
//   while (steps.Next()) Use(steps.Current());
//
// Contract:
// - Move-only, the sole owner of its coroutine handle; the destructor destroys the frame (a
//   generator abandoned half way runs its locals' destructors then).
// - Lazily started: the body runs only when Next() (or begin()) is called, up to the next
//   `co_yield` or to its end.
// - Next() returns true when a value was yielded, which Current() then returns until the next
//   Next(); false once the body has ended (and for an empty or finished generator). An exception
//   escaping the body is rethrown from that Next() (or begin() / ++), after which the generator
//   is finished.
// - begin() steps once (it is Next()); iterating a generator a second time continues from where
//   it stands. Current() / operator* are only valid after a step that yielded.
// - `co_await` is not allowed inside a generator body (it would suspend the caller's Next()).
// - Current() refers to the yielded object itself, which lives in the suspended frame until the
//   next step; copy it to keep it.
//
// @warning GCC 12 (the project's compiler) destroys twice an aggregate temporary with
// non-trivially-destructible members written in a `co_yield` operand (`co_yield Step{name}` with
// a std::string member double-frees it). Yielding such an rvalue is refused at compile time under
// GCC: build the value in a named local and `co_yield local;` (or give the type a constructor).
#include <coroutine>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class [[nodiscard]] Generator {
public:
    static_assert(!std::is_reference_v<T>, "Generator<T&> is not supported; yield values");

    class promise_type {
    public:
        Generator get_return_object() noexcept {
            return Generator(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(const T& value) noexcept {
            m_value = std::addressof(value);
            return {};
        }
        std::suspend_always yield_value(T&& value) noexcept {
#if defined(__GNUC__) && !defined(__clang__)
            static_assert(!std::is_aggregate_v<T> || std::is_trivially_destructible_v<T>,
                          "GCC destroys an aggregate temporary that owns its members twice inside "
                          "co_yield: build it in a named local and co_yield that (Generator.h)");
#endif
            m_value = std::addressof(value);
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { m_exception = std::current_exception(); }
        template <class U>
        std::suspend_never await_transform(U&&) = delete;  // no co_await in a generator

    private:
        friend class Generator;
        const T* m_value = nullptr;
        std::exception_ptr m_exception;
    };

    using Handle = std::coroutine_handle<promise_type>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::input_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_cv_t<T>;
        using reference = const T&;
        using pointer = const T*;

        Iterator() = default;
        explicit Iterator(Generator* generator) : m_generator(generator) {}
        reference operator*() const { return m_generator->Current(); }
        pointer operator->() const { return std::addressof(m_generator->Current()); }
        Iterator& operator++() {
            m_generator->Next();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return !it.m_generator || it.m_generator->IsDone();
        }

    private:
        Generator* m_generator = nullptr;
    };

    Generator() noexcept = default;
    explicit Generator(Handle handle) noexcept : m_handle(handle) {}
    Generator(Generator&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() { Reset(); }

    // Runs the body to its next co_yield (true) or to its end (false); rethrows what escaped it.
    bool Next() {
        if (IsDone()) {
            return false;
        }
        m_handle.promise().m_value = nullptr;
        m_handle.resume();
        if (m_handle.promise().m_exception) {
            std::rethrow_exception(std::exchange(m_handle.promise().m_exception, {}));
        }
        return !m_handle.done();
    }
    // The value of the last step that yielded. Precondition: the last Next() returned true.
    const T& Current() const { return *m_handle.promise().m_value; }
    // True for an empty generator and once the body has ended.
    bool IsDone() const noexcept { return !m_handle || m_handle.done(); }

    Iterator begin() {
        Next();
        return Iterator(this);
    }
    std::default_sentinel_t end() const noexcept { return {}; }

private:
    void Reset() noexcept {
        if (m_handle) {
            std::exchange(m_handle, {}).destroy();
        }
    }

    Handle m_handle;
};

}  // namespace engine
