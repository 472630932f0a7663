/*
 * Turns car dimensions into a grid of body points and marks each grid cell with the part that owns
 * it. BuildSkin drives the work: it clamps the options, derives the cut lines along the car, and
 * picks stations so that part borders fall on grid lines. Section then gives the outline at each
 * station, and both halves are filled from that one result. Ownership is decided on the untouched
 * grid, and only afterwards are points near the wheels moved onto the arch curve. The helpers keep
 * no state between calls; Layout carries the derived positions from one step to the next.
 */
#include "engine/render/mesh/CarSkin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace engine::carskin {
namespace {

// Plan-view outline: a superellipse, squarer at the rear than at the front.
constexpr float kFrontExponent = 6.0f;
constexpr float kRearExponent = 7.0f;
// Rise of the roof from its edge to the centre line. RoofY subtracts it and Section adds it back,
// so both must use the same value or the roof misses roofHeight.
constexpr float kRoofCrown = 0.035f;

// Needs lo <= hi. NaN and infinity are replaced by lo first, because a NaN fails both comparisons
// and would otherwise be returned unchanged.
float ClampWarn(float value, float lo, float hi, const char* what) {
    if (!std::isfinite(value)) value = lo;
    if (value < lo || value > hi) {
        const float clamped = Mathf::Clamp(value, lo, hi);
        Log::Warning("Car kit: {} {} out of range, using {}", what, value, clamped);
        return clamped;
    }
    return value;
}

// The order matters: many limits are computed from fields clamped earlier. Length comes before
// wheelRadius and wheelbase, groundClearance before height, and height before the roof, nose and
// tail. Moving a line up could make its limits depend on an unchecked value.
CarKitOptions Sanitise(CarKitOptions o) {
    o.length = ClampWarn(o.length, 2.0f, 12.0f, "length");
    o.width = ClampWarn(o.width, 1.0f, 3.0f, "width");
    o.groundClearance = ClampWarn(o.groundClearance, 0.05f, 0.6f, "groundClearance");
    o.wheelRadius = ClampWarn(o.wheelRadius, 0.15f, 0.25f * o.length, "wheelRadius");
    o.height = ClampWarn(o.height, o.groundClearance + 0.35f, 3.0f, "height");
    o.roofHeight = ClampWarn(o.roofHeight, o.height + 0.2f, o.height + 2.0f, "roofHeight");
    // Leaves the wheel radius plus 0.2 between each axle and its end of the car; the defaults give
    // 4.4 - 2 * 0.53 = 3.34. On a short car with big wheels this falls below 0.35 of the length,
    // so the lower limit is capped with it to keep the range valid.
    const float maxWheelbase = o.length - 2.0f * (o.wheelRadius + 0.2f);
    o.wheelbase =
        ClampWarn(o.wheelbase, std::min(0.35f * o.length, maxWheelbase), maxWheelbase, "wheelbase");
    o.track = ClampWarn(o.track, 0.5f * o.width, o.width - 0.1f, "track");
    o.noseHeight = ClampWarn(o.noseHeight, o.groundClearance + 0.3f, o.height, "noseHeight");
    o.tailHeight = ClampWarn(o.tailHeight, o.groundClearance + 0.3f, o.height + 0.1f, "tailHeight");
    o.roofWidth = ClampWarn(o.roofWidth, 0.4f, 0.95f, "roofWidth");
    o.bonnetLength = ClampWarn(o.bonnetLength, 0.3f, 0.45f * o.length, "bonnetLength");
    o.trunkLength = ClampWarn(o.trunkLength, 0.2f, 0.4f * o.length, "trunkLength");
    o.windshieldLength = ClampWarn(o.windshieldLength, 0.2f, 0.3f * o.length, "windshieldLength");
    o.rearWindowLength = ClampWarn(o.rearWindowLength, 0.1f, 0.3f * o.length, "rearWindowLength");
    // The four lengths along the top must leave at least some roof.
    const float used = o.bonnetLength + o.trunkLength + o.windshieldLength + o.rearWindowLength;
    const float room = o.length - 0.4f;
    // One common factor keeps the proportions. With length 4.4 the room is 4.0; lengths adding up
    // to 4.2 are scaled by about 0.95, leaving 0.4 of roof.
    if (used > room) {
        const float k = room / used;
        Log::Warning("Car kit: bonnet, trunk and glass lengths exceed the car; scaled by {:.2f}",
                     k);
        o.bonnetLength *= k;
        o.trunkLength *= k;
        o.windshieldLength *= k;
        o.rearWindowLength *= k;
    }
    // This one is clamped without a warning.
    o.lengthSegments = std::clamp(o.lengthSegments, 24, 400);
    return o;
}

// Expects sanitised options. With the defaults the body runs from z = -2.2 to 2.2, the windshield
// base is at 0.95, the axles are at +/-1.325 and the arch radius is 0.40.
Layout MakeLayout(const CarKitOptions& o) {
    Layout l;
    l.zFront = 0.5f * o.length;
    l.zRear = -0.5f * o.length;
    l.zWindshield = l.zFront - o.bonnetLength;
    l.zRoofFront = l.zWindshield - o.windshieldLength;
    l.zRearWindow = l.zRear + o.trunkLength;
    l.zRoofRear = l.zRearWindow + o.rearWindowLength;
    l.zFrontAxle = 0.5f * o.wheelbase;
    l.zRearAxle = -0.5f * o.wheelbase;
    l.archRadius = o.wheelRadius + 0.07f;
    // Inner wall of the wheel wells: just inside the wheel centre, but no closer to the middle of
    // the car than a fifth of its width.
    l.wellInnerX = std::max(0.5f * o.track - 0.16f, 0.2f * o.width);
    // Doors fill the side between the wheel arches; the front door is a little longer.
    l.zDoorFront = std::min(l.zFrontAxle - l.archRadius - 0.06f, l.zWindshield + 0.05f);
    l.zDoorRear = std::max(l.zRearAxle + l.archRadius + 0.06f, l.zRearWindow - 0.05f);
    // The arches can push the two door limits together or even past each other. The fallback gives
    // both doors a total span of 0.4 around the midpoint, so the pillar below still lands between
    // them.
    if (l.zDoorRear > l.zDoorFront - 0.4f) {  // a very short car: squeeze the doors in
        const float mid = 0.5f * (l.zDoorFront + l.zDoorRear);
        l.zDoorFront = mid + 0.2f;
        l.zDoorRear = mid - 0.2f;
    }
    l.zPillarB = l.zDoorRear + 0.45f * (l.zDoorFront - l.zDoorRear);
    l.pillarHalf = 0.04f;
    l.zWindowFront = std::min(l.zDoorFront, l.zWindshield - 0.1f);
    // The bumper takes at most 40% of the space between the arch and the front end, so it stops
    // short of the opening. The defaults leave 0.475, giving a depth of 0.19. The wheelbase limit
    // keeps that space at 0.13 or more, so the depth stays positive.
    l.zFrontBumper = l.zFront - std::min(0.32f, 0.4f * (l.zFront - l.zFrontAxle - l.archRadius));
    l.zRearBumper = l.zRear + std::min(0.32f, 0.4f * (l.zRearAxle - l.archRadius - l.zRear));
    l.zHoodFront = l.zFront - 0.1f;
    l.zTrunkRear = l.zRear + 0.08f;
    return l;
}

// --- Plan outline: station parameter t in [0, pi], t = 0 at the nose tip ---

float Exponent(float t) {
    return std::cos(t) >= 0.0f ? kFrontExponent : kRearExponent;
}

// The power is taken of |cos t| and the sign is put back afterwards, since a negative base with a
// fractional exponent gives NaN. The exponent changes at t = pi/2, where both halves give the
// centre, so the outline has no jump.
float ZOfT(const Layout& l, float t) {
    const float c = std::cos(t);
    const float half = 0.5f * (l.zFront - l.zRear);
    const float centre = 0.5f * (l.zFront + l.zRear);
    return centre + half * (c >= 0.0f ? 1.0f : -1.0f) * std::pow(std::fabs(c), 2.0f / Exponent(t));
}

// Inverse of ZOfT; z beyond the ends is clamped to the tips. Halfway from the centre to the nose,
// u = 0.5 gives cos t = 0.5^3 = 0.125, and ZOfT turns that back into 0.125^(1/3) = 0.5.
float TOfZ(const Layout& l, float z) {
    const float half = 0.5f * (l.zFront - l.zRear);
    const float centre = 0.5f * (l.zFront + l.zRear);
    const float u = Mathf::Clamp((z - centre) / half, -1.0f, 1.0f);
    const float p = u >= 0.0f ? kFrontExponent : kRearExponent;
    const float c = std::pow(std::fabs(u), 0.5f * p);
    const float t = std::acos(Mathf::Clamp(c, 0.0f, 1.0f));
    return u >= 0.0f ? t : Mathf::PI - t;
}

// Half-width fraction (0..1) of the outline at parameter t.
float WidthOfT(float t) {
    // The outline stays nearly full width for most of its length: 80% of the way from the centre
    // to the nose, this still gives about 0.95.
    return std::pow(std::fabs(std::sin(t)), 2.0f / Exponent(t));
}

// Station parameters: where the outline turns at the nose and tail, an even spread of the
// outline angle (dense where the width changes fast); along the straight middle, an even
// spread along the car (the angle spacing would be sparse there, and dents need density);
// and every cut line exactly.
std::vector<float> StationParams(const Layout& l, int segments, const std::vector<float>& cuts) {
    constexpr float kMiddle = 0.8f;  // the middle part of the car, as a fraction of half length
    const float half = 0.5f * (l.zFront - l.zRear);
    const float centre = 0.5f * (l.zFront + l.zRear);
    const float step = Mathf::PI / static_cast<float>(segments);
    std::vector<float> t;
    for (int k = 0; k <= segments; ++k) {
        const float v = step * static_cast<float>(k);
        // The two tips are kept whatever the test says, because the outline has to start and end
        // there.
        if (std::fabs(ZOfT(l, v) - centre) > kMiddle * half || k == 0 || k == segments)
            t.push_back(v);
    }
    // With 110 segments this makes 88 intervals over 80% of the car, or 0.04 apart on a length of
    // 4.4.
    const int middle = std::max(2, static_cast<int>(std::lround(kMiddle * segments)));
    for (int k = 0; k <= middle; ++k) {
        const float z = centre + kMiddle * half * (2.0f * static_cast<float>(k) / middle - 1.0f);
        t.push_back(TOfZ(l, z));
    }
    std::sort(t.begin(), t.end());
    // A cut line replaces the stations right next to it.
    std::vector<float> kept;
    for (size_t k = 0; k < t.size(); ++k) {
        // Distance to the next station; the last one has no successor and uses the even angle
        // step. A station closer to a cut than 35% of this gap is dropped, which avoids a very
        // thin cell beside the cut. The tips are exempt.
        const float gap = k + 1 < t.size() ? t[k + 1] - t[k] : step;
        const bool nearCut = std::any_of(cuts.begin(), cuts.end(), [&](float c) {
            return std::fabs(c - t[k]) < 0.35f * std::max(gap, 1e-4f);
        });
        if (!nearCut || k == 0 || k + 1 == t.size()) kept.push_back(t[k]);
    }
    for (float c : cuts)
        if (c > 0.0f && c < Mathf::PI) kept.push_back(c);
    std::sort(kept.begin(), kept.end());
    // Cuts may coincide, for instance when the front window starts exactly at the door edge. Equal
    // stations would produce cells with no length.
    kept.erase(
        std::unique(kept.begin(), kept.end(), [](float a, float b) { return b - a < 1e-5f; }),
        kept.end());
    return kept;
}

// --- Side profile ---

float SmoothStep01(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// Three curves that meet at the glass bases. With the defaults the line climbs from 0.72 at the
// nose to 0.95 at the windshield, on to 0.99 at the rear window, then drops to 0.98 at the tail.
// Changing the end value of one piece means changing its neighbour too, or the body gets a step.
float ShoulderY(const CarKitOptions& o, const Layout& l, float z) {
    const float belt = o.height;
    const float beltRear = o.height + 0.04f;
    if (z >= l.zWindshield) {
        const float s = (z - l.zWindshield) / std::max(l.zFront - l.zWindshield, 1e-3f);
        return o.noseHeight + (belt - o.noseHeight) * (1.0f - s * s);
    }
    if (z >= l.zRearWindow) {
        const float s = (l.zWindshield - z) / std::max(l.zWindshield - l.zRearWindow, 1e-3f);
        return belt + (beltRear - belt) * s;
    }
    const float s = (l.zRearWindow - z) / std::max(l.zRearWindow - l.zRear, 1e-3f);
    return o.tailHeight + (beltRear - o.tailHeight) * (1.0f - s * s);
}

// Flat over the middle 78% of the half length, then curving up by 0.12 at both ends, from 0.16 to
// 0.28 with the defaults.
float BottomY(const CarKitOptions& o, const Layout& l, float z) {
    const float half = 0.5f * (l.zFront - l.zRear);
    const float u = std::fabs(z - 0.5f * (l.zFront + l.zRear)) / half;
    return o.groundClearance + 0.12f * SmoothStep01((u - 0.78f) / 0.22f);
}

// 0 outside the greenhouse, 1 under the full-height roof, linear along the glass.
float CabinFactor(const Layout& l, float z) {
    const float front = (l.zWindshield - z) / std::max(l.zWindshield - l.zRoofFront, 1e-3f);
    const float rear = (z - l.zRearWindow) / std::max(l.zRoofRear - l.zRearWindow, 1e-3f);
    return Mathf::Clamp01(std::min(front, rear));
}

// Height of the roof edge, not its centre: Section adds the crown on top, so the highest point is
// roofHeight at the middle of the roof. The 0.3 floor keeps a short roof from bending too sharply.
float RoofY(const CarKitOptions& o, const Layout& l, float z) {
    const float mid = 0.5f * (l.zRoofFront + l.zRoofRear);
    const float half = std::max(0.5f * (l.zRoofFront - l.zRoofRear), 0.3f);
    const float d = (z - mid) / half;
    return o.roofHeight - kRoofCrown - 0.03f * d * d;
}

// Right-half section at one station: kRows points (x >= 0, y).
void Section(const CarKitOptions& o, const Layout& l, float z, float halfWidth, Vec2* out) {
    // Horizontal sizes scale with the half width, so at the tips, where it is 0, the whole section
    // collapses onto the centre line. For the default car at the windshield base the side rows
    // come out at corner top 0.26, sill 0.30, bumper top 0.52, lamp bottom 0.73 and shoulder low
    // 0.89.
    const float hw = halfWidth;
    const float yB = BottomY(o, l, z);
    const float yS = ShoulderY(o, l, z);
    const float c = CabinFactor(l, z);
    const float base = yS + 0.008f;  // the cabin sits just above the shoulder line
    const float yTop = base + (RoofY(o, l, z) - base) * c;

    const float rbx = 0.11f * hw, rby = std::min(0.1f, 0.3f * (yS - yB));
    const float rsx = 0.075f * hw, rsy = std::min(0.06f, 0.2f * (yS - yB));
    const float cornerTop = yB + rby;
    const float shoulderLow = yS - rsy;
    const float sill = cornerTop + std::min(0.04f, 0.2f * (shoulderLow - cornerTop));
    // Measured from groundClearance rather than from yB, so the bumper edge stays level while the
    // underside curves up, unless the limits take over.
    const float bumperTop =
        Mathf::Clamp(o.groundClearance + 0.36f, sill + 0.05f, shoulderLow - 0.1f);
    const float lampBottom = std::max(bumperTop + 0.03f, shoulderLow - 0.16f);
    auto sideX = [&](float y) {
        const float s = Mathf::Clamp01((y - cornerTop) / std::max(shoulderLow - cornerTop, 1e-4f));
        return hw * (1.0f - 0.035f * s * s);  // slight tumblehome towards the shoulder
    };
    auto put = [&](int row, float x, float y) { out[row] = Vec2(std::max(x, 0.0f), y); };
    auto span = [&](int r0, int r1, float y0, float y1) {
        for (int r = r0; r <= r1; ++r) {
            const float y =
                y0 + (y1 - y0) * static_cast<float>(r - r0) / static_cast<float>(r1 - r0);
            put(r, sideX(y), y);
        }
    };

    // Bottom, from the centre line out.
    for (int r = 0; r <= 3; ++r) put(r, (hw - rbx) * static_cast<float>(r) / 3.0f, yB);
    // Rounded bottom edge.
    for (int r = 4; r <= kCornerTop; ++r) {
        // Rows 4, 5 and 6 sit at -60, -30 and 0 degrees. Row 3 above is already the -90 degree
        // point, and at 0 degrees x equals hw, where the flat side begins.
        const float a = 0.5f * Mathf::PI * (static_cast<float>(r - 3) / 3.0f - 1.0f);
        put(r, hw - rbx + rbx * std::cos(a), cornerTop + rby * std::sin(a));
    }
    // Side, through the named rows.
    span(kCornerTop, kSill, cornerTop, sill);
    span(kSill, kBumperTop, sill, bumperTop);
    span(kBumperTop, kLampBottom, bumperTop, lampBottom);
    span(kLampBottom, kShoulderLow, lampBottom, shoulderLow);
    // Shoulder round.
    const float topX = sideX(shoulderLow);
    // Steps of 30 degrees; the last row ends exactly at yS.
    for (int r = kShoulderLow + 1; r <= kShoulderTop; ++r) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(r - kShoulderLow) / 3.0f;
        put(r, topX - rsx + rsx * std::cos(a), shoulderLow + rsy * std::sin(a));
    }
    // Flat strip to the window sill.
    const float cabinX = 0.86f * hw;
    const float shoulderX = topX - rsx;
    for (int r = kShoulderTop + 1; r <= kCabinBase; ++r) {
        const float s = static_cast<float>(r - kShoulderTop) / 2.0f;
        put(r, shoulderX + (cabinX - shoulderX) * s, yS + (base - yS) * s);
    }
    // Cabin side (glass and pillars), collapsed to a point where there is no cabin.
    const float roofX = o.roofWidth * hw;
    const float rrx = 0.06f * hw / std::max(0.5f * o.width, 1e-3f) * 0.9f;
    // With c = 0 the window top, roof edge and sill all become the same point, so the rows below
    // need no special case for hood and deck. The row count stays the same at each station, which
    // the grid indexing relies on.
    const float windowTopX = cabinX + (roofX - cabinX) * c;
    const float windowTopY = yTop - 0.05f * c;
    for (int r = kCabinBase + 1; r <= kWindowTop; ++r) {
        const float s = static_cast<float>(r - kCabinBase) / 5.0f;
        const float bow =
            0.012f * c * std::sin(Mathf::PI * s) * hw / std::max(0.5f * o.width, 1e-3f);
        put(r, cabinX + (windowTopX - cabinX) * s + bow, base + (windowTopY - base) * s);
    }
    // Roof edge round.
    const float roofEdgeX = cabinX + (roofX - rrx - cabinX) * c;
    for (int r = kWindowTop + 1; r <= kRoofEdge; ++r) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(r - kWindowTop) / 2.0f;
        put(r, roofEdgeX + (windowTopX - roofEdgeX) * std::cos(a),
            windowTopY + (yTop - windowTopY) * std::sin(a));
    }
    // Roof (or hood / deck) across to the centre line, with a crown.
    for (int r = kRoofEdge + 1; r <= kTop; ++r) {
        const float s = static_cast<float>(r - kRoofEdge) / 5.0f;
        const float x = roofEdgeX * (1.0f - s);
        // A parabola that is flat at the centre: the first row in from the edge has s = 0.2 and
        // already gains 36% of the crown.
        put(r, x, yTop + kRoofCrown * (1.0f - (1.0f - s) * (1.0f - s)));
    }
}

