#pragma once
// Breathes the object's scale between two sizes along a sine wave.
#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class PulseBySin : public engine::Component {
    ENGINE_CLASS(PulseBySin, engine::Component)
public:
    engine::Vector3 start{1, 1, 1};   // local scale at the bottom of the wave
    engine::Vector3 target{1, 1, 1};  // local scale at the top of the wave
    float time = 1;                   // pulses per second
    bool useUnscaledTime = true;      // keeps pulsing while the game is paused
    float a = 0;                      // run-time: phase, radians in 0 .. 2π

    void Update() override;

private:
    static void Reflect(engine::ClassBuilder<PulseBySin>& b);
};

}  // namespace game
