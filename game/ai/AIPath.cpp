/*
 * Builds a distance table from the waypoints and answers lookups by distance from it. Initialize
 * registers the path, fills the caches and clamps the speed limits; lookups then read positions
 * from the caches but zones and limits from the waypoints themselves. A waypoint that moves or is
 * added therefore has no proper effect until ReInitializePathForRace runs. Each lookup normalises
 * the distance, finds the segment around it and blends between its two ends.
 */
#include "game/ai/AIPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/ai/AIConfigAssets.h"

namespace Vexa {
namespace {

using engine::Mathf;
using engine::Vec3;

// Kept apart from the registry so that the first path keeps its role when the list changes;
// Initialize sets it only when the pruned registry is empty.
engine::Ref<AIPath>& FirstPathRef() {
    static engine::Ref<AIPath> first;
    return first;
}

// The point reached from `from` towards `to`, at most `limit` metres away.
Vec3 PulledIn(Vec3 from, Vec3 to, float limit) {
    const Vec3 d = to - from;
    const float len = d.Magnitude();
    // A zero length must leave here, since the line below divides by it.
    if (len == 0.0f || (limit >= 0.0f && len <= limit)) return to;
    return from + d / len * limit;
}

}  // namespace

AIPath::WaypointData::WaypointData(engine::Transform* point, float overtakeZoneLeft,
                                   float overtakeZoneRight, float speedLimit)
    : Point(point),
      OvertakeZoneLeft(overtakeZoneLeft),
      OvertakeZoneRight(overtakeZoneRight),
      SpeedLimit(speedLimit) {}

Vec3 AIPath::WaypointData::position() const {
    const engine::Transform* t = Point.Get();
    return t ? t->position() : Vec3::Zero();
}

void AIPath::WaypointData::Reflect(engine::RecordBuilder<WaypointData>& r) {
    r.Field("Point", &WaypointData::Point)
        .Field("OvertakeZoneLeft", &WaypointData::OvertakeZoneLeft)
        .Field("OvertakeZoneRight", &WaypointData::OvertakeZoneRight)
        .Field("SpeedLimit", &WaypointData::SpeedLimit);
}

void AIPath::Reflect(engine::TypeBuilder<AIPath>& t) {
    t.Field("MagnitudesWeight", &AIPath::MagnitudesWeight)
        .Field("LoopedPath", &AIPath::LoopedPath)
        .Field("MaxSpeedLimit", &AIPath::MaxSpeedLimit)
        .Field("AIConfigAsset", &AIPath::AIConfigAsset)
        .Field("Waypoints", &AIPath::Waypoints)
        .ExecutionOrder(-50);
}

std::vector<engine::Ref<AIPath>>& AIPath::AIPaths() {
    static std::vector<engine::Ref<AIPath>> paths;
    return paths;
}

AIPath* AIPath::FirstPath() {
    AIPath* first = FirstPathRef().Get();
    if (first && first->IsValid()) return first;
    // The first path registered may be unusable (fewer than two waypoints): then the first
    // usable one stands in for it.
    for (const auto& p : AIPaths())
        if (p && p->IsValid()) return p.Get();
    return nullptr;
}

void AIPath::Awake() {
    Initialize();
}

void AIPath::OnDestroy() {
    auto& paths = AIPaths();
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [this](const auto& p) { return !p || p.Get() == this; }),
                paths.end());
}

void AIPath::ReInitializePathForRace() {
    Initialize();
}

void AIPath::Initialize() {
    auto& paths = AIPaths();
    // Dead references go first, so that a registry holding only destroyed paths counts as empty
    // and this path becomes the first.
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const auto& p) { return !p; }),
                paths.end());
    if (paths.empty()) FirstPathRef() = this;
    // Initialize can run again on a registered path, so it is added only when absent.
    if (std::find_if(paths.begin(), paths.end(),
                     [this](const auto& p) { return p.Get() == this; }) == paths.end())
        paths.emplace_back(this);

    valid_ = Waypoints.size() > 1;
    if (valid_) {
        CachePositionsAndDistances();
    } else {
        points_.clear();
        distances_.clear();
        magnitudes_.clear();
        length_ = 0.0f;
    }
    pointsCount_ = static_cast<int>(Waypoints.size());
    // The clamp overwrites the waypoint's own value: with a maximum of 150, a limit of 200 becomes
    // 150 and stays there even if the maximum is raised later. A negative maximum counts as 0,
    // which keeps the clamp range in order.
    const float maxLimit = std::max(MaxSpeedLimit, 0.0f);
    for (auto& w : Waypoints) w.SpeedLimit = Mathf::Clamp(w.SpeedLimit, 0.0f, maxLimit);
}

// Needs at least one waypoint; Initialize calls it only with two or more. distances_[k] is the
// straight-line distance summed up to waypoint k, and magnitudes_[k] the length of the segment
// that starts there. Three waypoints 10 m apart in a triangle give distances 0, 10, 20, 30 on a
// loop and 0, 10, 20 on an open path.
void AIPath::CachePositionsAndDistances() {
    const size_t n = Waypoints.size();
    points_.clear();
    distances_.clear();
    magnitudes_.clear();
    points_.reserve(n + 1);
    distances_.reserve(n + 1);
    magnitudes_.reserve(n);
    float s = 0.0f;
    for (size_t k = 0; k < n; ++k) {
        const Vec3 p = Waypoints[k].position();
        points_.push_back(p);
        distances_.push_back(s);
        // The modulo also measures from the last waypoint back to the first. An open path stores
        // that value but leaves it out of length_.
        const float m = Vec3::Distance(p, Waypoints[(k + 1) % n].position());
        magnitudes_.push_back(m);
        s += m;
    }
    // A loop repeats its first point at full length, so the closing segment has an end distance to
    // interpolate towards.
    if (LoopedPath) {
        distances_.push_back(s);
        points_.push_back(Waypoints[0].position());
    }
    length_ = distances_.back();
}

