/*
 * Keeps a population of vehicles on a lane network and works out a steering point and a speed for
 * each. FixedUpdate runs the steps in order: measure the lanes once, drop lost or distant
 * vehicles, free junctions whose holder is gone, run Drive on the rest, then spawn at most one
 * more. A position is a lane index plus a distance `s` along it, which LanePoint turns into a
 * world point. junctionHolder_ acts as a lock that Drive takes at the line and gives back when the
 * vehicle leaves the junction lane.
 */
#include "engine/platform/AmbientTraffic.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunReport.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
AmbientTraffic* gInstance = nullptr;
constexpr float kStuckSeconds = 30.0f;
constexpr float kBrake = 3.0f;  // m/s^2 a vehicle plans to stop with

Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void TrafficLane::Reflect(RecordBuilder<TrafficLane>& r) {
    r.Field("points", &TrafficLane::points)
        .Field("next", &TrafficLane::next)
        .Field("junction", &TrafficLane::junction)
        .Field("speedLimit", &TrafficLane::speedLimit);
}

void AmbientTraffic::Reflect(TypeBuilder<AmbientTraffic>& t) {
    t.Field("lanes", &AmbientTraffic::lanes)
        .Field("vehicleTemplates", &AmbientTraffic::vehicleTemplates)
        .Field("maxVehicles", &AmbientTraffic::maxVehicles)
        .Field("spawnMinDistance", &AmbientTraffic::spawnMinDistance)
        .Field("spawnMaxDistance", &AmbientTraffic::spawnMaxDistance)
        .Field("despawnDistance", &AmbientTraffic::despawnDistance)
        .Field("sightHalfAngle", &AmbientTraffic::sightHalfAngle)
        .Field("minGap", &AmbientTraffic::minGap)
        .Field("stopSeconds", &AmbientTraffic::stopSeconds)
        .Field("vehicleLength", &AmbientTraffic::vehicleLength);
}

void TrafficAgent::Reflect(TypeBuilder<TrafficAgent>&) {}

AmbientTraffic* AmbientTraffic::Instance() {
    return gInstance;
}

// The last instance to wake becomes Instance(). The report callback captures `this`, so the
// section has to be removed before the object goes, which OnDestroy does.
void AmbientTraffic::Awake() {
    gInstance = this;
    reportId_ = RunReport::AddSection("traffic", [this](nlohmann::json& out) {
        out["cars"] = static_cast<int>(
            std::count_if(vehicles_.begin(), vehicles_.end(), [](const auto& v) { return v; }));
        out["stuck"] = stuck_;
        out["collisions"] = collisions_;
        out["spawned"] = spawned_;
        out["removed"] = removed_;
        out["longest_stand_s"] = std::round(longestStand_ * 10.0f) / 10.0f;
    });
}

void AmbientTraffic::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
    if (reportId_ >= 0) RunReport::RemoveSection(reportId_);
    reportId_ = -1;
}

void AmbientTraffic::SetPlayer(Transform* player) {
    player_ = player;
}

void AmbientTraffic::SetViewer(Transform* viewer) {
    viewer_ = viewer;
}

// Runs once, on the first FixedUpdate, so lanes edited later are not measured again. Points
// (0,0,0), (3,0,4), (3,0,10) give the distances 0, 5, 11. The junction table is sized by the
// highest number: junctions 2 and 5 alone make six entries.
void AmbientTraffic::Prepare() {
    prepared_ = true;
    cumulative_.assign(lanes.size(), {});
    int junctions = 0;
    for (size_t i = 0; i < lanes.size(); ++i) {
        auto& c = cumulative_[i];
        const auto& pts = lanes[i].points;
        c.push_back(0.0f);
        for (size_t k = 1; k < pts.size(); ++k)
            c.push_back(c.back() + (pts[k] - pts[k - 1]).Magnitude());
        junctions = std::max(junctions, lanes[i].junction + 1);
        for (int n : lanes[i].next)
            if (n < 0 || n >= static_cast<int>(lanes.size()))
                Log::Warning("AmbientTraffic: lane {} names a missing lane {}", i, n);
    }
    junctionHolder_.assign(static_cast<size_t>(junctions), 0);
}

