#pragma once
// Handing an SDK's answer to the main thread for an owner that may be gone by the time it runs:
// the owner keeps a shared flag, true while it lives (cleared or released when it goes), and the
// action runs only if the flag still reads true on the main thread. Any thread may call this.
#include <functional>
#include <memory>
#include <utility>

#include "shell/runtime/IMainThreadExecutor.h"

namespace shell {

inline void PostWhileAlive(IMainThreadExecutor* executor, std::weak_ptr<bool> alive, std::function<void()> action) {
    if (!executor) return;
    executor->ExecuteInMainThread([alive = std::move(alive), action = std::move(action)] {
        auto live = alive.lock();
        if (live && *live) action();
    });
}

}  // namespace shell
