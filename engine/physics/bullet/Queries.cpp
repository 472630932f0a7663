// Scene queries: ray casts, sphere casts and sphere overlaps. Candidates come from the
// broadphase; each collider (each compound child of a body) is then tested on its own, so
// layer masks, trigger rules and ignored bodies apply per collider and hits name the collider.
// Boxes, spheres and capsules are tested exactly; hulls, meshes and height fields by Bullet.
#include "engine/physics/bullet/Queries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine::phys {
namespace {

// World distance below which a hit counts as lying at the start of the cast, meaning that the cast
// began inside the shape or touching it.
constexpr float kInsideEpsilon = 1e-6f;

// Ray against an origin-centred sphere; false when starting inside or missing.
bool RaySphere(const btVector3& o, const btVector3& d, float r, float& t) {
    // Solves |o + t * d| = r for a unit-length d. From (0, 0, -5) along +Z with r = 1, b is -5, c
    // is 24 and disc is 1, so t = 5 - 1 = 4.
    const float b = o.dot(d);
    const float c = o.length2() - r * r;
    if (c <= 0.0f) return false;
    // The start is known to be outside by now, so a direction leading away from the centre cannot
    // hit.
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// Slab test: the ray is inside the box where its three per-axis intervals overlap. The last axis
// to be entered gives both the distance and the face normal. From (-5, 0.5, 0) along +X against
// half extents of 1, X is entered at 4 and left at 6, so t = 4 and n = (-1, 0, 0).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, float& t, btVector3& n) {
    float tMin = -BT_LARGE_FLOAT, tMax = BT_LARGE_FLOAT;
    int axis = -1;
    float sign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(o[i]) > h[i]) inside = false;
        // A ray parallel to this pair of faces either misses or is not limited by them; skipping
        // the axis also avoids dividing by nearly zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        // Entering through the low face gives a normal along the negative axis. When the ray runs
        // the other way, the two crossings swap and so does the sign.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        // The ray has left one slab before entering another, so it misses.
        if (tMin > tMax) return false;
    }
    // Starting inside is no hit, and a negative tMin means that the box lies behind the start.
    if (inside || axis < 0 || tMin < 0.0f) return false;
    t = tMin;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

// Capsule along local `axis` with segment half length hh and radius r.
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, float hh, float r, float& t,
                btVector3& n) {
    // Centres of the two end spheres.
    btVector3 a(0, 0, 0), b(0, 0, 0);
    a[axis] = -hh;
    b[axis] = hh;
    // Inside test: distance from the origin to the segment.
    const float along = std::clamp(o[axis], -hh, hh);
    btVector3 nearest(0, 0, 0);
    nearest[axis] = along;
    // Has to come before the surface tests, which would otherwise report a far cap for a ray that
    // starts inside the capsule.
    if ((o - nearest).length2() <= r * r) return false;
    float best = BT_LARGE_FLOAT;
    // Side: the cylinder about the axis.
    btVector3 op = o, dp = d;
    // With the axis component removed, the side becomes a circle in the plane. dp is then no
    // longer unit length, which is why qa stays in the quadratic.
    op[axis] = 0;
    dp[axis] = 0;
    const float qa = dp.length2();
    // A ray along the axis cannot enter through the side, so it is left to the caps.
    if (qa > 1e-12f) {
        const float qb = op.dot(dp), qc = op.length2() - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            const float tc = (-qb - std::sqrt(disc)) / qa;
            const float h = o[axis] + d[axis] * tc;
            // The cylinder is endless, so its hit counts only between the two centres. For Y axis,
            // hh 1, r 0.5, a ray from (-3, 0, 0) along +X has qb -3, qc 8.75 and disc 0.25, giving
            // tc = 2.5 at height 0.
            if (tc >= 0.0f && h >= -hh && h <= hh) {
                best = tc;
                n = (op + dp * tc) / r;
            }
        }
    }
    for (const btVector3& c : {a, b}) {
        float ts;
        // A cap replaces the side hit only when it is nearer. Its inner half lies within the
        // cylinder, so it cannot hide a real side hit.
        if (RaySphere(o - c, d, r, ts) && ts < best) {
            best = ts;
            n = (o + d * ts - c) / r;
        }
    }
    if (best == BT_LARGE_FLOAT) return false;
    t = best;
    return true;
}

