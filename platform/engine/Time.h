// Frame time of one engine: scaled game time (stops when the time scale is 0) and unscaled time.
// Headless runs use a fixed step (1/30 s by default) so tests are exact; a window uses real time.
// Owned by the engine; main thread only.
#pragma once

#include <chrono>
#include <cstdint>

namespace tw::engine {

class Time {
public:
    enum class ClockMode { FixedStep, RealTime };

    explicit Time(ClockMode mode = ClockMode::FixedStep, double fixedStep = 1.0 / 30.0);

    // Called once at the start of each frame by the engine.
    void BeginFrame();

    void SetTimeScale(double scale);

    double DeltaTime() const { return deltaTime; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double GameTime() const { return gameTime; }          // scaled seconds since start
    double UnscaledTime() const { return unscaledTime; }  // real (or stepped) seconds since start
    double TimeScale() const { return timeScale; }
    std::int64_t FrameCount() const { return frameCount; }
    double FixedDeltaTime() const { return fixedDeltaTime; }
    ClockMode Mode() const { return mode; }

    // Tolerance for comparing accumulated times, so a wait of 1 s at 1/30 s a frame ends on frame 30.
    static constexpr double kEpsilon = 1e-6;

private:
    ClockMode mode;
    double step;                         // seconds a frame under the fixed clock
    double maxDelta = 0.25;              // a stalled window does not leap the game forward
    double fixedDeltaTime = 1.0 / 50.0;  // physics step for fixed-step waits
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
    std::chrono::steady_clock::time_point lastFrame;
};

}  // namespace tw::engine
