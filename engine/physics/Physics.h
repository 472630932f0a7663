#pragma once
// Physics: scene queries and world settings. Queries see the world as of the last step plus
// any body moved through the Rigidbody API since (colliders moved through their transforms are
// picked up at the next step, or at once with SyncTransforms). Every query takes a layer mask,
// a trigger rule and optionally a body whose colliders it skips (a car's own shape for its
// wheel casts). Hits from inside a collider are not reported.
#include <span>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class IPhysicsStepListener;
class Rigidbody;

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = ~0;

    // --- Settings ---
    static Vec3 gravity();
    static void SetGravity(const Vec3& g);  // non-finite is logged and refused
    // Whether colliders on layers a and b collide (symmetric; all pairs collide by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Stops (or restores) contacts between two particular colliders.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    // Queries report trigger colliders unless told otherwise (true by default).
    static inline bool queriesHitTriggers = true;
    // Cars (bodies on WheelColliders) at rest sleep: no casts, no tyre solve (true by default;
    // see WheelCollider for what wakes them). Switching it off wakes every sleeping car.
    static inline bool wheelVehiclesSleep = true;
    // Surfaces closer than this count as touching for collision reports (metres).
    static inline float defaultContactOffset = 0.01f;
    // Relative speeds below this do not bounce (m/s).
    static float bounceThreshold();
    static void SetBounceThreshold(float speed);
    // Pushes every transform change of colliders and bodies into the world now.
    static void SyncTransforms();

    // --- Step hooks (see IPhysicsStepListener) ---
    static void AddStepListener(IPhysicsStepListener* listener);
    static void RemoveStepListener(IPhysicsStepListener* listener);

    // --- Ray casts ---
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Rigidbody* ignoreBody = nullptr);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Rigidbody* ignoreBody = nullptr) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers,
                       ignoreBody);
    }
    static bool Raycast(const Vec3& origin, const Vec3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vec3& origin, const Vec3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignoreBody = nullptr);
    // The nearest results.size() hits, nearest first, into the caller's buffer; returns the
    // count written.
    static int RaycastNonAlloc(
        const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignoreBody = nullptr);

    // --- Sphere casts (the sphere starts at origin and travels along direction) ---
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const Rigidbody* ignoreBody = nullptr);
    static std::vector<RaycastHit> SphereCastAll(
        const Vec3& origin, float radius, const Vec3& direction,
        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignoreBody = nullptr);

    // --- Overlaps (touching counts) ---
    static std::vector<Collider*> OverlapSphere(
        const Vec3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignoreBody = nullptr);
    static int OverlapSphereNonAlloc(
        const Vec3& position, float radius, std::span<Collider*> results,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
        const Rigidbody* ignoreBody = nullptr);
    static bool CheckSphere(const Vec3& position, float radius,
                            int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
