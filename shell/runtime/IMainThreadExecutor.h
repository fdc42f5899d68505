#pragma once
#include <functional>

namespace shell {

// Runs actions on the game's main thread; the way in for callbacks that arrive on other threads.
class IMainThreadExecutor {
public:
    virtual ~IMainThreadExecutor() = default;
    // Callable from any thread. The action runs in a later drain on the main thread; an empty
    // action is allowed and does nothing.
    virtual void ExecuteInMainThread(std::function<void()> action) = 0;
    // The object to keep for calls from other threads: it lives at least as long as this one, and
    // a scene component answers the process-wide queue it forwards to, which outlives the scene.
    virtual IMainThreadExecutor& CrossThreadEntry() { return *this; }
};

}  // namespace shell
