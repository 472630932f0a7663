#include "engine/math/Mathf.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    // Critically damped spring, integrated with a cheap Pade-style approximation of
    // exp(-omega * dt) that stays stable for large time steps.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Landing on or beyond the target means the step was too large: stop exactly on it. This
    // includes starting on the target with some velocity left, which would otherwise carry on
    // past it.
    const float toTarget = originalTarget - current;
    const float past = output - originalTarget;
    if (toTarget > 0.0f ? past >= 0.0f : (toTarget < 0.0f ? past <= 0.0f : true)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Gamma(float value, float absMax, float gamma) {
    if (!(absMax > 0.0f)) return value;
    const bool negative = value < 0.0f;
    const float absValue = std::fabs(value);
    if (absValue > absMax) return value;
    const float result = std::pow(absValue / absMax, gamma) * absMax;
    return negative ? -result : result;
}

float Mathf::LinearToGammaSpace(float linear) {
    if (linear <= 0.0f) return 0.0f;
    if (linear <= 0.0031308f) return linear * 12.92f;
    return 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float Mathf::GammaToLinearSpace(float gamma) {
    if (gamma <= 0.0f) return 0.0f;
    if (gamma <= 0.04045f) return gamma / 12.92f;
    return std::pow((gamma + 0.055f) / 1.055f, 2.4f);
}

}  // namespace engine
