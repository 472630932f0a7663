/*
 * Guards the settings a caller may change, so that one bad value cannot spread through the clocks,
 * and restores the start-up state.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float Time::deltaTime() {
    return inFixedStep_ ? fixedDeltaTime_ : deltaTime_;
}

void Time::SetFixedDeltaTime(float step) {
    // Tested before the clamp because NaN compares false with everything and would pass it; 0 or
    // -1 becomes 0.0001.
    if (!std::isfinite(step)) {
        Log::Error("Time: refused fixed step {}", step);
        return;
    }
    fixedDeltaTime_ = step < 0.0001f ? 0.0001f : step;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time: refused time scale {}", scale);
        return;
    }
    timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float t) {
    // Zero, negative and non-finite limits are ignored without a log, keeping the previous one.
    if (std::isfinite(t) && t > 0.0f) maximumDeltaTime_ = t;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0.0f;
    time_ = unscaledTime_ = levelLoadTime_ = fixedTime_ = 0.0;
    fixedDeltaTime_ = kDefaultFixedDeltaTime;
    timeScale_ = 1.0f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
    fixedStepCount_ = 0;
}

}  // namespace engine
