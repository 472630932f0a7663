#pragma once
// Small numeric helpers shared by the vehicle framework.
namespace Vexa {

struct MathExtentions {
    static float Abs(float value) { return value < 0.0f ? -value : value; }
    static int Abs(int value) { return value < 0 ? -value : value; }
    // Into [0, 1].
    static float Clamp(float value);
    static float Clamp(float value, float minValue, float maxValue);
    static int Clamp(int value, int minValue, int maxValue);
    // min(|value|, 1).
    static float AbsClamp(float value);
    // Wraps an index into [minValue, maxValue] by whole turns of (maxValue - minValue + 1), so
    // stepping past the last car or camera preset comes back to the first. An empty range
    // (maxValue < minValue) answers minValue.
    static int Repeat(int value, int minValue, int maxValue);
    // Nearest whole number (halves go to the even neighbour).
    static int ToInt(float value);
};

}  // namespace Vexa
