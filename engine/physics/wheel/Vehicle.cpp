#include "engine/physics/wheel/Vehicle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/wheel/Suspension.h"
#include "engine/physics/wheel/TyreSolver.h"
#include "engine/physics/wheel/WheelSettings.h"

namespace engine::wheel {

namespace {

WheelSettings SettingsOf(const WheelCollider& w) {
    WheelSettings s;
    s.radius = w.radius;
    s.mass = w.mass;
    s.dampingRate = w.wheelDampingRate;
    s.suspensionDistance = w.suspensionDistance;
    s.forceAppPointDistance = w.forceAppPointDistance;
    s.center = w.center();
    s.spring = w.suspensionSpring;
    s.forwardFriction = w.forwardFriction;
    s.sidewaysFriction = w.sidewaysFriction;
    s.motorTorque = w.motorTorque;
    s.brakeTorque = w.brakeTorque;
    s.steerAngle = w.steerAngle;
    return s;
}

// Bit for bit what SettingsOf(w) would hold, as a memcmp of the two would say, compared field
// by field where the wheel keeps them (no copy, no call per wheel).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool SameAsSeen(const WheelCollider& w, const WheelSettings& seen) {
    static_assert(sizeof(WheelSettings) == 24 * sizeof(float), "a field without a check below");
    return SameBits(w.radius, seen.radius) && SameBits(w.mass, seen.mass) &&
           SameBits(w.wheelDampingRate, seen.dampingRate) &&
           SameBits(w.suspensionDistance, seen.suspensionDistance) &&
           SameBits(w.forceAppPointDistance, seen.forceAppPointDistance) &&
           SameBits(w.center(), seen.center) && SameBits(w.suspensionSpring, seen.spring) &&
           SameBits(w.forwardFriction, seen.forwardFriction) &&
           SameBits(w.sidewaysFriction, seen.sidewaysFriction) &&
           SameBits(w.motorTorque, seen.motorTorque) && SameBits(w.brakeTorque, seen.brakeTorque) &&
           SameBits(w.steerAngle, seen.steerAngle);
}

// The designer fields radius .. steerAngle lie one after the other in the wheel (floats and
// float records, no padding); when they do, comparing their bytes at once with the image taken
// with `seen` says the same as SameAsSeen, far cheaper.
const unsigned char* DesignerBlock(const WheelCollider& w) {
    const auto* from = reinterpret_cast<const unsigned char*>(&w.radius);
    const auto* to = reinterpret_cast<const unsigned char*>(&w.steerAngle + 1);
    return to - from == static_cast<std::ptrdiff_t>(WheelState::kSeenImageBytes) ? from : nullptr;
}
// Byte equality of two blocks of kSeenImageBytes, 16 bytes at a time where SSE2 is there and
// 4-byte words for the rest, without a branch per word (a call to memcmp costs more than the
// compare at this size).
bool SameImage(const unsigned char* a, const unsigned char* b) {
    constexpr size_t kBytes = WheelState::kSeenImageBytes;
    static_assert(kBytes % 4 == 0, "compared in 4-byte words at the tail");
    size_t i = 0;
#ifdef __SSE2__
    __m128i diff16 = _mm_setzero_si128();
    for (; i + 16 <= kBytes; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        diff16 = _mm_or_si128(diff16, _mm_xor_si128(x, y));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(diff16, _mm_setzero_si128())) != 0xFFFF) return false;
#endif
    uint32_t diff = 0;
    for (; i < kBytes; i += 4) {
        uint32_t x, y;
        std::memcpy(&x, a + i, 4);
        std::memcpy(&y, b + i, 4);
        diff |= x ^ y;
    }
    return diff == 0;
}
bool Unchanged(const WheelCollider& w, const WheelState& st) {
    const unsigned char* block = DesignerBlock(w);
    if (!block) return SameAsSeen(w, st.seen);
    return SameImage(block, st.seenImage.data()) && SameBits(w.center(), st.seenCenter);
}
void TakeImage(const WheelCollider& w, WheelState& st) {
    if (const unsigned char* block = DesignerBlock(w)) {
        std::memcpy(st.seenImage.data(), block, WheelState::kSeenImageBytes);
        st.seenCenter = w.center();
    }
}