// Keeps the nearest hit on one collider. Storing the collision object matters, because hasHit()
// checks that pointer.
struct ChildRayCallback final : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    bool normalInWorld = true;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool worldSpace) override {
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = r.m_hitNormalLocal;
            normalInWorld = worldSpace;
            m_collisionObject = r.m_collisionObject;
        }
        // Returning the best fraction so far lets Bullet skip whatever lies farther along the ray.
        return m_closestHitFraction;
    }
};

// Keeps the nearest contact of a swept sphere with one collider. The hit flag is needed because
// point and normal hold zeros until a result arrives.
struct ChildCastCallback final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool worldSpace) override {
        (void)worldSpace;  // Bullet reports convex cast normals in world space
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = r.m_hitNormalLocal;
            point = r.m_hitPointLocal;
            hit = true;
        }
        return m_closestHitFraction;
    }
};

// Hands each broadphase candidate to fn. The inherited ray fields have to be filled before use,
// which Traverse does.
struct Visitor final : btBroadphaseRayCallback {
    std::function<void(btCollisionObject*)> fn;
    bool process(const btBroadphaseProxy* proxy) override {
        fn(static_cast<btCollisionObject*>(proxy->m_clientObject));
        // True keeps the walk going; the queries collect hits from several objects and sort them
        // afterwards.
        return true;
    }
};

// Calls fn(collider, shapeWorldTransform) for every collider of the object.
template <class Fn>
void ForEachCollider(btCollisionObject* o, Fn&& fn) {
    if (BodyState* b = BodyOfObject(o)) {
        // A body with one solid may use that shape directly, without a compound around it.
        if (!b->solids.empty() && o->getCollisionShape() == b->solids[0]->shape.shape.get()) {
            fn(*b->solids[0], o->getWorldTransform());
            return;
        }
        // A body whose current shape is neither of the known ones is passed over, since its
        // children could not be matched to colliders.
        if (!b->compound || o->getCollisionShape() != b->compound.get()) return;
        const btTransform& w = o->getWorldTransform();
        // Child i of the compound belongs to solids[i]. Taking the smaller count keeps both
        // indexes in range if the two differ for the moment.
        const int n =
            std::min(b->compound->getNumChildShapes(), static_cast<int>(b->solids.size()));
        for (int i = 0; i < n; ++i)
            fn(*b->solids[static_cast<size_t>(i)], w * b->compound->getChildTransform(i));
    } else if (ColliderState* c = ColliderOfObject(o)) {
        fn(*c, o->getWorldTransform());
    }
}

// How far a ray can usefully go: to the far side of everything in the world.
float ClampLength(const btVector3& lo, const btVector3& hi, const btVector3& from,
                  float maxDistance) {
    // Every point has a corner at least half the diagonal away: short rays stay as they are.
    if (maxDistance * maxDistance <= 0.25f * (hi - lo).length2()) return maxDistance;
    float far = 0.0f;
    for (int i = 0; i < 8; ++i) {
        btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                         (i & 4) ? hi.z() : lo.z());
        far = std::max(far, (corner - from).length());
    }
    // The extra metre keeps surfaces on the border within reach. This is also what turns an
    // infinite maxDistance into a finite segment; bounds that are not finite fall back to a fixed
    // length.
    far = std::isfinite(far) ? far + 1.0f : 1e6f;
    return std::min(maxDistance, far);
}

float ClampLength(btBroadphaseInterface& bp, const btVector3& from, float maxDistance) {
    btVector3 lo, hi;
    bp.getBroadphaseAabb(lo, hi);
    return ClampLength(lo, hi, from, maxDistance);
}