float AmbientTraffic::LaneLength(int lane) const {
    if (lane < 0 || lane >= static_cast<int>(cumulative_.size()) || cumulative_[lane].empty())
        return 0.0f;
    return cumulative_[lane].back();
}

// Needs a valid lane index and a finished Prepare. `s` is clamped to the lane, so a distance past
// the end gives the last point.
Vec3 AmbientTraffic::LanePoint(int lane, float s, Vec3* direction) const {
    const auto& pts = lanes[lane].points;
    const auto& c = cumulative_[lane];
    if (pts.size() < 2) {
        if (direction) *direction = Vec3(0, 0, 1);
        return pts.empty() ? Vec3() : pts[0];
    }
    s = std::clamp(s, 0.0f, c.back());
    // The first entry beyond `s` ends the segment that holds it. With distances 0, 5, 11 and s =
    // 7, k is 2 and t is (7 - 5) / 6 = 0.33. At s = 11 nothing lies beyond, and the clamp brings k
    // back from 3 to 2.
    size_t k = static_cast<size_t>(std::upper_bound(c.begin(), c.end(), s) - c.begin());
    k = std::clamp<size_t>(k, 1, pts.size() - 1);
    const float len = c[k] - c[k - 1];
    const float t = len > 1e-5f ? (s - c[k - 1]) / len : 0.0f;
    if (direction) *direction = (pts[k] - pts[k - 1]).Normalized();
    return pts[k - 1] + (pts[k] - pts[k - 1]) * t;
}

// -1 means the route ends with this lane; drawing a missing lane gives the same.
int AmbientTraffic::PickNext(int lane) const {
    const auto& next = lanes[lane].next;
    if (next.empty()) return -1;
    const int n = next[static_cast<size_t>(Random::Range(0, static_cast<int>(next.size())))];
    return n >= 0 && n < static_cast<int>(lanes.size()) ? n : -1;
}

Vec3 AmbientTraffic::Centre() const {
    if (const Transform* p = player_.Get()) return p->position();
    if (const Transform* v = viewer_.Get()) return v->position();
    return transform()->position();
}

// Judged by distance and horizontal angle only; walls in between don't count. Without a viewer or
// player nothing is in sight.
bool AmbientTraffic::InSight(const Vec3& point) const {
    const Transform* v = viewer_.Get() ? viewer_.Get() : player_.Get();
    if (!v) return false;
    const Vec3 to = Flat(point - v->position());
    if (to.Magnitude() < 30.0f) return true;  // anything this close counts as seen
    const Vec3 forward = Flat(v->forward());
    if (forward.SqrMagnitude() < 1e-6f) return true;
    return Vec3::Angle(forward, to) < sightHalfAngle;
}

