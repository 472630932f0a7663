/*
 * Converts colours to and from hex text and HSV, and applies the sRGB curves channel by channel.
 * Hex text holds 8 bits per channel, so a round trip through it loses precision and values above
 * 1. The HSV pair splits the hue circle into six sectors and leaves brightness above 1 intact.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

// Returns -1 for a non-hex character, which FromHex uses to reject the whole string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to nearest, so 0.5 becomes 127.5 and then 128, written as "80".
int ToByte(float channel) {
    return static_cast<int>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

bool Color::FromHex(std::string_view hex, Color& out) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Both accepted lengths are even, so reading hex[i + 1] in the loop stays in bounds.
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has parsed, so a bad digit late in the text cannot leave a
    // half-changed colour.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string Color::ToHex(bool includeAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    std::string text = "#";
    for (int i = 0; i < (includeAlpha ? 4 : 3); ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

Color Color::HSVToRGB(float h, float s, float v) {
    h -= std::floor(h);  // wrap into [0, 1)
    if (!(s > 0.0f)) return {v, v, v, 1.0f};
    s = Mathf::Min(s, 1.0f);
    const float sector = h * 6.0f;
    // A tiny negative hue can wrap to exactly 1 through rounding, making sector 6. The clamp keeps
    // it in the last sector with f = 1, which still gives red.
    const int i = Mathf::Clamp(static_cast<int>(sector), 0, 5);
    const float f = sector - float(i);
    const float p = v * (1.0f - s);
    // Within a sector one channel falls (q) or rises (t) between p and v. Hue 0.25 gives sector 1
    // and f = 0.5, so at full saturation and value the result is (0.5, 1, 0).
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Grey has no hue, and returning here also avoids dividing by zero below.
    if (!(delta > 0.0f)) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == c.r) {
        // Negative when blue exceeds green: (1, 0, 0.5) gives -0.5, hue -0.083, wrapped below to
        // 0.917.
        sector = (c.g - c.b) / delta;
    } else if (max == c.g) {
        sector = (c.b - c.r) / delta + 2.0f;
    } else {
        sector = (c.r - c.g) / delta + 4.0f;
    }
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, so it is folded back to 0.
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::Linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g),
            Mathf::GammaToLinearSpace(b), a};
}

Color Color::Gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g),
            Mathf::LinearToGammaSpace(b), a};
}

}  // namespace engine