// Walks the broadphase along the segment. A swept sphere passes its extents in aabbMin and
// aabbMax, a ray passes zeros. The points must differ, because the direction is divided by their
// distance.
void Traverse(BulletWorld& bt, const btVector3& from, const btVector3& to, const btVector3& aabbMin,
              const btVector3& aabbMax, std::function<void(btCollisionObject*)> fn) {
    Visitor v;
    v.fn = std::move(fn);
    btVector3 dir = to - from;
    const float len = dir.length();
    dir /= len;
    for (int i = 0; i < 3; ++i) {
        // Bullet's ray-box test multiplies by the inverse direction, so a zero component gets a
        // huge finite value instead of a division by zero. The signs tell it which side of a box
        // is met first.
        v.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        v.m_signs[i] = v.m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has unit length, so the limit along the ray is simply the segment's length.
    v.m_lambda_max = len;
    bt.broadphase.rayTest(from, to, v, aabbMin, aabbMax);
}

// A collider without a body gives a null rigidbody and its own transform; otherwise the hit names
// the body's transform.
RaycastHit MakeHit(const ColliderState& c, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.point = ToVec3(point);
    // A zero normal is passed on as it is, since normalizing it would divide by zero.
    h.normal = ToVec3(normal.length2() > 0 ? normal.normalized() : normal);
    h.distance = distance;
    h.collider = c.owner;
    h.rigidbody = c.body ? c.body->owner : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->transform() : c.owner->transform();
    return h;
}

// Sorting has to come before trimming, or nearer hits could be cut off. Hits at equal distance
// come in no fixed order.
void SortAndTrim(std::vector<RaycastHit>& out, size_t maxHits) {
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (maxHits && out.size() > maxHits) out.resize(maxHits);
}

}  // namespace

// Tests one collider in its own space. dir must have unit length; w only rotates and moves, so a
// distance found locally is also the world distance. The outputs count only when the result is
// true.
bool RayTestCollider(const ColliderState& c, const btTransform& w, const btVector3& from,
                     const btVector3& dir, float length, float& distance, btVector3& normal) {
    const btVector3 o = w.invXform(from);
    const btVector3 d = w.getBasis().transpose() * dir;
    float t = 0.0f;
    btVector3 n(0, 0, 0);
    bool hit = false;
    switch (c.shape.kind) {
        case ShapeKind::Box:
            hit = RayBox(o, d, c.shape.halfExtents, t, n);
            break;
        case ShapeKind::Sphere:
            hit = RaySphere(o, d, c.shape.radius, t);
            if (hit) n = (o + d * t) / c.shape.radius;
            break;
        case ShapeKind::Capsule:
            hit = RayCapsule(o, d, c.shape.axis, c.shape.halfHeight, c.shape.radius, t, n);
            break;
        case ShapeKind::Hull:
        case ShapeKind::Mesh:
        case ShapeKind::Heightfield: {
            ChildRayCallback cb;
            btTransform a(btQuaternion::getIdentity(), from),
                b(btQuaternion::getIdentity(), from + dir * length);
            auto* obj = c.object ? c.object.get() : (c.body ? c.body->body.get() : nullptr);
            // Bullet passes this object on to the callback, whose hasHit() would read a null
            // pointer as no hit, so an empty one stands in when the collider has none.
            btCollisionObject scratch;
            if (!obj) obj = &scratch;
            btCollisionWorld::rayTestSingle(a, b, obj, c.shape.shape.get(), w, cb);
            if (!cb.hasHit()) return false;
            // A ray starting inside a hull reports a hit right at its start: not a hit.
            if (c.shape.kind == ShapeKind::Hull &&
                cb.m_closestHitFraction * length < kInsideEpsilon)
                return false;
            distance = cb.m_closestHitFraction * length;
            normal = cb.normalInWorld ? cb.normal : w.getBasis() * cb.normal;
            if (normal.length2() > 0) normal.normalize();
            // Meshes and height fields can be met from behind, so their normals are turned to face
            // the ray.
            if (normal.dot(dir) > 0.0f && c.shape.kind != ShapeKind::Hull) normal = -normal;
            return distance <= length;
        }
        case ShapeKind::None:
            return false;
    }
    // The exact tests treat the ray as endless, so its length is applied here.
    if (!hit || t > length) return false;
    distance = t;
    normal = w.getBasis() * n;
    return true;
}