// A point given in `t`'s local space and `t`'s rotation, both relative to its ancestor
// `ancestor` (false when `ancestor` is not above `t`).
bool RelativeFrame(const Transform* t, const Transform* ancestor, const Vec3& point, Vec3& out,
                   Quat& rotation) {
    Vec3 p = point;
    Quat q = Quat::Identity();
    for (const Transform* x = t; x != ancestor; x = x->parent()) {
        if (!x) return false;
        p = x->localRotation() * Vec3::Scale(x->localScale(), p) + x->localPosition();
        q = x->localRotation() * q;
    }
    out = p;
    rotation = q;
    return true;
}

float SafeInverse(float v) {
    return v > 1e-6f && std::isfinite(v) ? 1.0f / v : 0.0f;
}

// Everything one wheel needs within a step, found before the tyres are solved.
struct Frame {
    const WheelSettings* settings;  // the wheel's checked settings
    Vec3 top;                       // top of the travel, world
    Vec3 up;                        // suspension axis, world
    Vec3 steeredForward;
    RaycastHit hit;
    bool grounded = false;
    float travel = 0.0f;  // wheel centre below the top (negative: pushed past full bump)
    Vec3 normal;
    float suspensionForce = 0.0f;  // along the normal
};

// Scratch space reused across vehicles and steps (the physics step runs on one thread), so
// a step neither allocates nor clears room for more wheels than the vehicle has.
struct Scratch {
    std::vector<Frame> frames;
    std::vector<TyreInput> tyres;
    std::vector<TyreOutput> outs;
    std::vector<Vec3> offsets;
    std::vector<float> sprung;
    std::vector<phys::GroupCast> casts;
    std::vector<RaycastHit> found;
    std::vector<Vec3> castFrom, castTo;

    void Size(size_t n) {
        if (frames.size() >= n) return;
        frames.resize(n);
        tyres.resize(n);
        outs.resize(n);
        offsets.resize(n);
        sprung.resize(n);
        casts.resize(n);
        found.resize(n);
        castFrom.resize(n);
        castTo.resize(n);
    }
};

}  // namespace

void Vehicle::Add(WheelCollider* w) {
    if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
    changed_ = true;
}

void Vehicle::Remove(WheelCollider* w) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), w), wheels_.end());
    changed_ = true;
    // The body no longer rests on what it had: it falls or settles on what is left.
    if (asleep_) Wake();
}

WheelSystem::~WheelSystem() = default;

WheelSystem::WheelSystem() {
    RunReport::AddSection("wheel_vehicles", [this](nlohmann::json& out) { Describe(out); });
}

WheelSystem& WheelSystem::Instance() {
    // Never destroyed: wheels may outlive static destruction at exit.
    static WheelSystem* system = new WheelSystem;
    return *system;
}

Vehicle* WheelSystem::VehicleOf(Rigidbody* body) {
    for (auto& v : vehicles_) {
        if (v->key() != body) continue;
        if (v->body() != body) v->Rebind(body);  // a new body where a destroyed one was
        return v.get();
    }
    vehicles_.push_back(std::make_unique<Vehicle>(body));
    return vehicles_.back().get();
}

void WheelSystem::Drop(Vehicle* v) {
    if (!v->wheels().empty()) return;
    std::erase_if(vehicles_, [v](const std::unique_ptr<Vehicle>& p) { return p.get() == v; });
}

Rigidbody* WheelSystem::BodyOf(WheelCollider* w) {
    WheelState& st = w->state_;
    const uint64_t serial = Rigidbody::LifeSerial();
    if (st.bodyChainLength > 0 && st.bodySerial == serial) {
        // Same transforms up to the body (or the root) and no body made or lost since: the
        // walk would find the same body. An enabled wheel's parents are all active.
        const Transform* t = w->transform();
        size_t i = 0;
        for (; i < st.bodyChainLength && t == st.bodyChain[i]; ++i)
            if (i + 1 < st.bodyChainLength) t = t->parent();
        if (i == st.bodyChainLength && (st.body || !t->parent())) return st.body;
    }
    Rigidbody* body = w->attachedRigidbody();
    st.body = body;
    st.bodySerial = serial;
    st.bodyChainLength = 0;
    size_t i = 0;
    const Transform* top = body ? body->transform() : nullptr;
    for (const Transform* t = w->transform(); t; t = t->parent()) {
        if (i == WheelState::kBodyChain) return body;  // too deep to cache: walk every time
        st.bodyChain[i++] = t;
        if (t == top) break;
    }
    st.bodyChainLength = i;
    return body;
}

