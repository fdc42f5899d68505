#pragma once
// Resumable step routines on C++20 coroutines.
//
//   Routine Blink(Image* img) {
//       while (true) { img->SetEnabled(!img->Enabled()); co_await WaitForSeconds(0.5); }
//   }
//   handle = component->StartRoutine(Blink(img));
//
// Starting a routine runs its first step at once. A suspended routine resumes once per frame at
// the earliest, after the frame's updates, when its wait is over. `co_await OtherRoutine()` runs
// the inner routine to its end first (it starts at once, too). A routine started on a component
// stops when the component's object is destroyed or deactivated, or by StopRoutine. An error
// raised inside a routine is logged and ends that routine only.
//
// g++ 12 destroys temporaries inside a co_await operand twice. Build the awaited object (and any
// lambda with captures that own something) in a named variable first:
//   auto ready = [task] { return task->IsDone(); };
//   co_await WaitUntil(ready);
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While };

// The wait of one started routine chain (shared by the routine and every routine it awaits).
struct RoutineState {
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    WaitKind wait = WaitKind::None;
    bool finished = false;
    double until = 0;                     // clock value for the seconds waits
    std::function<bool()> condition;      // Until / While
    std::int64_t suspendedFrame = -1;     // never resumes in the frame it suspended in
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from a per-thread pool of a few sizes: queued one-step routines and short
        // waits are made and freed by the thousand each frame.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& other) noexcept : _h(std::exchange(other._h, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _h = std::exchange(other._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

namespace detail {
// Records the wait on the awaiting routine's chain; implemented with the scheduler.
void SuspendOn(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> condition);
}

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Game seconds: scaled by the time scale, frozen at scale 0.
struct WaitForSeconds {
    double seconds = 0;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::GameSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Real seconds: ignore the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendOn(h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Checked once per frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, WaitKind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, WaitKind::While, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

// Names a started routine; reads as stopped once it has ended.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

}  // namespace engine