void AmbientTraffic::FixedUpdate() {
    if (!prepared_) Prepare();
    if (lanes.empty() || vehicleTemplates.empty()) return;
    const float dt = Time::fixedDeltaTime();
    ++step_;
    // Vehicles gone, too far or left behind out of sight go; their junctions are freed.
    const Vec3 centre = Centre();
    // Entries are only nulled here and erased after the loop, so the iteration stays valid. A
    // distant vehicle stays while in sight; a fallen one goes regardless.
    for (auto& ref : vehicles_) {
        TrafficAgent* a = ref.Get();
        if (!a || !a->body_) {
            ref = nullptr;
            continue;
        }
        const Vec3 p = a->body_->position();
        const bool far = (p - centre).Magnitude() > despawnDistance;
        const bool fell = p.y < -20.0f;
        if ((far && !InSight(p)) || fell) {
            for (int& h : junctionHolder_)
                if (h == a->id_) h = 0;
            Object::Destroy(a->gameObject());
            ++removed_;
            ref = nullptr;
        }
    }
    std::erase_if(vehicles_, [](const auto& r) { return !r; });
    // Catches holders whose vehicle was destroyed elsewhere: its id can no longer be read, so each
    // holder is looked up among the living.
    for (int& h : junctionHolder_) {
        if (h == 0) continue;
        const bool alive = std::any_of(vehicles_.begin(), vehicles_.end(),
                                       [&](const auto& r) { return r && r->id_ == h; });
        if (!alive) h = 0;
    }
    // Drive dereferences the body directly, relying on the pass above to have dropped agents
    // without one.
    for (auto& ref : vehicles_)
        if (TrafficAgent* a = ref.Get()) Drive(*a, dt);
    if (static_cast<int>(vehicles_.size()) < maxVehicles) Populate(6);
}

void AmbientTraffic::Populate(int attempts) {
    for (int i = 0; i < attempts; ++i)
        if (TrySpawn()) return;
}

bool AmbientTraffic::TrySpawn() {
    const int lane = Random::Range(0, static_cast<int>(lanes.size()));
    // A vehicle placed inside a junction would be crossing without holding it.
    if (lanes[lane].junction >= 0) return false;
    const float len = LaneLength(lane);
    // Keeps the range below valid: a 30 m lane leaves 8 to 10.
    if (len < 30.0f) return false;
    const float s = Random::Range(8.0f, len - 20.0f);
    Vec3 dir;
    const Vec3 p = LanePoint(lane, s, &dir);
    const float d = (p - Centre()).Magnitude();
    if (d < spawnMinDistance || d > spawnMaxDistance || InSight(p)) return false;
    for (const auto& ref : vehicles_)
        if (ref && ref->body_ && (ref->body_->position() - p).Magnitude() < 14.0f) return false;
    const int ground = Layers::NameToLayer("Ground");
    // The road itself could count as an obstacle, so its layer is masked out; without a Ground
    // layer all layers are tested.
    const int mask = ground >= 0 ? ~(1 << ground) : Physics::kAllLayers;
    if (!Physics::OverlapSphere(p + Vec3(0, 1.0f, 0), 3.0f, mask, QueryTriggerInteraction::Ignore)
             .empty())
        return false;
    const std::string& name = vehicleTemplates[static_cast<size_t>(
        Random::Range(0, static_cast<int>(vehicleTemplates.size())))];
    const Template* tpl = Assets::LoadTemplate(name);
    if (!tpl) {
        Log::Error("AmbientTraffic: vehicle template '{}' could not be loaded", name);
        // `name` refers into this list, so it has to be logged first. Emptying the list keeps the
        // load from being retried and logged every step.
        vehicleTemplates.clear();
        return false;
    }
    const Quat rot = Quat::LookRotation(dir, Vec3::Up());
    GameObject* go = Instantiate(tpl, p + Vec3(0, 0.5f, 0), rot);
    if (!go) return false;
    auto* a = go->AddComponent<TrafficAgent>();
    a->owner_ = this;
    a->body_ = go->GetComponent<Rigidbody>();
    // Ids start at 1 because 0 marks a free junction.
    a->id_ = nextId_++;
    a->lane_ = lane;
    a->s_ = s;
    a->nextLane_ = PickNext(lane);
    const float v0 = std::min(8.0f, lanes[lane].speedLimit);
    if (a->body_) a->body_->SetVelocity(dir * v0);
    // Drive has already run for this step, so the agent gets a usable point and speed until the
    // next one.
    a->target_ = p + dir * 6.0f;
    a->wanted_ = v0;
    vehicles_.emplace_back(a);
    ++spawned_;
    return true;
}