void WheelSystem::Join(WheelCollider* w) {
    WheelSystem& s = Instance();
    if (w->vehicle_) return;
    w->vehicle_ = s.VehicleOf(BodyOf(w));
    w->vehicle_->Add(w);
    ++s.wheelCount_;
    // The world keeps its listeners across scenes; adding again is harmless.
    Physics::AddStepListener(&s);
}

void WheelSystem::Leave(WheelCollider* w) {
    WheelSystem& s = Instance();
    Vehicle* v = w->vehicle_;
    if (!v) return;
    w->vehicle_ = nullptr;
    v->Remove(w);
    s.Drop(v);
    if (--s.wheelCount_ == 0) Physics::RemoveStepListener(&s);
}

void WheelSystem::OnPhysicsStep(float dt) {
    // Wheels whose body changed (re-parented, body added or removed) move first.
    moving_.clear();
    // A sleeping vehicle's wheels are looked at when it wakes (a wheel moved to another body
    // moves in its transform, which wakes it).
    for (auto& v : vehicles_) {
        if (v->asleep()) continue;
        for (WheelCollider* w : v->wheels())
            if (BodyOf(w) != v->key()) moving_.push_back(w);
    }
    for (WheelCollider* w : moving_) {
        Vehicle* from = w->vehicle_;
        from->Remove(w);
        w->vehicle_ = VehicleOf(BodyOf(w));
        w->vehicle_->Add(w);
        Drop(from);
    }
    // Bodies that could run into a sleeping vehicle, found once for all of them.
    movers_.clear();
    if (phys::PhysicsWorld* world = phys::PhysicsWorld::Find())
        for (auto& v : vehicles_)
            if (v->asleep()) {
                world->MovingBodies(dt, movers_);
                break;
            }
    for (size_t i = 0; i < vehicles_.size(); ++i) {
        if (i + 2 < vehicles_.size()) __builtin_prefetch(vehicles_[i + 2].get());
        if (i + 1 < vehicles_.size()) vehicles_[i + 1]->Prefetch();
        vehicles_[i]->Simulate(dt, movers_);
    }
}

// Every car on wheels: where its body is and how it slept.
void WheelSystem::Describe(nlohmann::json& out) const {
    out = nlohmann::json::array();
    for (const auto& v : vehicles_) {
        const Rigidbody* rb = v->body();
        if (!rb || !rb->gameObject()) continue;
        const Vec3 p = rb->position();
        auto round = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4; };
        out.push_back({{"name", rb->gameObject()->name},
                       {"position", {round(p.x), round(p.y), round(p.z)}},
                       {"asleep", v->asleep()},
                       {"times_asleep", v->timesAsleep()},
                       {"last_woke_time_s", round(v->lastWokeTime())}});
    }
}

void Vehicle::Prefetch() const {
    if (!asleep_) return;
    __builtin_prefetch(key_);
    __builtin_prefetch(reinterpret_cast<const char*>(key_) + 64);
    for (const void* p : bodyLines_)
        if (p) __builtin_prefetch(p);
    for (const WheelCollider* w : wheels_) {
        // The designer fields and, right after them, the state the checks read.
        __builtin_prefetch(&w->radius);
        __builtin_prefetch(&w->steerAngle);
        __builtin_prefetch(&w->state_.seenImage.back());
        __builtin_prefetch(&w->state_.collider);
        __builtin_prefetch(&w->center());
        if (const Transform* t = w->state_.sleptTransform) __builtin_prefetch(&t->localPosition());
    }
}

