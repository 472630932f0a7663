#include "game/vehicle/MathExtentions.h"

#include "engine/math/Mathf.h"

namespace Vexa {

float MathExtentions::Clamp(float value) {
    return engine::Mathf::Clamp01(value);
}
float MathExtentions::Clamp(float value, float minValue, float maxValue) {
    return engine::Mathf::Clamp(value, minValue, maxValue);
}
int MathExtentions::Clamp(int value, int minValue, int maxValue) {
    return engine::Mathf::Clamp(value, minValue, maxValue);
}
float MathExtentions::AbsClamp(float value) {
    return engine::Mathf::Min(engine::Mathf::Abs(value), 1.0f);
}

int MathExtentions::Repeat(int value, int minValue, int maxValue) {
    if (maxValue < minValue) return minValue;
    // One whole turn per step would loop for a long time on a far-off value; the remainder
    // lands on the same index.
    const long long span = static_cast<long long>(maxValue) - minValue + 1;
    long long offset = (static_cast<long long>(value) - minValue) % span;
    if (offset < 0) offset += span;
    return static_cast<int>(minValue + offset);
}

int MathExtentions::ToInt(float value) {
    return engine::Mathf::RoundToInt(value);
}

}  // namespace Vexa