// Free road to the nearest agent ahead on this lane or the chosen next one, at most `range`. One
// vehicleLength is taken off the distance between positions: at s = 20 with another at 35, the gap
// is 15 - 4.6 = 10.4. Overlapping vehicles give a negative gap.
float AmbientTraffic::GapAhead(const TrafficAgent& a, float range) const {
    float gap = range;
    const float len = LaneLength(a.lane_);
    for (const auto& ref : vehicles_) {
        const TrafficAgent* o = ref.Get();
        if (!o || o == &a) continue;
        float ahead = -1.0f;
        if (o->lane_ == a.lane_ && o->s_ > a.s_)
            ahead = o->s_ - a.s_;
        else if (a.nextLane_ >= 0 && o->lane_ == a.nextLane_)
            ahead = len - a.s_ + o->s_;
        if (ahead >= 0.0f) gap = std::min(gap, ahead - vehicleLength);
    }
    return gap;
}

void AmbientTraffic::Drive(TrafficAgent& a, float dt) {
    Rigidbody* body = a.body_.Get();
    const Vec3 pos = body->position();
    const Vec3 vel = body->velocity();
    const float speed = Flat(vel).Magnitude();

    // Where along its lane the vehicle is: the nearest point of the lane's polyline.
    auto project = [&](int lane) {
        const auto& pts = lanes[lane].points;
        const auto& c = cumulative_[lane];
        // The offset to each segment is measured flat, but the result is in the same
        // along-the-road distances as LaneLength, so the two compare directly.
        float best = 1e30f, bestS = 0.0f;
        for (size_t k = 1; k < pts.size(); ++k) {
            const Vec3 seg = Flat(pts[k] - pts[k - 1]);
            const float l2 = seg.SqrMagnitude();
            float t = l2 > 1e-6f ? Vec3::Dot(Flat(pos - pts[k - 1]), seg) / l2 : 0.0f;
            t = std::clamp(t, 0.0f, 1.0f);
            const float d = Flat(pos - (pts[k - 1] + seg * t)).SqrMagnitude();
            if (d < best) best = d, bestS = c[k - 1] + t * (c[k] - c[k - 1]);
        }
        return bestS;
    };
    a.s_ = project(a.lane_);
    // The projection never exceeds the lane's length, so arrival is tested a little short of it.
    if (a.s_ >= LaneLength(a.lane_) - 0.3f && a.nextLane_ >= 0) {
        const int from = lanes[a.lane_].junction;
        if (from >= 0 && junctionHolder_[from] == a.id_) junctionHolder_[from] = 0;
        a.lane_ = a.nextLane_;
        a.nextLane_ = PickNext(a.lane_);
        a.s_ = project(a.lane_);
    }
    const float len = LaneLength(a.lane_);
    const float toEnd = len - a.s_;

    // Steering point: ahead along the lane and on into the next.
    const float look = 4.0f + 0.45f * speed;
    // At 10 m/s the look-ahead is 8.5 m; with 5 m of lane left the point lies 3.5 m into the next.
    // Without a next lane, LanePoint's clamp holds it at the end.
    if (a.s_ + look <= len || a.nextLane_ < 0)
        a.target_ = LanePoint(a.lane_, a.s_ + look);
    else
        a.target_ = LanePoint(a.nextLane_, a.s_ + look - len);

    // Speed: the lane's limit, slowing for a slower next lane, the vehicle ahead and a stop.
    float wanted = lanes[a.lane_].speedLimit;
    // The speed from which braking at kBrake reaches the next lane's limit right at its start. For
    // a limit of 5 m/s and 12 m to go: sqrt(25 + 2 * 3 * 12), about 9.8 m/s.
    if (a.nextLane_ >= 0) {
        const float vn = lanes[a.nextLane_].speedLimit;
        wanted = std::min(wanted, std::sqrt(vn * vn + 2.0f * kBrake * std::max(0.0f, toEnd)));
    }
    // Each vehicle casts its ray every third step, staggered by id, and rayGap_ carries the result
    // in between. It is cleared before the cast so an obstacle that has gone no longer holds the
    // vehicle.
    if (step_ % 3 == a.id_ % 3) {
        RaycastHit hit;
        const Vec3 fwd = body->transform()->forward();
        const Vec3 origin = pos + fwd * (vehicleLength * 0.5f + 0.2f) + Vec3(0, 0.7f, 0);
        const int ground = Layers::NameToLayer("Ground");
        const int mask = ground >= 0 ? ~(1 << ground) : Physics::kAllLayers;
        a.rayGap_ = 1e9f;
        // Only something that moves and stands in the lane counts: a lamp post or a parked
        // car the ray sweeps over in a turn must not stop the vehicle for good.
        if (Physics::Raycast(origin, fwd, hit, 6.0f + speed * 1.5f, mask,
                             QueryTriggerInteraction::Ignore, body) &&
            hit.rigidbody) {
            const float at = a.s_ + hit.distance + vehicleLength * 0.5f;
            const Vec3 onLane = at <= LaneLength(a.lane_) || a.nextLane_ < 0
                                    ? LanePoint(a.lane_, at)
                                    : LanePoint(a.nextLane_, at - LaneLength(a.lane_));
            if (Flat(hit.point - onLane).Magnitude() < 2.2f) a.rayGap_ = hit.distance;
        }
    }
    const float gap = std::min(GapAhead(a, 60.0f), a.rayGap_ + 0.0f);
    // With a 10.4 m gap and the default minGap, 7.4 m is free and the speed is at most sqrt(2 * 3
    // * 7.4) * 0.8 = 5.3 m/s. The factor 0.8 stays under the braking curve.
    const float free = gap - minGap;
    wanted = std::min(wanted, free <= 0.0f ? 0.0f : std::sqrt(2.0f * kBrake * free) * 0.8f);

    if (a.nextLane_ >= 0) {
        const int j = lanes[a.nextLane_].junction;
        // Until it holds the junction, the vehicle plans to stop half a metre before the lane's
        // end, and within 1.1 m of the end the speed is 0.
        if (j >= 0 && junctionHolder_[j] != a.id_) {
            const float line = std::max(0.0f, toEnd - 0.5f);
            wanted = std::min(wanted, line < 0.6f ? 0.0f : std::sqrt(2.0f * kBrake * line) * 0.8f);
            if (toEnd < 3.5f && speed < 0.8f) {
                // The wait builds up only near the line and almost standing. Agents are driven in
                // list order, so the first one ready gets a free junction. `wanted` is already
                // limited by then, so the new holder moves off from the next step.
                a.atLine_ += dt;
                if (a.atLine_ >= stopSeconds && junctionHolder_[j] == 0) {
                    junctionHolder_[j] = a.id_;
                    a.atLine_ = 0.0f;
                }
            }
        }
    }
    a.wanted_ = wanted;

    // Queueing and waiting at a line count as standing too. `counted_` lets one stand add only one
    // to stuck_, however long it lasts; moving again re-arms it.
    if (speed < 0.5f) {
        a.standing_ += dt;
        longestStand_ = std::max(longestStand_, a.standing_);
        if (a.standing_ > kStuckSeconds && !a.counted_) {
            a.counted_ = true;
            ++stuck_;
        }
    } else {
        a.standing_ = 0.0f;
        a.counted_ = false;
    }
}

void TrafficAgent::OnCollisionEnter(const Collision& collision) {
    const Rigidbody* other = collision.rigidbody();
    if (!other || !owner_) return;
    const auto* o = other->GetComponent<TrafficAgent>();
    // Only the lower id counts, so a contact reported to both vehicles, say 3 and 7, adds one.
    if (o && o->id_ > id_) ++owner_->collisions_;
}

}  // namespace engine

ENGINE_REGISTER(engine::TrafficAgent)
ENGINE_REGISTER(engine::AmbientTraffic)
