#pragma once
// Timed routines as C++20 coroutines. A component starts one with startRoutine(); it runs at once up
// to its first wait, then resumes from the engine's frame:
//
//   co_await wait::seconds(s);      game seconds (scaled; frozen while the time scale is 0)
//   co_await wait::nextFrame();     the next frame
//   co_await wait::endOfFrame();    the end of this frame, after drawing
//   co_await wait::until(cond);     the first later frame at which cond() holds
//
// A routine belongs to the component that started it and stops when that component's object is
// switched off or removed; disabling only the component does not stop it.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitRequest {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitRequest wait;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace wait {

struct Awaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

inline Awaiter seconds(double s) {
    return Awaiter{{WaitRequest::Kind::Seconds, s, {}}};
}
inline Awaiter nextFrame() {
    return Awaiter{{WaitRequest::Kind::NextFrame, 0.0, {}}};
}
inline Awaiter endOfFrame() {
    return Awaiter{{WaitRequest::Kind::EndOfFrame, 0.0, {}}};
}
inline Awaiter until(std::function<bool()> condition) {
    return Awaiter{{WaitRequest::Kind::Until, 0.0, std::move(condition)}};
}

} // namespace wait

using RoutineId = unsigned long long;

} // namespace engine
