#pragma once

#include "platform/Coroutine.h"

#include <exception>
#include <utility>

// A timed sequence: a coroutine that waits in scaled seconds or for the next frame. It runs at once up to
// its first wait; its owner object resumes it once per frame and destroys it with itself.
class Sequence {
public:
    struct promise_type {
        float waitSeconds = 0;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Release();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Release(); }

    bool Done() const { return !handle || handle.done(); }
    // Counts the wait down by the frame's scaled time and resumes the coroutine once it is due.
    void Advance(float deltaTime) {
        if (Done()) {
            return;
        }
        auto& promise = handle.promise();
        promise.waitSeconds -= deltaTime;
        if (promise.waitSeconds <= 0) {
            handle.resume();
        }
    }

private:
    explicit Sequence(Handle h) : handle(h) {}
    void Release() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }

    Handle handle;
};

// co_await Wait(seconds): resume once that much scaled time has passed (at the earliest, next frame).
struct Wait {
    float seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitSeconds = 0; }
    void await_resume() const noexcept {}
};
