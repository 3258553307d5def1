#pragma once
// Routines: resumable step sequences advanced by the engine once per frame, written as C++
// coroutines:
//
//     Routine blink() { while (true) { toggle(); co_await WaitForSeconds{0.5f}; } }
//     startRoutine(blink());
//
// A routine belongs to the behaviour that started it and dies silently with that behaviour's
// destruction or its object's deactivation. An exception escaping a routine is logged and ends
// that routine only.

#include <coroutine>
#include <exception>

namespace ts {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, EndOfFrame };
    Kind kind = Kind::None;
    double resumeAt = 0;  // scaled game time, for Seconds
    long long frame = 0;  // the frame in which the wait began
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

namespace detail {
double scaledTimeNow();
long long frameNow();
}  // namespace detail

/// Waits this many seconds of scaled game time; resumes on the first frame at or after it.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, detail::scaledTimeNow() + seconds,
                            detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Frame, 0, detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

/// Waits until this frame has been drawn (screen captures read the finished frame here).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, detail::frameNow()};
    }
    void await_resume() const noexcept {}
};

}  // namespace ts