// Gives p itself when it lies inside the shape. Returns false, with out untouched, for kinds other
// than box, sphere, capsule and hull.
bool ClosestPointOnCollider(const ColliderState& c, const btTransform& w, const btVector3& p,
                            btVector3& out) {
    const btVector3 lp = w.invXform(p);
    btVector3 q;
    switch (c.shape.kind) {
        case ShapeKind::Box: {
            const btVector3& h = c.shape.halfExtents;
            q = btVector3(std::clamp(lp.x(), -h.x(), h.x()), std::clamp(lp.y(), -h.y(), h.y()),
                          std::clamp(lp.z(), -h.z(), h.z()));
            break;
        }
        case ShapeKind::Sphere: {
            const float len = lp.length();
            // Scaling happens only when len is greater than the radius, so the centre does not
            // lead to a division by zero. A point at distance 4 from a sphere of radius 1 is
            // scaled by 0.25.
            q = len <= c.shape.radius ? lp : lp * (c.shape.radius / len);
            break;
        }
        case ShapeKind::Capsule: {
            btVector3 s(0, 0, 0);
            // The closest point on the inner segment reduces the capsule to a sphere around s.
            s[c.shape.axis] = std::clamp(lp[c.shape.axis], -c.shape.halfHeight, c.shape.halfHeight);
            const btVector3 d = lp - s;
            const float len = d.length();
            q = len <= c.shape.radius ? lp : s + d * (c.shape.radius / len);
            break;
        }
        case ShapeKind::Hull: {
            // A sphere of radius zero stands for the point, so that Bullet's convex distance
            // solver can be used on the hull.
            btSphereShape point(0.0f);
            btVoronoiSimplexSolver simplex;
            btGjkEpaPenetrationDepthSolver epa;
            auto* hull = static_cast<const btConvexShape*>(c.shape.shape.get());
            btGjkPairDetector gjk(&point, hull, &simplex, &epa);
            btGjkPairDetector::ClosestPointInput in;
            in.m_transformA = btTransform(btQuaternion::getIdentity(), p);
            in.m_transformB = w;
            btPointCollector result;
            gjk.getClosestPoints(in, result, nullptr);
            // A distance of zero or less means the point touches the hull or is inside it.
            if (!result.m_hasResult || result.m_distance <= 0.0f) {
                out = p;
            } else {
                // The collector's point is on B (the hull, margin included).
                out = result.m_pointInWorld;
            }
            return true;
        }
        default:
            return false;
    }
    out = w(q);
    return true;
}

// The filter shared by the queries, applied to single colliders because those on one body may
// differ in layer and trigger flag.
bool PhysicsWorld::AcceptsForQuery(const ColliderState& c, const QueryFilter& f) const {
    if (!c.registered || !c.shape.shape) return false;
    // With mask 5, layer 2 gives (5 >> 2) & 1 = 1 and passes, while layer 1 gives 0 and is
    // refused.
    if (((f.layerMask >> (c.layer & 31)) & 1) == 0) return false;
    if (c.trigger) {
        const bool hit =
            f.triggers == QueryTriggerInteraction::Collide ||
            (f.triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
        if (!hit) return false;
    }
    if (f.ignoreBody && c.body && c.body->owner == f.ignoreBody) return false;
    return true;
}

void PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           const QueryFilter& f, size_t maxHits, std::vector<RaycastHit>& out) {
    // Emptied before the checks, so invalid input leaves no hits from an earlier call behind.
    out.clear();
    // Brings queued bodies and colliders into the world first, so the query sees changes made
    // since the last step.
    Flush();
    BulletWorld& bt = EnsureBullet();
    const Vec3 d = direction.Normalized();
    // NaN has its own check because it would pass the comparison with zero. An infinite distance
    // is allowed, as ClampLength shortens it.
    if (d == Vec3::Zero() || !IsFinite(origin) || std::isnan(maxDistance) || maxDistance <= 0.0f)
        return;
    const btVector3 from = ToBt(origin), dir = ToBt(d);
    const float length = ClampLength(bt.broadphase, from, maxDistance);
    const btVector3 to = from + dir * length;
    Traverse(bt, from, to, btVector3(0, 0, 0), btVector3(0, 0, 0), [&](btCollisionObject* o) {
        ForEachCollider(o, [&](const ColliderState& c, const btTransform& w) {
            if (!AcceptsForQuery(c, f)) return;
            float dist;
            btVector3 n;
            if (RayTestCollider(c, w, from, dir, length, dist, n))
                out.push_back(MakeHit(c, from + dir * dist, n, dist));
        });
    });
    SortAndTrim(out, maxHits);
}

void PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, const QueryFilter& f, size_t maxHits,
                              std::vector<RaycastHit>& out) {
    out.clear();
    Flush();
    BulletWorld& bt = EnsureBullet();
    const Vec3 d = direction.Normalized();
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (d == Vec3::Zero() || !IsFinite(origin) || !(radius > 0.0f) || std::isnan(maxDistance) ||
        maxDistance <= 0.0f)
        return;
    const btVector3 from = ToBt(origin), dir = ToBt(d);
    const float length = ClampLength(bt.broadphase, from, maxDistance);
    const btVector3 to = from + dir * length;
    btSphereShape sphere(radius);
    const btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
    const btVector3 ext(radius, radius, radius);
    Traverse(bt, from, to, -ext, ext, [&](btCollisionObject* o) {
        ForEachCollider(o, [&](const ColliderState& c, const btTransform& w) {
            if (!AcceptsForQuery(c, f)) return;
            ChildCastCallback cb;
            btCollisionWorld::objectQuerySingle(&sphere, a, b, o, c.shape.shape.get(), w, cb, 0.0f);
            if (!cb.hit) return;
            // The distance is how far the sphere's centre travels, while the hit point is where
            // its surface touches.
            const float dist = cb.m_closestHitFraction * length;
            // The callback holds the nearest contact only, so a collider that overlaps the start
            // is dropped as a whole.
            if (dist < kInsideEpsilon) return;  // overlapping at the start
            btVector3 n = cb.normal;
            // The reported normal is made to point against the direction of travel.
            if (n.dot(dir) > 0.0f) n = -n;
            out.push_back(MakeHit(c, cb.point, n, dist));
        });
    });
    SortAndTrim(out, maxHits);
}