engine::Transform* AIPath::GetLastPoint() const {
    return Waypoints.empty() ? nullptr : Waypoints.back().Point.Get();
}

float AIPath::NormalizedDistance(float dist) const {
    if (!std::isfinite(dist)) dist = 0.0f;
    if (length_ <= 0.0f) return 0.0f;  // a loop of zero length has a single point
    // floor wraps negative distances forwards as well: on a 100 m loop, -5 becomes 95 and 250
    // becomes 50.
    if (LoopedPath) dist -= length_ * std::floor(dist / length_);
    // An open path below its start stays at its start (not on the closing segment).
    return Mathf::Clamp(dist, 0.0f, length_);
}

Vec3 AIPath::GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight,
                              float& speedLimit) {
    if (!valid_ || pointsCount_ < 2 || distances_.empty()) {
        overtakeZoneLeft = overtakeZoneRight = speedLimit = 0.0f;
        return Waypoints.empty() ? Vec3::Zero() : Waypoints.front().position();
    }
    const float d = NormalizedDistance(dist);
    const int n = pointsCount_;
    const int entries = static_cast<int>(distances_.size());
    // Finds the first entry strictly beyond d. Entry 0 is 0 and d is never negative, so j is at
    // least 1; j stays at entries when d is the full length. Waypoints sharing a distance are
    // stepped over, which avoids a segment of zero length.
    int j = entries;
    for (int k = 0; k < entries; ++k) {
        if (distances_[k] > d) {
            j = k;
            break;
        }
    }
    // On the triangle loop above, d = 25 gives j = 3: p1n_ is 2, p2n_ wraps to 0, a is 20, b is 30
    // and i_ is 0.5. b uses modulo entries rather than n, so it reads the closing 30 and not the 0
    // of the first waypoint.
    p1n_ = (j + n - 1) % n;
    p2n_ = j % n;
    const float a = distances_[p1n_];
    const float b = distances_[j % entries];
    i_ = a == b ? 0.0f : Mathf::Clamp01((d - a) / (b - a));

    const WaypointData& w1 = Waypoints[p1n_];
    const WaypointData& w2 = Waypoints[p2n_];
    overtakeZoneLeft = Mathf::Lerp(w1.OvertakeZoneLeft, w2.OvertakeZoneLeft, i_);
    overtakeZoneRight = Mathf::Lerp(w1.OvertakeZoneRight, w2.OvertakeZoneRight, i_);
    speedLimit = Mathf::Lerp(w1.SpeedLimit, w2.SpeedLimit, i_);

    const int pointEntries = static_cast<int>(points_.size());
    // The curve also needs the neighbour before and after the segment. A loop wraps round for
    // them, while an open path repeats its end point: with j = 1 both p0n_ and p1n_ are 0.
    if (LoopedPath) {
        p0n_ = (j + n - 2) % n;
        p3n_ = (j + 1) % n;
    } else {
        p0n_ = (std::max(j, 2) - 2 + n) % n;
        p3n_ = std::min(j + 1, pointEntries - 1);
    }
    Vec3 p0 = points_[p0n_];
    const Vec3 p1 = points_[p1n_];
    const Vec3 p2 = points_[p2n_];
    Vec3 p3 = points_[p3n_];
    // A neighbour much further away than the segment is long would bend the curve too strongly, so
    // it is drawn in towards the segment's own length. With a 10 m segment, a neighbour 40 m away
    // and a weight of 0.5, it ends up 25 m away.
    const float u = magnitudes_[p1n_];
    const Vec3 d0 = PulledIn(p1, p0, u);
    const Vec3 e3 = PulledIn(p2, p3, u);
    p0 = p0 + (d0 - p0) * MagnitudesWeight;
    p3 = p3 + (e3 - p3) * MagnitudesWeight;
    return CatmullRom(p0, p1, p2, p3, i_);
}

AIPath::RoutePoint AIPath::GetRoutePoint(float dist) {
    float left = 0.0f, right = 0.0f, limit = 0.0f, unused = 0.0f;
    const Vec3 p = GetRoutePosition(dist, left, right, limit);
    // The direction comes from a second lookup 0.1 m further on. At the end of an open path both
    // lookups clamp to the same point, and the length test then yields zero instead of dividing.
    // The working indices are left describing this second lookup.
    const Vec3 q = GetRoutePosition(dist + 0.1f, unused, unused, unused);
    const Vec3 d = q - p;
    const float len = d.Magnitude();
    const Vec3 dir = len > 0.00001f ? d / len : Vec3::Zero();
    return RoutePoint(p, dir, left, right, limit);
}

// Passes through p1 at i = 0 and p2 at i = 1; p0 and p3 only shape the tangents there.
Vec3 AIPath::CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float i) {
    const float i2 = i * i;
    const float i3 = i2 * i;
    return (p1 * 2.0f + (p2 - p0) * i + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * i2 +
            (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * i3) *
           0.5f;
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::AIPath)
