/*
 * Runs one coroutine for both clocks, calling the step once a frame until the time is up.
 */
#include "shell/runtime/Animate.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace shell {

engine::Routine Animate::DoScaledTime(float allTime, Step func) { return Run(allTime, std::move(func), false); }

engine::Routine Animate::DoRealTime(float allTime, Step func) { return Run(allTime, std::move(func), true); }

engine::Routine Animate::Run(float allTime, Step func, bool realTime) {
    float elapsed = 0;
    // The first step comes a frame after the start, never inside the starting call.
    co_await engine::WaitForNextFrame();
    while (true) {
        elapsed += static_cast<float>(realTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
        // A zero or negative duration is over at once, at full progress.
        float progress = allTime > 0 ? std::clamp(elapsed / allTime, 0.0f, 1.0f) : 1.0f;
        // For 0.5 seconds at 0.2 a frame the step gets progress 0.4, 0.8 and 1, but elapsed ends
        // at 0.6, uncapped. An empty step still takes the full time.
        if (func) func(elapsed, progress);
        if (elapsed >= allTime) co_return;
        co_await engine::WaitForNextFrame();
    }
}

}  // namespace shell
