/*
 * Turns a duration in seconds into zero-padded text, cutting off whatever is smaller than a
 * hundredth.
 */
#include "game/modes/ScoreText.h"

namespace ScoreText {
namespace {

std::string Pad(long long n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string Time(float seconds, bool fullValue) {
    const double t = seconds;
    const long long minutes = static_cast<long long>(t / 60.0);
    const long long secs = static_cast<long long>(std::fmod(t, 60.0));
    const long long hundredths =
        static_cast<long long>(std::fmod(std::fmod(t, 1.0) * 100.0, 100.0));
    if (fullValue) return Pad(minutes) + ":" + Pad(secs) + "," + Pad(hundredths);
    // Under a minute the short form trades minutes for hundredths: 9.25 gives "09:25", while 75.5
    // gives "01:15".
    if (minutes <= 0) return Pad(secs) + ":" + Pad(hundredths);
    return Pad(minutes) + ":" + Pad(secs);
}

}  // namespace ScoreText
