#pragma once
// Scalar helpers shared by the whole engine and the game. Everything works on float.
// Angles are degrees everywhere except the trigonometric wrappers (Sin, Cos, ..., Atan2),
// which take and return radians like the C library; use Deg2Rad / Rad2Deg to convert.
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive float (a denormal, 1.401298e-45f), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    // True when a and b differ by less than one part in a million of the larger magnitude (or
    // by a few denormals near zero). Equal infinities also compare approximately equal.
    static bool Approximately(float a, float b) {
        if (a == b) return true;
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    static float Abs(float v) { return std::fabs(v); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Mixed argument types (Min(speed, 0), Clamp(t, 0, 1)) resolve here instead of being
    // ambiguous between the float and int overloads: float wins if any argument is floating.
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr auto Min(A a, B b) {
        if constexpr (std::is_floating_point_v<std::common_type_t<A, B>>) {
            return Min(static_cast<float>(a), static_cast<float>(b));
        } else {
            return Min(static_cast<int>(a), static_cast<int>(b));
        }
    }
    template <class A, class B>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
    static constexpr auto Max(A a, B b) {
        if constexpr (std::is_floating_point_v<std::common_type_t<A, B>>) {
            return Max(static_cast<float>(a), static_cast<float>(b));
        } else {
            return Max(static_cast<int>(a), static_cast<int>(b));
        }
    }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }

    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    // Asin/Acos clamp their input to [-1, 1] so a dot product that rounded to 1.0000001 does not
    // turn into NaN.
    static float Asin(float v) { return std::asin(Clamp(v, -1.0f, 1.0f)); }
    static float Acos(float v) { return std::acos(Clamp(v, -1.0f, 1.0f)); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Halves go to the even neighbour: Round(2.5) == 2, Round(3.5) == 4, Round(-2.5) == -2.
    // Independent of the FPU rounding mode.
    static float Round(float v) {
        const float lower = std::floor(v);
        const float fraction = v - lower;  // exact for every float
        if (fraction < 0.5f) return lower;
        if (fraction > 0.5f) return lower + 1.0f;
        return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
    }
    // The *ToInt functions saturate at the int range and map NaN to 0.
    static int FloorToInt(float v) { return ToIntSaturated(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntSaturated(std::ceil(v)); }
    static int RoundToInt(float v) { return ToIntSaturated(Round(v)); }

    // 1 for zero and positive values (including -0), -1 for negative values.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    // A designer value made usable: non-finite gives `fallback`, otherwise clamped to
    // [min, max]. Callers compare the result with the value to log what they changed.
    static float Usable(float v, float fallback, float min, float max) {
        return std::isfinite(v) ? Clamp(v, min, max) : fallback;
    }
    static constexpr int Clamp(int v, int min, int max) {
        return v < min ? min : (v > max ? max : v);
    }
    template <class A, class B, class C>
    requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && std::is_arithmetic_v<C>
    static constexpr auto Clamp(A v, B min, C max) {
        if constexpr (std::is_floating_point_v<std::common_type_t<A, B, C>>) {
            return Clamp(static_cast<float>(v), static_cast<float>(min), static_cast<float>(max));
        } else {
            return Clamp(static_cast<int>(v), static_cast<int>(min), static_cast<int>(max));
        }
    }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp between two angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Moves current towards target by at most maxDelta, never past it. A negative maxDelta
    // moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // MoveTowards for angles in degrees: goes the short way and lands exactly on target
    // (not on target + 360k).
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped spring towards target, roughly reaching it after smoothTime seconds.
    // velocity is state the caller keeps between frames. Never overshoots target; the speed
    // is capped at maxSpeed (pass Infinity for no cap). smoothTime is clamped to >= 0.0001.
    // A deltaTime <= 0 leaves current and velocity unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // SmoothDamp for angles in degrees, taking the short way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // Hermite ease between from and to (t clamped to [0, 1]).
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Wraps t into [0, length). Returns 0 for length <= 0.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
        return r >= length ? 0.0f : r;
    }
    // Goes 0 -> length -> 0 as t increases; period 2 * length. Returns 0 for length <= 0.
    static float PingPong(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }

    static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    // Smallest power of two >= v. 0 for v <= 0 and for v above the largest int power of two.
    static constexpr int NextPowerOfTwo(int v) {
        if (v <= 0 || v > (1 << 30)) return 0;
        int p = 1;
        while (p < v) p <<= 1;
        return p;
    }
    // Nearest power of two (the larger one on a tie, e.g. 3 -> 4, 6 -> 8). 0 for v <= 0.
    static constexpr int ClosestPowerOfTwo(int v) {
        if (v <= 0) return 0;
        if (v > (1 << 30)) return 1 << 30;
        const int next = NextPowerOfTwo(v);
        const int prev = next > 1 ? next >> 1 : 1;
        return (next - v) <= (v - prev) ? next : prev;
    }

    // Raises |value| / absMax to the power gamma keeping the sign; values beyond absMax pass
    // through unchanged. Returns value when absMax <= 0.
    static float Gamma(float value, float absMax, float gamma);
    // Exact sRGB transfer curves for colour channels. Negative input gives 0; values above 1
    // (HDR) follow the same curve.
    static float LinearToGammaSpace(float linear);
    static float GammaToLinearSpace(float gamma);

private:
    static int ToIntSaturated(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483648.0f) return INT_MAX;
        if (v < -2147483648.0f) return INT_MIN;
        return static_cast<int>(v);
    }
};

}  // namespace engine
