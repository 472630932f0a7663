/*
 * Forwards scene queries and settings to the current physics world; a null world makes setters do
 * nothing, getters return a default and queries report no hit. Each query packs its mask, trigger
 * rule and skipped body into a QueryFilter. Casts also pass a hit limit, where 1 asks for the
 * nearest hit and 0 for all of them. The single-hit, list and caller-buffer forms share the same
 * world calls and differ in that limit and in where the results end up.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/PhysicsWorld.h"

namespace engine {
namespace {
// The result can be null, so callers test it before use.
phys::PhysicsWorld* World() {
    return phys::PhysicsWorld::Get();
}
phys::QueryFilter Filter(int mask, QueryTriggerInteraction t, const Rigidbody* ignore) {
    return {mask, t, ignore};
}
}  // namespace

Vec3 Physics::gravity() {
    auto* w = World();
    // The fallback equals the gravity a world starts with when its scene sets none, so early
    // readers get the usual value.
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& g) {
    if (auto* w = World()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = World()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers are bit positions in a 32-bit mask, hence 0..31. The test comes before the world
    // lookup, so a bad index is logged even when no world exists.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics.GetIgnoreLayerCollision: layers must be 0..31 (got {}, {})", a, b);
        return false;
    }
    auto* w = World();
    // LayersCollide has the opposite sense, so it is negated. Without a world the answer is false,
    // which matches the default that all pairs collide.
    return w && !w->LayersCollide(a, b);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (auto* w = World()) w->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    auto* w = World();
    // The pair is looked up by the colliders' physics states, so both must exist before the call
    // below; a null collider or one without a state answers false.
    if (!w || !a || !b || !a->physicsState() || !b->physicsState()) return false;
    return w->PairIgnored(a->physicsState(), b->physicsState());
}

float Physics::bounceThreshold() {
    auto* w = World();
    return w ? w->bounceThreshold() : 2.0f;
}

void Physics::SetBounceThreshold(float speed) {
    if (auto* w = World()) w->SetBounceThreshold(speed);
}

void Physics::SyncTransforms() {
    if (auto* w = World()) w->SyncTransforms();
}

void Physics::AddStepListener(IPhysicsStepListener* l) {
    if (auto* w = World()) w->AddListener(l);
}

void Physics::RemoveStepListener(IPhysicsStepListener* l) {
    // Find instead of World(): with no world there is no listener to remove, so nothing needs to
    // be made for this call.
    if (auto* w = phys::PhysicsWorld::Find()) w->RemoveListener(l);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers,
                      const Rigidbody* ignoreBody) {
    auto* w = World();
    if (!w) return false;
    std::vector<RaycastHit> hits;
    w->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers, ignoreBody), 1, hits);
    // On a miss the caller's hit keeps whatever it held before, so it is only meaningful after a
    // true result.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vec3 d = end - start;
    const float len = d.Magnitude();
    // Coinciding points have no direction, and the division below would produce NaN, so they count
    // as no hit.
    if (len <= 0.0f) return false;
    // The length doubles as the maximum distance, so nothing past end is reported: from (0,0,0) to
    // (0,3,4) this casts along (0,0.6,0.8) for 5 units.
    return Raycast(start, d / len, hit, len, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers,
                                            const Rigidbody* ignoreBody) {
    // Stays empty both when nothing is hit and when there is no world; callers cannot tell the two
    // apart.
    std::vector<RaycastHit> hits;
    if (auto* w = World())
        w->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers, ignoreBody), 0,
                   hits);
    return hits;
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    // Must come before the cast: the buffer size is passed on as the hit limit, and 0 would mean
    // unlimited, giving hits that an empty buffer cannot take.
    if (results.empty()) return 0;
    auto* w = World();
    if (!w) return 0;
    // One scratch list per thread keeps per-step wheel casts free of allocations.
    thread_local std::vector<RaycastHit> hits;
    // The limit makes the copy below fit: with 4 slots and 6 colliders along the ray, the 4
    // nearest are written and 4 is returned. The scratch list outlives the call, so this relies on
    // the world replacing its old contents, not adding to them.
    w->Raycast(origin, direction, maxDistance, Filter(layerMask, triggers, ignoreBody),
               results.size(), hits);
    std::copy(hits.begin(), hits.end(), results.begin());
    return static_cast<int>(hits.size());
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                         const Rigidbody* ignoreBody) {
    auto* w = World();
    if (!w) return false;
    std::vector<RaycastHit> hits;
    w->SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers, ignoreBody),
                  1, hits);
    // As with Raycast, hit is written only on success. Its distance is how far the sphere
    // travelled, not how far the contact point lies from origin.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius,
                                               const Vec3& direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction triggers,
                                               const Rigidbody* ignoreBody) {
    std::vector<RaycastHit> hits;
    if (auto* w = World())
        w->SphereCast(origin, radius, direction, maxDistance,
                      Filter(layerMask, triggers, ignoreBody), 0, hits);
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers,
                                              const Rigidbody* ignoreBody) {
    std::vector<Collider*> out;
    if (auto* w = World())
        w->OverlapSphere(position, radius, Filter(layerMask, triggers, ignoreBody), out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vec3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction triggers,
                                   const Rigidbody* ignoreBody) {
    auto* w = World();
    if (!w || results.empty()) return 0;
    thread_local std::vector<Collider*> found;
    w->OverlapSphere(position, radius, Filter(layerMask, triggers, ignoreBody), found);
    // OverlapSphere takes no limit, so the surplus is cut here: 10 colliders found with 4 slots
    // gives 4. A result equal to the buffer size can therefore mean that more were touching, and
    // the ones kept are the first in the list, not the nearest.
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::CheckSphere(const Vec3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // One slot is enough to learn whether anything touches; the collider itself is dropped.
    Collider* one[1];
    return OverlapSphereNonAlloc(position, radius, one, layerMask, triggers) > 0;
}

}  // namespace engine
