#pragma once
// Timed animation routines: drive a function with (elapsed seconds, progress 0..1) for a while.
#include <functional>

#include "engine/core/Routine.h"

namespace shell {

class Animate {
public:
    using Step = std::function<void(float elapsed, float progress)>;
    // Game time: frozen while the time scale is 0.
    static engine::Routine DoScaledTime(float allTime, Step func);
    // Real time: keeps going while the game is paused.
    static engine::Routine DoRealTime(float allTime, Step func);

private:
    static engine::Routine Run(float allTime, Step func, bool realTime);
};

}  // namespace shell