// The axle height equals the wheel radius because the wheels stand on y = 0. The test is strict
// and ignores points nearer the middle than the well wall, so the floor between the wells stays
// closed.
bool InArch(const Layout& l, float radius, const Vec3& p, float axleZ) {
    const float dz = p.z - axleZ, dy = p.y - radius;
    return std::fabs(p.x) > l.wellInnerX && dz * dz + dy * dy < l.archRadius * l.archRadius;
}

Owner SideOwner(int side, bool front, bool window) {
    // side 0 = right (+X), 1 = left.
    if (window) {
        if (front) return side == 0 ? kWindowFR : kWindowFL;
        return side == 0 ? kWindowRR : kWindowRL;
    }
    if (front) return side == 0 ? kDoorFR : kDoorFL;
    return side == 0 ? kDoorRR : kDoorRL;
}

// Takes the middle z of a cell and its lower row. Since each limit is also a station, a middle
// falls clearly on one side. What no test claims stays body, such as the strip of pillarHalf on
// both sides of zPillarB and the band between window top and roof edge.
Owner Classify(const Layout& l, int side, float zm, int row) {
    if (zm > l.zFrontBumper && row < kBumperTop) return kFrontBumper;
    if (zm < l.zRearBumper && row < kBumperTop) return kRearBumper;
    if (zm > l.zWindshield && zm < l.zHoodFront && row >= kShoulderTop) return kHood;
    if (zm > l.zTrunkRear && zm < l.zRearWindow && row >= kShoulderTop) return kTrunk;
    if (zm > l.zRoofFront && zm < l.zWindshield && row >= kRoofEdge) return kWindshield;
    if (zm > l.zRearWindow && zm < l.zRoofRear && row >= kRoofEdge) return kRearWindow;
    if (row >= kSill && row < kCabinBase) {
        if (zm > l.zPillarB && zm < l.zDoorFront) return SideOwner(side, true, false);
        if (zm > l.zDoorRear && zm < l.zPillarB) return SideOwner(side, false, false);
    }
    if (row >= kCabinBase && row < kWindowTop) {
        if (zm > l.zPillarB + l.pillarHalf && zm < l.zWindowFront)
            return SideOwner(side, true, true);
        if (zm > l.zDoorRear + 0.03f && zm < l.zPillarB - l.pillarHalf)
            return SideOwner(side, false, true);
    }
    return kBody;
}

}  // namespace

