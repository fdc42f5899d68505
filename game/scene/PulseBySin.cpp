/*
 * Advances a phase each frame and uses its sine to blend the local scale between `start` and
 * `target`.
 */
#include "game/scene/PulseBySin.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void PulseBySin::Reflect(engine::ClassBuilder<PulseBySin>& b) {
    b.Field("start", &PulseBySin::start)
        .Field("target", &PulseBySin::target)
        .Field("time", &PulseBySin::time)
        .Field("useUnscaledTime", &PulseBySin::useUnscaledTime)
        .Field("a", &PulseBySin::a, engine::NonSerialized | engine::HideInInspector);
}

void PulseBySin::Update() {
    constexpr double twoPi = 2 * std::numbers::pi;
    double dt = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // One pulse is 2π radians: at `time` 0.5, a 0.1 s frame adds 0.1π. The wrap keeps the float
    // phase small and so precise.
    double phase = std::fmod(static_cast<double>(a) + dt * time * twoPi, twoPi);
    // fmod keeps the sign of its first argument, so a negative `time` can give a negative
    // remainder.
    if (phase < 0) phase += twoPi;
    // A designer's NaN speed would otherwise stick for good.
    if (!std::isfinite(phase)) phase = 0;
    a = static_cast<float>(phase);
    // Maps the sine from -1..1 to 0..1; phase 0 gives 0.5, halfway between the sizes.
    float t = std::clamp(static_cast<float>((std::sin(phase) + 1) / 2), 0.f, 1.f);
    GetTransform().SetLocalScale(start + (target - start) * t);
}

}  // namespace game
