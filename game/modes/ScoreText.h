#pragma once
// Texts the score modes share: a score multiplier shown with one truncated decimal ("1.3X") and
// the font size that grows with it.
#include <algorithm>
#include <cmath>
#include <string>

namespace ScoreText {

// Tenths of the multiplier, truncated (1.37 gives 13).
inline int Tenths(float multiplier) {
    return static_cast<int>(multiplier * 10.0f);
}

inline std::string Multiplier(float multiplier) {
    const int t = Tenths(multiplier);
    return std::to_string(t / 10) + "." + std::to_string(t % 10) + "X";
}

// The multiplier label's largest font size: t^0.6 + 30, kept in [30, 60].
inline float MultiplierFontSize(float multiplier) {
    const int t = std::max(0, Tenths(multiplier));
    return std::clamp(std::pow(static_cast<float>(t), 0.6f) + 30.0f, 30.0f, 60.0f);
}

// "+" and the integer part of a running score.
inline std::string Gain(float score) {
    return "+" + std::to_string(static_cast<long long>(score));
}

}  // namespace ScoreText
