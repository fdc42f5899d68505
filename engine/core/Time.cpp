/*
 * Gives class-wide access to the clock of the current world. Every call looks up World::Current()
 * afresh and nothing is stored here, so the values follow whichever world is current.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

double Time::GameTime() { return World::Current().GetTime().time; }
double Time::DeltaTime() { return World::Current().GetTime().deltaTime; }
double Time::UnscaledTime() { return World::Current().GetTime().unscaledTime; }
double Time::UnscaledDeltaTime() { return World::Current().GetTime().unscaledDeltaTime; }
double Time::RealtimeSinceStartup() { return World::Current().GetTime().realtimeSinceStartup; }
double Time::TimeScale() { return World::Current().GetTime().timeScale; }
std::int64_t Time::FrameCount() { return World::Current().GetTime().frameCount; }

void Time::SetTimeScale(double scale) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative values.
    if (!(scale >= 0)) {
        Log::Error("Time scale must be 0 or more; keeping " + std::to_string(TimeScale()));
        return;
    }
    World::Current().GetTime().timeScale = scale;
}

}  // namespace engine
