#pragma once
// Game clock (scaled) and real clock (unscaled) of the current world, read class-wide.
#include <chrono>
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                  // game seconds since start, scaled
    double deltaTime = 0;             // game seconds of this frame
    double unscaledTime = 0;          // real seconds since start, summed per frame
    double unscaledDeltaTime = 0;     // real seconds of this frame
    double realtimeSinceStartup = 0;  // real seconds since start-up
    double timeScale = 1;             // 0 freezes the game clock
    std::int64_t frameCount = 0;      // frames started so far
};

class Time {
public:
    static double GameTime();
    static double DeltaTime();
    static double UnscaledTime();
    static double UnscaledDeltaTime();
    static double RealtimeSinceStartup();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static std::int64_t FrameCount();
};

// Where frame durations come from: the steady clock in the app, a hand-moved one in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() const = 0;
};

class RealClock final : public Clock {
public:
    double NowSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
public:
    double NowSeconds() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace engine
