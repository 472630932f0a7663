#pragma once
// The clocks the game reads. The runtime advances them; inside a physics step deltaTime()
// reads as the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float smoothDeltaTime() { return smoothDeltaTime_; }
    // Float steps grow with the value: near 100000 s they are about 0.008 s apart. Use
    // timeAsDouble() for long sessions.
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    // Reads the same total as unscaledTime(), not a system clock, so it stands still between
    // updates of that total.
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    // Subtracts in double before narrowing, which keeps short spans precise late in a session.
    static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step);  // clamped to >= 0.0001 s
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale);  // negative or NaN is refused (logged)
    // The most game time (scaled) one frame may advance.
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float t);
    static int frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    static uint64_t fixedStepCount() { return fixedStepCount_; }

    static constexpr float kDefaultFixedDeltaTime = 0.013f;

    // Back to start-up values (new runtime, tests).
    static void Reset();

private:
    friend class Runtime;
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float smoothDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline int frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline uint64_t fixedStepCount_ = 0;
};

}  // namespace engine