// Does the broadphase walk and the filtering once for the whole group, then tests each cast
// against the shared candidates and keeps its nearest hit.
void PhysicsWorld::CastGroup(std::span<const GroupCast> casts, const QueryFilter& f,
                             std::span<RaycastHit> hits) {
    const size_t n = std::min(casts.size(), hits.size());
    // A cast that is invalid or finds nothing keeps this empty hit, with its null collider.
    for (size_t i = 0; i < n; ++i) hits[i] = RaycastHit();
    Flush();
    BulletWorld& bt = EnsureBullet();

    // The casts as Raycast / SphereCast would make them; invalid ones are left out.
    struct Prepared {
        btVector3 from, dir, to;
        float length;
        bool valid;
    };
    constexpr size_t kMax = 32;
    std::array<Prepared, kMax> prepared;
    const size_t count = std::min(n, kMax);
    btVector3 worldLo, worldHi;
    bt.broadphase.getBroadphaseAabb(worldLo, worldHi);
    // Starts inside out, so the first valid cast sets both corners; later ones only widen the box.
    // It may bring in more candidates than one cast needs, but the exact tests sort those out.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const GroupCast& c = casts[i];
        Prepared& p = prepared[i];
        const Vec3 d = c.direction.Normalized();
        p.valid = d != Vec3::Zero() && IsFinite(c.origin) && !std::isnan(c.maxDistance) &&
                  c.maxDistance > 0.0f && c.radius >= 0.0f;
        if (!p.valid) continue;
        p.from = ToBt(c.origin);
        p.dir = ToBt(d);
        p.length = ClampLength(worldLo, worldHi, p.from, c.maxDistance);
        p.to = p.from + p.dir * p.length;
        const btVector3 ext(c.radius, c.radius, c.radius);
        lo.setMin(p.from - ext);
        lo.setMin(p.to - ext);
        hi.setMax(p.from + ext);
        hi.setMax(p.to + ext);
        any = true;
    }
    if (!any) return;

    struct Gather final : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>* out;
        bool process(const btBroadphaseProxy* proxy) override {
            out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } gather;
    // Static to keep its capacity between calls. The pointers are good for the current call only,
    // hence the clear().
    static std::vector<btCollisionObject*> candidates;  // the step runs on one thread
    candidates.clear();
    gather.out = &candidates;
    bt.broadphase.aabbTest(lo, hi, gather);

    // The colliders the filter lets through, with their world poses, found once for all the
    // casts (in the order the per-cast walk would meet them).
    struct Candidate {
        const ColliderState* collider;
        btTransform pose;
        btCollisionObject* object;
    };
    static std::vector<Candidate> accepted;  // the step runs on one thread
    accepted.clear();
    for (btCollisionObject* o : candidates)
        ForEachCollider(o, [&](const ColliderState& c, const btTransform& w) {
            if (AcceptsForQuery(c, f)) accepted.push_back({&c, w, o});
        });

    for (size_t i = 0; i < count; ++i) {
        const Prepared& p = prepared[i];
        if (!p.valid) continue;
        const float radius = casts[i].radius;
        RaycastHit& best = hits[i];
        float bestDistance = BT_LARGE_FLOAT;
        // A radius of exactly zero takes the ray path; negative and NaN radii were marked invalid
        // above.
        if (radius == 0.0f) {
            for (const Candidate& k : accepted) {
                float dist;
                btVector3 nrm;
                if (RayTestCollider(*k.collider, k.pose, p.from, p.dir, p.length, dist, nrm) &&
                    dist < bestDistance) {
                    bestDistance = dist;
                    best = MakeHit(*k.collider, p.from + p.dir * dist, nrm, dist);
                }
            }
            continue;
        }
        btSphereShape sphere(radius);
        const btTransform a(btQuaternion::getIdentity(), p.from),
            b(btQuaternion::getIdentity(), p.to);
        for (const Candidate& k : accepted) {
            ChildCastCallback cb;
            btCollisionWorld::objectQuerySingle(&sphere, a, b, k.object,
                                                k.collider->shape.shape.get(), k.pose, cb, 0.0f);
            if (!cb.hit) continue;
            const float dist = cb.m_closestHitFraction * p.length;
            // Overlaps at the start are skipped as in SphereCast, then anything no nearer than the
            // best so far.
            if (dist < kInsideEpsilon || !(dist < bestDistance)) continue;
            btVector3 nrm = cb.normal;
            if (nrm.dot(p.dir) > 0.0f) nrm = -nrm;
            bestDistance = dist;
            best = MakeHit(*k.collider, cb.point, nrm, dist);
        }
    }
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, const QueryFilter& f,
                                 std::vector<Collider*>& out) {
    out.clear();
    Flush();
    BulletWorld& bt = EnsureBullet();
    if (!IsFinite(center) || !(radius >= 0.0f)) return;
    // Radius zero is accepted as a point query and raised to a tiny sphere that can still produce
    // contacts.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // A temporary object that is not added to the world; contactTest only compares it with what is
    // there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback final : btCollisionWorld::ContactResultCallback {
        PhysicsWorld* world;
        const QueryFilter* filter;
        const btCollisionObject* probe;
        std::vector<ColliderState*> found;
        // Replaces Bullet's own group and mask check. A body is refused here only when it is the
        // ignored one, since its colliders may differ; the rest of the filter runs per contact
        // below.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (BodyState* b = BodyOfObject(o))
                return !(filter->ignoreBody && b->owner == filter->ignoreBody);
            ColliderState* c = ColliderOfObject(o);
            return c && world->AcceptsForQuery(*c, *filter);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet can also report pairs that are close but still apart; these do not overlap.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe may come as either of the two objects, so the other one has to be picked
            // out.
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            ColliderState* c = ColliderAt(other->getCollisionObject(), ChildIndexOf(other));
            if (c && world->AcceptsForQuery(*c, *filter) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return 0;
        }
    } cb;
    cb.world = this;
    cb.filter = &f;
    cb.probe = &probe;
    bt.world->contactTest(&probe, cb);
    // Colliders are given in the order they were found, not by distance.
    for (ColliderState* c : cb.found) out.push_back(c->owner);
}

}  // namespace engine::phys