bool Vehicle::StaysAsleep(phys::PhysicsWorld& world, std::span<const phys::MovingBody> movers) {
    Rigidbody* rb = body_.Get();
    if (!Physics::wheelVehiclesSleep || changed_ || !rb || !rb->isActiveAndEnabled() ||
        rb->isKinematic() || !(rb->sleepThreshold() > 0.0f) || !rb->IsSleeping())
        return false;
    if (rb->mass() != sleptMass_ || rb->useGravity() != sleptUseGravity_ ||
        world.gravity() != sleptGravity_)
        return false;
    const float weight = rb->mass() * sleptGravity_.Magnitude();
    if (!world.AbsorbSmallPush(*rb, kAbsorbedPush * weight, kAbsorbedPush * weight)) return false;
    const Collider* lastGround = nullptr;
    uint64_t lastStamp = 0;
    for (WheelCollider* w : wheels_) {
        const WheelState& st = w->state_;
        if (!Unchanged(*w, st)) return false;
        const Transform* t = st.sleptTransform;
        if (t->localPosition() != st.sleptPosition || t->localRotation() != st.sleptRotation)
            return false;
        const Collider* ground = st.collider.Get();
        // Wheels on the same ground with the same stamp: the first one checked it.
        if (ground && ground == lastGround && st.groundStamp == lastStamp) continue;
        if (!ground || !ground->isActiveAndEnabled() ||
            ground->transform()->WorldStamp() != st.groundStamp)
            return false;
        lastGround = ground;
        lastStamp = st.groundStamp;
    }
    for (const phys::MovingBody& m : movers) {
        if (m.body == rb) continue;
        if (m.min.x <= reachMax_.x && m.max.x >= reachMin_.x && m.min.y <= reachMax_.y &&
            m.max.y >= reachMin_.y && m.min.z <= reachMax_.z && m.max.z >= reachMin_.z)
            return false;
    }
    return true;
}

void Vehicle::FallAsleep(phys::PhysicsWorld& world, std::span<const Vec3> castFrom,
                         std::span<const Vec3> castTo, float reach) {
    Rigidbody* rb = body_.Get();
    Vec3 lo, hi;
    if (!world.BodyBounds(*rb, lo, hi)) return;
    for (size_t i = 0; i < castFrom.size(); ++i) {
        lo = Vec3::Min(lo, Vec3::Min(castFrom[i], castTo[i]) - Vec3::One() * reach);
        hi = Vec3::Max(hi, Vec3::Max(castFrom[i], castTo[i]) + Vec3::One() * reach);
    }
    constexpr float kMargin = 0.05f;
    reachMin_ = lo - Vec3::One() * kMargin;
    reachMax_ = hi + Vec3::One() * kMargin;
    sleptMass_ = rb->mass();
    sleptUseGravity_ = rb->useGravity();
    sleptGravity_ = world.gravity();
    for (WheelCollider* w : wheels_) {
        WheelState& st = w->state_;
        st.angularVelocity = 0.0f;
        st.sleptTransform = w->transform();
        st.sleptPosition = st.sleptTransform->localPosition();
        st.sleptRotation = st.sleptTransform->localRotation();
        const Collider* ground = st.collider.Get();
        st.groundStamp = ground ? ground->transform()->WorldStamp() : 0;
    }
    world.BodyLines(*rb, bodyLines_);
    rb->Sleep();
    asleep_ = true;
    ++timesAsleep_;
}

void Vehicle::Wake() {
    asleep_ = false;
    lastWokeTime_ = Time::time();
    restTime_ = 0.0f;
    if (Rigidbody* rb = body_.Get(); rb && rb->IsSleeping()) rb->WakeUp();
}

