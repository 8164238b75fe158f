/*
 * Advances the scaled and unscaled clocks once a frame by the same delta, either the fixed step or
 * the measured time.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace tw::engine {

Time::Time(ClockMode mode, double fixedStep)
    : mode(mode), step(fixedStep), lastFrame(std::chrono::steady_clock::now()) {}

void Time::BeginFrame() {
    double delta = step;
    if (mode == ClockMode::RealTime) {
        auto now = std::chrono::steady_clock::now();
        // After a 2 s stall the frame counts 0.25 s; lastFrame still moves to now, so the rest is
        // dropped.
        delta = std::min(std::chrono::duration<double>(now - lastFrame).count(), maxDelta);
        lastFrame = now;
    }
    ++frameCount;
    unscaledDeltaTime = delta;
    unscaledTime += delta;
    deltaTime = delta * timeScale;
    gameTime += deltaTime;
}

void Time::SetTimeScale(double scale) { timeScale = std::max(0.0, scale); }

}  // namespace tw::engine