// Takes the grid as an argument so BuildSkin can compare the same cell before and after snapping.
// There is no bounds check: i must be below stations - 1 and j below kTop.
void Skin::CellCornersOf(const std::vector<Vec3>& grid, int stations, int side, int i, int j,
                         Vec3 out[4]) {
    auto at = [&](int ii, int jj) {
        return grid[static_cast<size_t>((side * stations + ii) * kRows + jj)];
    };
    // Right half: (i, j) -> (i, j+1) -> (i+1, j+1) -> (i+1, j) faces out; the left half is
    // mirrored, so its order is reversed.
    if (side == 0) {
        out[0] = at(i, j);
        out[1] = at(i, j + 1);
        out[2] = at(i + 1, j + 1);
        out[3] = at(i + 1, j);
    } else {
        out[0] = at(i, j);
        out[1] = at(i + 1, j);
        out[2] = at(i + 1, j + 1);
        out[3] = at(i, j + 1);
    }
}

// The steps depend on their order: owners are set from the unsnapped grid, then points move, then
// folded cells are removed by comparing with the saved copy.
Skin BuildSkin(const CarKitOptions& input) {
    Skin skin;
    skin.options = Sanitise(input);
    const CarKitOptions& o = skin.options;
    skin.layout = MakeLayout(o);
    const Layout& l = skin.layout;

    // Lamps sit where the outline turns from the front (or rear) face into the side.
    const float lampInner = 0.42f, lampOuter = 0.86f;
    // Inverse of WidthOfT, mirrored for the rear half. The front lamp edge at 0.86 of the half
    // width gives asin(0.86^3), about 0.69. At the rear, t grows towards the tail, so the outer
    // edge comes first there.
    auto tOfWidth = [](float f, bool front) {
        const float p = front ? kFrontExponent : kRearExponent;
        const float t = std::asin(Mathf::Clamp(std::pow(f, 0.5f * p), 0.0f, 1.0f));
        return front ? t : Mathf::PI - t;
    };
    const float headT0 = tOfWidth(lampInner, true), headT1 = tOfWidth(lampOuter, true);
    const float brakeT0 = tOfWidth(lampOuter, false), brakeT1 = tOfWidth(lampInner, false);
    std::vector<float> cuts = {headT0, headT1, brakeT0, brakeT1};
    for (float z :
         {l.zWindshield, l.zRoofFront, l.zRearWindow, l.zRoofRear, l.zDoorFront, l.zDoorRear,
          l.zPillarB, l.zPillarB + l.pillarHalf, l.zPillarB - l.pillarHalf, l.zDoorRear + 0.03f,
          l.zWindowFront, l.zFrontBumper, l.zRearBumper, l.zHoodFront, l.zTrunkRear})
        cuts.push_back(TOfZ(l, z));
    std::vector<float> t = StationParams(l, o.lengthSegments, cuts);
    std::reverse(t.begin(), t.end());  // rear tip first, so z increases

    // t and skin.z stay paired by index from here on: z rises while t falls. The lamp test below
    // needs the t values again.
    const int n = static_cast<int>(t.size());
    skin.z.resize(static_cast<size_t>(n));
    std::vector<float> widths(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        skin.z[static_cast<size_t>(i)] = ZOfT(l, t[static_cast<size_t>(i)]);
        widths[static_cast<size_t>(i)] = WidthOfT(t[static_cast<size_t>(i)]);
    }
    // Sets the ends to the exact limits, free of rounding from the cosine and power.
    skin.z.front() = l.zRear;
    skin.z.back() = l.zFront;
    // The tips close the outline: sin(pi) in float is not quite 0, and its small power would
    // leave a centimetre-wide slit down the middle of the tail.
    widths.front() = 0.0f;
    widths.back() = 0.0f;

    skin.positions.resize(static_cast<size_t>(2 * n * kRows));
    Vec2 section[kRows];
    for (int i = 0; i < n; ++i) {
        const float z = skin.z[static_cast<size_t>(i)];
        Section(o, l, z, 0.5f * o.width * widths[static_cast<size_t>(i)], section);
        // The left half is the right one with x negated. Each half stores its own copy of the
        // centre line points.
        for (int side = 0; side < 2; ++side) {
            const float sx = side == 0 ? 1.0f : -1.0f;
            for (int j = 0; j < kRows; ++j)
                skin.positions[static_cast<size_t>((side * n + i) * kRows + j)] =
                    Vec3(sx * section[j].x, section[j].y, z);
        }
    }

    // Owners, wheel-arch openings and lamps.
    const size_t cells = static_cast<size_t>(2 * (n - 1) * kTop);
    skin.owner.assign(cells, kBody);
    skin.lamp.assign(cells, kNoLamp);
    const float axles[2] = {l.zFrontAxle, l.zRearAxle};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i + 1 < n; ++i) {
            const float zm =
                0.5f * (skin.z[static_cast<size_t>(i)] + skin.z[static_cast<size_t>(i + 1)]);
            const float tm = 0.5f * (t[static_cast<size_t>(i)] + t[static_cast<size_t>(i + 1)]);
            for (int j = 0; j < kTop; ++j) {
                const size_t c = skin.CellIndex(side, i, j);
                bool cut = false;
                for (float axle : axles) {
                    // Only a cell with all four corners inside the opening is removed. One that is
                    // partly covered stays, and its inner corners are moved to the edge further
                    // down.
                    if (InArch(l, o.wheelRadius, skin.At(side, i, j), axle) &&
                        InArch(l, o.wheelRadius, skin.At(side, i + 1, j), axle) &&
                        InArch(l, o.wheelRadius, skin.At(side, i, j + 1), axle) &&
                        InArch(l, o.wheelRadius, skin.At(side, i + 1, j + 1), axle))
                        cut = true;
                }
                skin.owner[c] = cut ? kCut : Classify(l, side, zm, j);
                // Lamps are marked in their own array and leave the owner alone, since a lamp lies
                // over the panel.
                if (j >= kLampBottom && j < kShoulderLow) {
                    if (tm > headT0 && tm < headT1) skin.lamp[c] = side == 0 ? kHeadR : kHeadL;
                    if (tm > brakeT0 && tm < brakeT1) skin.lamp[c] = side == 0 ? kBrakeR : kBrakeL;
                }
            }
        }
    }

    // Must be copied before the loop below; the sliver check needs the original corners.
    const std::vector<Vec3> unsnapped = skin.positions;
    // Round the arch openings: side points inside an arch that a kept cell still uses move
    // out onto the arch circle, so the opening is a smooth curve rather than a staircase.
    // Underbody points move in to the inner wall of the wheel well instead.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < kRows; ++j) {
                Vec3& p = skin.positions[static_cast<size_t>((side * n + i) * kRows + j)];
                for (float axle : axles) {
                    if (!InArch(l, o.wheelRadius, p, axle)) continue;
                    // Rows 0 to 4 only change x, to just inside the wall. The small offset makes
                    // InArch false for the moved point.
                    if (j < kCornerTop - 1) {
                        p.x = (side == 0 ? 1.0f : -1.0f) * (l.wellInnerX - 1e-4f);
                        continue;
                    }
                    // Vec2 holds (z, y) here. A point 0.24 ahead of and 0.18 above the axle is
                    // 0.30 away, so an arch radius of 0.40 moves it to about 0.32 and 0.24.
                    Vec2 d(p.z - axle, p.y - o.wheelRadius);
                    // A point almost on the axle has no usable direction, so it is sent straight
                    // up.
                    if (d.SqrMagnitude() < 1e-8f) d = Vec2(0.0f, 1.0f);
                    d = d.Normalized() * (l.archRadius + 1e-4f);
                    p.z = axle + d.x;
                    p.y = o.wheelRadius + d.y;
                }
            }
        }
    }
    // Snapping can fold a cell that the arch only grazed; drop those slivers.
    Vec3 before[4], after[4];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i + 1 < n; ++i) {
            for (int j = 0; j < kTop; ++j) {
                const size_t c = skin.CellIndex(side, i, j);
                if (skin.owner[c] == kCut) continue;
                skin.CellCorners(side, i, j, after);
                Skin::CellCornersOf(unsnapped, n, side, i, j, before);
                bool moved = false;
                for (int k = 0; k < 4; ++k)
                    moved = moved || (after[k] - before[k]).SqrMagnitude() > 0.0f;
                // Cells that did not move are left alone, so shape tests never affect the rest of
                // the body.
                if (!moved) continue;
                // The cross product of the diagonals points along the cell normal, with a length
                // of twice the area for a flat cell.
                const Vec3 nb = Vec3::Cross(before[2] - before[0], before[3] - before[1]);
                const Vec3 na = Vec3::Cross(after[2] - after[0], after[3] - after[1]);
                const float la = na.Magnitude(), lb = nb.Magnitude();
                // Drops a cell that kept less than 5% of its area or whose normal turned by more
                // than 60 degrees, as the cosine is then below 0.5.
                if (la < 0.05f * lb || Vec3::Dot(na, nb) < 0.5f * la * lb) skin.owner[c] = kCut;
            }
        }
    }
    return skin;
}

}  // namespace engine::carskin