void Vehicle::Simulate(float dt, std::span<const phys::MovingBody> movers) {
    const size_t n = std::min<size_t>(wheels_.size(), 32);
    if (n == 0 || !(dt > 0.0f)) return;
    Rigidbody* rb = body_.Get();
    phys::PhysicsWorld* world = phys::PhysicsWorld::Find();
    if (asleep_) {
        if (world && StaysAsleep(*world, movers)) return;
        Wake();
    }
    bool settingsChanged = changed_;
    changed_ = false;

    // Wheel frames relative to the body's transform, placed on the body's simulated pose:
    // the transform may show an interpolated pose, or a teleport not yet stepped.
    const Transform* bodyTransform = rb ? rb->transform() : nullptr;
    Vec3 simulatedPosition;
    Quat simulatedRotation;
    if (rb && !(world && world->SimulatedPose(*rb, simulatedPosition, simulatedRotation))) {
        simulatedPosition = rb->position();
        simulatedRotation = rb->rotation();
    }
    const Vec3 bodyScale = bodyTransform ? bodyTransform->lossyScale() : Vec3::One();
    static Scratch scratch;
    scratch.Size(n);
    std::vector<Frame>& frames = scratch.frames;
    std::vector<TyreInput>& tyres = scratch.tyres;
    std::vector<TyreOutput>& outs = scratch.outs;
    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *wheels_[i];
        WheelState& st = w.state_;
        Frame& f = frames[i];
        if (!st.hasChecked || !Unchanged(w, st)) {
            const WheelSettings raw = SettingsOf(w);
            settingsChanged = true;
            st.seen = raw;
            TakeImage(w, st);
            st.checked = raw;
            st.reported =
                Sanitize(st.checked, st.reported, w.gameObject() ? w.gameObject()->name : w.name);
            st.hasChecked = true;
        }
        f.settings = &st.checked;
        const Transform* t = w.transform();
        const float steer = f.settings->steerAngle * Mathf::Deg2Rad;
        const Vec3 steered(std::sin(steer), 0.0f, std::cos(steer));
        Vec3 local;
        Quat turn;
        if (bodyTransform && RelativeFrame(t, bodyTransform, f.settings->center, local, turn)) {
            f.top = simulatedPosition + simulatedRotation * Vec3::Scale(bodyScale, local);
            const Quat r = simulatedRotation * turn;
            f.up = r * Vec3::Up();
            f.steeredForward = r * steered;
        } else {
            f.top = t->TransformPoint(f.settings->center);
            const Quat r = t->rotation();
            f.up = r * Vec3::Up();
            f.steeredForward = r * steered;
        }
    }

    // Without a simulated body the wheels only spin down.
    if (!rb || !world || !rb->isActiveAndEnabled()) {
        for (size_t i = 0; i < n; ++i) {
            WheelState& st = wheels_[i]->state_;
            const WheelSettings& s = *frames[i].settings;
            st.grounded = st.wasGrounded = false;
            st.compression = 0.0f;
            st.travel = s.suspensionDistance;
            st.force = st.forwardSlip = st.sidewaysSlip = 0.0f;
            st.angularVelocity = FreeSpin(st.angularVelocity, s.motorTorque, s.brakeTorque,
                                          s.dampingRate, s.Inertia(), dt);
            st.spinAngle =
                Mathf::Repeat(st.spinAngle + st.angularVelocity * dt * Mathf::Rad2Deg, 360.0f);
        }
        return;
    }

    // The springs are preloaded with the weight they carry; a body without gravity has none.
    const Vec3 gravity = rb->useGravity() ? world->gravity() : Vec3();
    const float g = gravity.Magnitude();
    const float mass = rb->mass();
    const Vec3 com = rb->worldCenterOfMass();
    const Quat bodyRotation = simulatedRotation;
    const Quat toBody = Quat::Inverse(bodyRotation);

    // Sprung masses: the body's mass over its wheels, balanced about the centre of mass.
    std::vector<Vec3>& offsets = scratch.offsets;
    std::vector<float>& sprung = scratch.sprung;
    for (size_t i = 0; i < n; ++i) offsets[i] = toBody * (frames[i].top - com);
    DistributeSprungMass(std::span<const Vec3>(offsets.data(), n), Vec3::Up(), mass,
                         std::span<float>(sprung.data(), n));

    BodyMotion motion;
    motion.centerOfMass = com;
    motion.velocity = rb->velocity();
    motion.angularVelocity = rb->angularVelocity();
    motion.inverseMass = SafeInverse(mass);
    const Vec3 inertia = rb->inertiaTensor();
    motion.SetInertia({SafeInverse(inertia.x), SafeInverse(inertia.y), SafeInverse(inertia.z)},
                      bodyRotation * rb->inertiaTensorRotation());

    // Suspension: cast (all wheels in one pass), compress, push. The cast starts a radius
    // above the top of the travel, so a wheel shoved up past full bump still finds the ground
    // instead of starting inside it.
    phys::QueryFilter filter{Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, rb};
    std::vector<phys::GroupCast>& casts = scratch.casts;
    std::vector<RaycastHit>& found = scratch.found;
    std::vector<Vec3>& castFrom = scratch.castFrom;
    std::vector<Vec3>& castTo = scratch.castTo;
    float widest = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Frame& f = frames[i];
        const WheelSettings& s = *f.settings;
        const bool sphere = wheels_[i]->sphereCast;
        phys::GroupCast& c = casts[i];
        c.origin = f.top + f.up * s.radius;
        c.direction = -f.up;
        c.maxDistance = s.radius + s.suspensionDistance + (sphere ? 0.0f : s.radius);
        c.radius = sphere ? s.radius : 0.0f;
        castFrom[i] = c.origin;
        castTo[i] = c.origin + c.direction * c.maxDistance;
        widest = Mathf::Max(widest, s.radius);
    }
    world->CastGroup(std::span<const phys::GroupCast>(casts.data(), n), filter,
                     std::span<RaycastHit>(found.data(), n));
    Vec3 externalForce = gravity * mass;
    Vec3 externalTorque;
    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *wheels_[i];
        WheelState& st = w.state_;
        Frame& f = frames[i];
        const WheelSettings& s = *f.settings;
        st.sprungMass = sprung[i];
        const float travel = s.suspensionDistance;
        const float lift = s.radius;
        f.grounded = found[i].collider != nullptr;
        if (f.grounded) {
            f.hit = found[i];
            f.travel = f.hit.distance - lift - (w.sphereCast ? 0.0f : s.radius);
        } else {
            f.travel = travel;
        }
        const float compression = Mathf::Clamp01(1.0f - f.travel / travel);

        TyreInput& tyre = tyres[i];
        tyre.grounded = false;
        tyre.patchPoint = tyre.forcePoint = tyre.forward = tyre.sideways = tyre.groundVelocity =
            Vec3();
        tyre.load = 0.0f;
        tyre.radius = s.radius;
        tyre.inertia = s.Inertia();
        tyre.dampingRate = s.dampingRate;
        tyre.motorTorque = s.motorTorque;
        tyre.brakeTorque = s.brakeTorque;
        tyre.forwardFriction = s.forwardFriction;
        tyre.sidewaysFriction = s.sidewaysFriction;
        outs[i] = TyreOutput();
        outs[i].angularVelocity = st.angularVelocity;

        f.suspensionForce = 0.0f;
        if (!f.grounded) {
            st.compression = 0.0f;
            continue;
        }
        const Vec3 groundVelocity =
            f.hit.rigidbody ? f.hit.rigidbody->GetPointVelocity(f.hit.point) : Vec3();
        // Compression speed: from the last step's travel while in contact (that sees bumps
        // in the road too), from the body's motion on first touch.
        float closing;
        if (st.wasGrounded) {
            closing = (st.travel - f.travel) / dt;
        } else {
            closing = -Vec3::Dot(motion.PointVelocity(f.hit.point) - groundVelocity, f.up);
        }
        float push = SuspensionForce(s.spring, travel, sprung[i], g, compression, closing);
        if (f.travel < 0.0f) {
            // Past full bump: the bump stop takes the closing speed out and pushes back.
            push += sprung[i] * (Mathf::Max(closing, 0.0f) + 0.2f * (-f.travel) / dt) / dt;
        }
        st.compression = compression;

        Vec3 normal = f.hit.normal;
        if (normal.SqrMagnitude() < 0.5f) normal = f.up;
        Vec3 forward = Vec3::ProjectOnPlane(f.steeredForward, normal).Normalized();
        if (forward.SqrMagnitude() < 0.5f)
            forward = Vec3::Cross(Vec3::Cross(f.up, f.steeredForward), normal).Normalized();
        const Vec3 sideways = Vec3::Cross(normal, forward);

        // Forces act at the base of the resting wheel, raised by forceAppPointDistance.
        const float restTravel = travel * (1.0f - s.spring.targetPosition);
        const Vec3 forcePoint = f.top - f.up * (restTravel + s.radius - s.forceAppPointDistance);
        // The ground pushes back along its normal: the suspension's linkage takes the part of
        // the spring force across it, so a pitched body on level ground does not roll off.
        const float load = push * Mathf::Clamp01(Vec3::Dot(f.up, normal));
        const Vec3 suspension = normal * load;
        f.normal = normal;
        f.suspensionForce = load;
        externalForce += suspension;
        externalTorque += Vec3::Cross(forcePoint - com, suspension);

        tyre.grounded = true;
        tyre.patchPoint = f.hit.point;
        tyre.forcePoint = forcePoint;
        tyre.forward = forward;
        tyre.sideways = sideways;
        tyre.groundVelocity = groundVelocity;
        tyre.load = load;
    }

    // The newest ConfigureVehicleSubsteps call on any wheel of the vehicle counts.
    SubstepConfig config;
    for (size_t i = 0; i < n; ++i)
        if (wheels_[i]->state_.substeps.serial >= config.serial)
            config = wheels_[i]->state_.substeps;
    const float speed = motion.velocity.Magnitude();
    const int substeps = speed < config.speedThreshold ? config.stepsBelow : config.stepsAbove;

    const bool dynamic = !rb->isKinematic();
    if (dynamic) {
        SolveTyres(motion, externalForce, externalTorque,
                   std::span<const TyreInput>(tyres.data(), n),
                   std::span<TyreOutput>(outs.data(), n), dt, substeps);
    }

    for (size_t i = 0; i < n; ++i) {
        WheelCollider& w = *wheels_[i];
        WheelState& st = w.state_;
        const Frame& f = frames[i];
        const TyreInput& tyre = tyres[i];
        const TyreOutput& o = outs[i];
        if (dynamic) {
            st.angularVelocity = o.angularVelocity;
        } else if (f.grounded) {
            // A body moved by code: the wheels roll along with it.
            const Vec3 v = rb->GetPointVelocity(f.hit.point) - tyre.groundVelocity;
            st.angularVelocity = Vec3::Dot(v, tyre.forward) / tyre.radius;
        } else {
            const WheelSettings& s = *f.settings;
            st.angularVelocity = FreeSpin(st.angularVelocity, s.motorTorque, s.brakeTorque,
                                          s.dampingRate, s.Inertia(), dt);
        }
        st.spinAngle =
            Mathf::Repeat(st.spinAngle + st.angularVelocity * dt * Mathf::Rad2Deg, 360.0f);
        st.grounded = st.wasGrounded = f.grounded;
        st.travel = f.travel;
        if (!f.grounded) {
            st.force = st.forwardSlip = st.sidewaysSlip = 0.0f;
            st.collider = nullptr;
            continue;
        }
        st.point = f.hit.point;
        st.normal = f.hit.normal;
        st.forwardDir = tyre.forward;
        st.sidewaysDir = tyre.sideways;
        st.force = f.suspensionForce;
        st.forwardSlip = o.forwardSlip;
        st.sidewaysSlip = o.sidewaysSlip;
        st.collider = f.hit.collider;
        if (!dynamic) continue;
        const Vec3 total = f.normal * f.suspensionForce + o.force;
        rb->AddForceAtPosition(total, tyre.forcePoint);
        // The ground takes the reaction when it can move.
        if (Rigidbody* ground = f.hit.rigidbody; ground && ground != rb && !ground->isKinematic())
            ground->AddForceAtPosition(-total, f.hit.point);
    }

    // At rest long enough with nothing changing: sleep.
    bool resting = dynamic && !settingsChanged && Physics::wheelVehiclesSleep &&
                   rb->sleepThreshold() > 0.0f && rb->velocity().Magnitude() < kRestSpeed &&
                   rb->angularVelocity().Magnitude() < kRestSpin;
    for (size_t i = 0; resting && i < n; ++i) {
        const WheelState& st = wheels_[i]->state_;
        resting = frames[i].grounded && st.collider.Get() &&
                  std::fabs(st.angularVelocity) * frames[i].settings->radius < kRestSpeed;
    }
    restTime_ = resting ? restTime_ + dt : 0.0f;
    if (restTime_ >= kRestTime)
        FallAsleep(*world, std::span<const Vec3>(castFrom.data(), n),
                   std::span<const Vec3>(castTo.data(), n), widest);
}

}  // namespace engine::wheel
