/*
 * Builds the geometry for whole, bar-shaped and radially swept images. Simple images and full
 * radial ones become one quad, bars become a smaller quad, and a partial sweep becomes a fan
 * around the centre. Texture coordinates are measured against the full rect, so a partial fill
 * crops the sprite instead of squeezing it.
 */
#include "engine/ui/widgets/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Vec2 UvOf(const UiRect& r, Vec2 p) {
    const float u = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f;
    // Flipped because y grows upwards in the rect while v grows downwards in the texture.
    const float v = r.height > 0.0f ? 1.0f - (p.y - r.y) / r.height : 0.0f;
    return {u, v};
}

// Where the ray from the centre at `degrees` leaves the rect.
Vec2 BorderPoint(const UiRect& r, float degrees) {
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float dx = std::cos(degrees * Mathf::Deg2Rad), dy = std::sin(degrees * Mathf::Deg2Rad);
    float t = Mathf::Infinity;
    // The nearer side wins. In a 200 by 100 rect at 45 degrees the sides are about 141 and 71
    // away, so the ray leaves through the top, 50 right of the centre. A direction nearly parallel
    // to a side skips it to avoid dividing by almost zero.
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

void AddRadial(UiDrawList& list, const UiRect& r, float amount, int origin, bool clockwise,
               Color color, UiTexture texture) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom right top left
    // The double modulo keeps negative origins in range: -1 becomes 3, the left.
    const float start = kStart[((origin % 4) + 4) % 4];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    // Sweep offsets (degrees along the fill direction) of the corners the wedge passes.
    std::vector<float> offsets;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const Vec2 corners[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (const Vec2& k : corners) {
        const float a = std::atan2(k.y, k.x) * Mathf::Rad2Deg;
        // For a square filled clockwise from the bottom, the corners lie at 45, 135, 225 and 315
        // degrees along the sweep. Half a fill sweeps 180 and keeps the first two.
        float off = std::fmod((a - start) * dir, 360.0f);
        if (off < 0.0f) off += 360.0f;
        // Corners exactly at the start or end are left out because the border points there already
        // cover them.
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    // The corners were visited in a fixed order, but the fan's outline must follow the sweep.
    std::sort(offsets.begin(), offsets.end());

    std::vector<Vec2> points{r.center(), BorderPoint(r, start)};
    for (float off : offsets) points.push_back(BorderPoint(r, start + dir * off));
    points.push_back(BorderPoint(r, start + dir * sweep));
    std::vector<Vec2> uvs;
    for (const Vec2& p : points) uvs.push_back(UvOf(r, p));
    list.AddFan(points.data(), uvs.data(), static_cast<int>(points.size()), color, texture);
}

}  // namespace

void AddImageGeometry(UiDrawList& list, const UiRect& rect, ImageType type, FillMethod method,
                      float fillAmount, int fillOrigin, bool clockwise, Color color,
                      UiTexture texture) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    if (type == ImageType::Simple) {
        list.AddQuad(rect, {0.0f, 0.0f}, {1.0f, 1.0f}, color, texture);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    UiRect part = rect;
    switch (method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            if (fillOrigin == 1) part.x = rect.xMax() - part.width;
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (fillOrigin == 1) part.y = rect.yMax() - part.height;
            break;
        case FillMethod::Radial360:
            if (amount < 1.0f) {
                AddRadial(list, rect, amount, fillOrigin, clockwise, color, texture);
                return;
            }
            break;
    }
    // A quarter bar filled from the right covers u from 0.75 to 1.
    const Vec2 uvTopLeft = UvOf(rect, {part.xMin(), part.yMax()});
    const Vec2 uvBottomRight = UvOf(rect, {part.xMax(), part.yMin()});
    list.AddQuad(part, uvTopLeft, uvBottomRight, color, texture);
}

}  // namespace engine
