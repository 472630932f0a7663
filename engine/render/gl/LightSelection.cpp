/*
 * Ranks the lights of a view for one draw and works out where a local light can show.
 * FindMainLight scans the directional lights, and its index goes into SelectLights, which leaves
 * that light out, filters the rest by layer, range and cone, and keeps the strongest in a short
 * sorted list. LightBox gives one light's world box, a form ScreenRect can turn into a pixel
 * rectangle. Nothing is kept between calls.
 */
#include "engine/render/gl/LightSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderView.h"

namespace engine {
namespace {

float Brightness(const ViewLight& l) {
    return l.intensity * (0.299f * l.color.r + 0.587f * l.color.g + 0.114f * l.color.b);
}

// Whether a spot light's cone can reach `bounds` (through its bounding sphere): the lamps of a
// car shine away from most of its own parts.
bool ConeReaches(const ViewLight& l, const Bounds& bounds) {
    const Vec3 d = l.direction.Normalized();
    if (d == Vec3::Zero()) return true;
    const float r = bounds.extents.Magnitude();
    const Vec3 v = bounds.center - l.position;
    const float v2 = v.SqrMagnitude();
    if (v2 <= r * r) return true;  // the lamp is inside
    const float along = Vec3::Dot(v, d);
    // Along the axis, the sphere lies wholly behind the lamp or wholly past its range.
    if (along < -r || along > l.range + r) return false;
    const float half = Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    if (half >= 89.0f * Mathf::Deg2Rad) return true;
    const float across = std::sqrt(std::max(v2 - along * along, 0.0f));
    // Distance of the centre from the cone's side, negative inside.
    const float outside = std::cos(half) * across - std::sin(half) * along;
    // With a half angle of 30 degrees, along 10 and across 8 give 0.866 * 8 - 0.5 * 10 = 1.93: a
    // sphere of radius 2 is reached, one of radius 1 is not.
    return outside <= r;
}

// A layer outside 0 to 31 has no bit in the mask, so it counts as lit; testing it first also keeps
// the shift in range.
bool LitLayer(const ViewLight& l, int layer) {
    return layer < 0 || layer > 31 || (l.cullingMask & (1 << layer)) != 0;
}

}  // namespace

int FindMainLight(std::span<const ViewLight> lights) {
    int best = -1;
    float bestBrightness = 0.0f;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (lights[i].type != LightType::Directional) continue;
        const float b = Brightness(lights[i]);
        // `best < 0` takes the first directional light even at brightness 0; the strict comparison
        // keeps the earlier light on a tie.
        if (best < 0 || b > bestBrightness) best = static_cast<int>(i), bestBrightness = b;
    }
    return best;
}

int SelectLights(std::span<const ViewLight> lights, int mainLight, const Bounds& bounds, int layer,
                 int* out, int maxCount) {
    struct Scored {
        int index;
        float score;
    };
    Scored best[16];
    const int keep = std::min(maxCount, 16);
    int count = 0;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (static_cast<int>(i) == mainLight) continue;
        const ViewLight& l = lights[i];
        if (!LitLayer(l, layer)) continue;
        float score = Brightness(l);
        if (score <= 0.0f) continue;
        if (l.type != LightType::Directional) {
            const float d2 = bounds.SqrDistance(l.position);
            if (d2 >= l.range * l.range) continue;
            if (l.type == LightType::Spot && !ConeReaches(l, bounds)) continue;
            // Brightness 2 at a squared distance of 9 scores 2 / 10 = 0.2.
            score /= 1.0f + d2;
        } else {
            score *= 1e6f;  // a directional light reaches everything
        }
        // Insert into the short sorted list, dropping the weakest when full.
        int at = count;
        while (at > 0 && best[at - 1].score < score) --at;
        if (at >= keep) continue;
        // With keep 4, scores 9, 7, 5, 3 and a new 6, `at` is 2: the 5 moves over the 3 and the
        // list becomes 9, 7, 6, 5. Equal scores stay in input order.
        const int last = std::min(count, keep - 1);
        for (int j = last; j > at; --j) best[j] = best[j - 1];
        best[at] = {static_cast<int>(i), score};
        count = std::min(count + 1, keep);
    }
    for (int j = 0; j < count; ++j) out[j] = best[j].index;
    return count;
}

bool LightBox(const ViewLight& l, Bounds& box) {
    if (l.type == LightType::Directional || !(l.range > 0.0f)) return false;
    box = Bounds(l.position, Vec3::Zero());
    const Vec3 d = l.direction.Normalized();
    const float half = Mathf::Clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    if (l.type == LightType::Point || d == Vec3::Zero() || half > 80.0f * Mathf::Deg2Rad) {
        box.Expand(Vec3(l.range, l.range, l.range) * 2.0f);
        return true;
    }
    // The cone from the lamp to its cap.
    box.Encapsulate(l.position + d * l.range);
    const Vec3 cap = l.position + d * (l.range * std::cos(half));
    const float radius = l.range * std::sin(half);
    // The rim is a disc with normal d, which spreads radius * sqrt(1 - d.x^2) along x, and
    // likewise along y and z. Range 10, half angle 30 degrees and d = +z put it at 8.66 along z
    // with e = (5, 5, 0).
    const Vec3 e(radius * std::sqrt(std::max(1.0f - d.x * d.x, 0.0f)),
                 radius * std::sqrt(std::max(1.0f - d.y * d.y, 0.0f)),
                 radius * std::sqrt(std::max(1.0f - d.z * d.z, 0.0f)));
    box.Encapsulate(cap - e);
    box.Encapsulate(cap + e);
    return true;
}

bool ScreenRect(const Bounds& box, const Mat4& viewProjection, const int viewport[4], int out[4]) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 c = box.center + Vec3(i & 1 ? box.extents.x : -box.extents.x,
                                         i & 2 ? box.extents.y : -box.extents.y,
                                         i & 4 ? box.extents.z : -box.extents.z);
        const Vec4 clip = viewProjection * Vec4(c.x, c.y, c.z, 1.0f);
        if (clip.w <= 1e-3f) return false;  // reaches behind the camera
        const float nx = clip.x / clip.w, ny = clip.y / clip.w;
        x0 = std::min(x0, nx), x1 = std::max(x1, nx);
        y0 = std::min(y0, ny), y1 = std::max(y1, ny);
    }
    // Rounds outwards so that partly covered pixels count. On a viewport 800 wide from 0, -0.25 to
    // 0.5 becomes 300 to 600; a box wholly off one side has both ends clamped to the same edge and
    // gets size 0.
    auto px = [](float ndc, int origin, int size, bool up) {
        const float p =
            float(origin) + (Mathf::Clamp(ndc, -1.0f, 1.0f) * 0.5f + 0.5f) * float(size);
        return static_cast<int>(up ? std::ceil(p) : std::floor(p));
    };
    const int ax = px(x0, viewport[0], viewport[2], false);
    const int bx = px(x1, viewport[0], viewport[2], true);
    const int ay = px(y0, viewport[1], viewport[3], false);
    const int by = px(y1, viewport[1], viewport[3], true);
    out[0] = ax, out[1] = ay, out[2] = std::max(bx - ax, 0), out[3] = std::max(by - ay, 0);
    return true;
}

}  // namespace engine
