#pragma once
// A 2D particle emitter. Particles are simulated in world space (they stay where they were
// emitted when the object moves), in game time unless useUnscaledTime, and kept in a plain array
// that the scene renderer draws as small quads: Particles() gives world position, size and colour.
//
// Play starts emitting (or resumes after Pause); Pause freezes everything; Stop ends emission and
// lets the living particles run out (Stop(true) also removes them); Clear removes them. A cycle
// lasts `duration` seconds and begins with `burstCount` particles; a looping system starts the
// next cycle, another stops emitting. A disabled system does not simulate.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/ClassBuilder.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderDevice;

struct Particle {
    Vector3 position;    // world units
    Vector3 velocity;    // world units per second
    float size = 0;      // world units across
    Color color;         // current colour (start to end colour over the particle's life)
    float age = 0;       // seconds lived
    float lifetime = 0;  // seconds it lives in all
};

class ParticleSystem : public Component {
    ENGINE_CLASS(ParticleSystem, Component)
public:
    bool playOnAwake = true;  // starts playing whenever it is enabled while stopped
    bool looping = true;      // false: one cycle, then emission stops
    float duration = 5;       // seconds per cycle
    float emissionRate = 10;  // particles per second
    int burstCount = 0;       // particles emitted at once when a cycle begins
    float startLifetime = 2;  // seconds
    float startSpeed = 1;     // world units per second
    float startSize = 0.2f;   // world units
    Color startColor = Color::White();
    Color endColor = Color::White();  // colour at the end of a particle's life (lerped)
    Vector3 direction{0, 1, 0};       // emission direction in the object's frame
    float spreadAngle = 30;           // degrees: particles leave within ±half of it around `direction`
    float emitRadius = 0;             // world units: start points spread over a disc of this radius
    Vector3 gravity{0, 0, 0};         // world units per second², added to every velocity
    int maxParticles = 1000;          // emission beyond this many living particles is dropped
    bool useUnscaledTime = false;     // real time: runs on while the game is paused
    int randomSeed = 0;               // 0: a different sequence per system

    void Play();
    void Pause();
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (within the cap), whether or not the system is playing.
    void Emit(int count);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped; }
    // Playing, or particles still alive.
    bool IsAlive() const { return IsPlaying() || !_particles.empty(); }
    // Seconds into the current cycle.
    double CycleTime() const { return _cycleTime; }
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    // Advances the simulation by `seconds` as a frame would (tests, tools).
    void Simulate(double seconds);
    // Draws every particle as a square of its size and colour, oldest first; `worldToScreen`
    // maps world points to screen pixels (the camera's conversion).
    void Draw(RenderDevice& device, const std::function<Vector2(Vector3)>& worldToScreen) const;

    void OnEnable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    static void Reflect(ClassBuilder<ParticleSystem>& b);
    void EmitOne();
    void SeedIfNeeded();

    State _state = State::Stopped;
    double _cycleTime = 0;
    double _emitDebt = 0;  // fractional particles owed by the emission rate
    bool _seeded = false;
    std::mt19937 _random;
    std::vector<Particle> _particles;
};

}  // namespace engine
