/*
 * Advances, removes and spawns particles in frame steps. Update picks a clock and hands the step
 * to Simulate, which first ages and moves the living particles, then, while playing, turns elapsed
 * time into new ones through Emit and EmitOne and rolls the cycle over. Play, Pause and Stop
 * switch the state that Simulate reads and share the cycle time and emission debt with it. New
 * particles go to the end of the array and removal keeps the order, which gives Draw its
 * oldest-first order.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Ages within this of the lifetime count as expired, so that frame steps that add up to the
// lifetime in decimal (0.1 s × 20) end a particle on that frame.
constexpr float AGE_TOLERANCE = 1e-5f;

Vector3 Rotated(Vector3 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// A negative startSpeed sends particles against the direction, and a negative randomSeed still
// seeds, since only zero selects the automatic sequence.
void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& b) {
    b.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate, CanBeZero)
        .Field("burstCount", &ParticleSystem::burstCount, CanBeZero)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed, CanBeZero | CanBeNegative)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("direction", &ParticleSystem::direction)
        .Field("spreadAngle", &ParticleSystem::spreadAngle, CanBeZero)
        .Field("emitRadius", &ParticleSystem::emitRadius, CanBeZero)
        .Field("gravity", &ParticleSystem::gravity, CanBeZero | CanBeNegative)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("randomSeed", &ParticleSystem::randomSeed, CanBeZero | CanBeNegative)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Pause", &ParticleSystem::Pause)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

// Runs at the first emission, so a randomSeed set before then takes effect and a later change does
// not. The static value is shared by all systems, so each one seeded advances it and two unseeded
// systems differ.
void ParticleSystem::SeedIfNeeded() {
    if (_seeded) return;
    _seeded = true;
    static std::uint32_t next = 0x9e3779b9u;
    next = next * 1664525u + 1013904223u;
    _random.seed(randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : next);
}

// Resuming from Paused keeps the cycle time and debt and brings no burst; only a start from
// Stopped resets both and begins a new cycle.
void ParticleSystem::Play() {
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing) return;
    _state = State::Playing;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Stop(bool clear) {
    _state = State::Stopped;
    _cycleTime = 0;
    _emitDebt = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

// Room is checked before each particle, so a burst that does not fit is cut short rather than
// refused whole.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(_particles.size()) >= maxParticles) return;
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    SeedIfNeeded();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const Transform& t = GetTransform();
    const float worldRotation = t.Rotation();
    Particle p;
    p.position = t.Position();
    if (emitRadius > 0) {
        // Uniform over the disc: the square root keeps the centre from crowding.
        const float r = emitRadius * std::sqrt(unit(_random));
        const float a = unit(_random) * 2 * std::numbers::pi_v<float>;
        p.position += Vector3(r * std::cos(a), r * std::sin(a), 0);
    }
    // A zero vector cannot be normalised, so it falls back to straight up.
    Vector3 dir = direction.Magnitude() > 0 ? direction / direction.Magnitude() : Vector3(0, 1, 0);
    const float spread = std::clamp(spreadAngle, 0.f, 360.f);
    // With spreadAngle 30 the random part runs from -15 to +15 degrees, on top of the object's own
    // rotation.
    dir = Rotated(dir, worldRotation + (unit(_random) - 0.5f) * spread);
    p.velocity = dir * startSpeed;
    p.size = startSize;
    p.color = startColor;
    p.lifetime = startLifetime;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(double seconds) {
    // The negated test also turns away a NaN step, which a plain "seconds <= 0" would let through.
    if (_state == State::Paused || !(seconds > 0)) return;
    const float dt = static_cast<float>(seconds);

    // Runs before emission, so particles made in this step start at age 0 and do not move until
    // the next one. Colour is blended from the current startColor and endColor, so changing those
    // recolours living particles, while size and lifetime stay as they were at emission.
    std::erase_if(_particles, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime - AGE_TOLERANCE) return true;
        // Velocity changes first and the new value moves the particle: from rest, gravity -10 and
        // a 0.1 s step give velocity -1 and a move of -0.1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color::Lerp(startColor, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1);
        return false;
    });

    if (_state != State::Playing) return;
    double emitting = seconds;
    const bool cycles = duration > 0;
    // The last step of a single cycle emits only for the time left: 4.9 s into a 5 s cycle, a 0.3
    // s step counts as 0.1 s.
    if (cycles && !looping) emitting = std::max(0.0, std::min(seconds, duration - _cycleTime));
    _emitDebt += std::max(0.f, emissionRate) * emitting;
    // A tiny tolerance, so that 0.1 s × 10 at 10 per second makes 10, not 9.
    const double whole = std::floor(_emitDebt + 1e-9);
    // Settled before Emit, so particles refused by the cap are not owed later. At 25 per second
    // and 0.1 s steps, a debt of 2.5 makes 2 and carries 0.5, so the next step makes 3.
    _emitDebt = std::max(0.0, _emitDebt - whole);
    Emit(static_cast<int>(whole));

    _cycleTime += seconds;
    // Without a positive duration no cycle ever ends, so looping is ignored, no further burst
    // comes and emission runs on.
    if (!cycles) return;
    if (!looping) {
        if (_cycleTime >= duration - 1e-9) {
            _state = State::Stopped;
            _cycleTime = 0;
            _emitDebt = 0;
        }
        return;
    }
    if (_cycleTime >= duration - 1e-9) {
        // Every cycle that began during this step brings its burst (the cap bounds a long step).
        const double begun = std::floor((_cycleTime + 1e-9) / duration);
        // With duration 5 and a cycle time of 12, two cycles have begun and 2 seconds remain. The
        // clamp covers a cycle counted slightly early by the tolerance.
        _cycleTime = std::max(0.0, _cycleTime - begun * duration);
        Emit(static_cast<int>(std::min(begun * std::max(0, burstCount), static_cast<double>(maxParticles))));
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && _state == State::Stopped) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Draw(RenderDevice& device, const std::function<Vector2(Vector3)>& worldToScreen) const {
    for (const Particle& p : _particles) {
        const Vector2 centre = worldToScreen(p.position);
        // The conversion may scale and flip; the distance to a point half a size away is the
        // half-side in pixels either way.
        const Vector2 edge = worldToScreen(p.position + Vector3(p.size / 2, 0, 0));
        const float half = std::hypot(edge.x - centre.x, edge.y - centre.y);
        if (!(half > 0)) continue;
        device.DrawFilledRect(Rect(centre.x - half, centre.y - half, 2 * half, 2 * half), p.color);
    }
}

}  // namespace engine
