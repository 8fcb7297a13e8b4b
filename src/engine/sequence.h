// Timed sequences: C++20 coroutines that a behaviour starts with start_sequence and that wait
// with `co_await wait(seconds)` of game time. A sequence runs at once up to its first wait; the
// world resumes it when the wait is over, inside the engine's guard, so a missing reference
// ends that sequence only. Sequences are dropped with their entity.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace kairon {

class sequence {
public:
    struct promise_type {
        float wait_seconds = 0;
        std::exception_ptr failure;

        sequence get_return_object() {
            return sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using handle_type = std::coroutine_handle<promise_type>;

    sequence() = default;
    explicit sequence(handle_type h) : m_handle(h) {}
    sequence(sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    sequence& operator=(sequence&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    sequence(const sequence&) = delete;
    sequence& operator=(const sequence&) = delete;
    ~sequence() {
        if (m_handle) m_handle.destroy();
    }

    // Gives the coroutine up to the scheduler, which destroys it when it ends or is dropped.
    handle_type release() { return std::exchange(m_handle, {}); }

private:
    handle_type m_handle;
};

// `co_await wait(s)`: suspends the sequence for s seconds of game time.
struct wait {
    // A constructor of its own, not aggregate init: `wait(1.5f)` must build with clang too.
    constexpr explicit wait(float s) noexcept : seconds(s) {}
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(sequence::handle_type h) const noexcept {
        h.promise().wait_seconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace kairon
