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
};

}  // namespace shell
