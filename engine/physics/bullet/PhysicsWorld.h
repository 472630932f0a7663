#pragma once
// PhysicsWorld: the physics layer's bookkeeping (registered bodies, colliders, joints and
// listeners, settings) and the Bullet world of the active scene. Bullet types stay behind
// the pointer to BulletWorld so this header can be included anywhere in engine/physics.
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class IPhysicsStepListener;
class Joint;
class Rigidbody;
class Scene;
}  // namespace engine

namespace engine::phys {

struct BodyState;
struct BulletWorld;
struct ColliderState;
struct JointState;
class ContactReports;

// One short cast of a group (see PhysicsWorld::CastGroup): a ray when radius is 0, else a
// swept sphere of that radius.
struct GroupCast {
    Vec3 origin;
    Vec3 direction;
    float maxDistance = 0.0f;
    float radius = 0.0f;
};

// A body that moved in the last step: its box in the world, widened by where it goes next.
struct MovingBody {
    const Rigidbody* body = nullptr;
    Vec3 min, max;
};

struct QueryFilter {
    int layerMask = ~0;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    const Rigidbody* ignoreBody = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Registration (components call these from OnEnable/OnDisable and setters) ---
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void BodySettingsChanged(Rigidbody& rb);
    void BodyMassChanged(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderShapeChanged(Collider& c);
    void AddJoint(Joint& j);
    // Takes the joint's frames from the bodies' poses now (see Joint::CaptureFrames).
    void CaptureJointFrames(Joint& j);
    void RemoveJoint(Joint& j);
    void AddListener(IPhysicsStepListener* l);
    void RemoveListener(IPhysicsStepListener* l);

    // --- Frame hooks ---
    void SceneLoaded(Scene& scene);
    void SceneUnloading(Scene& scene);
    void Step(float dt);
    void BeginFrame();
    // Makes Bullet objects for everything registered or changed since; cheap when nothing is.
    void Flush();
    // Flush plus pushing moved transforms into the world.
    void SyncTransforms();
    // Drops the Bullet world (every component keeps its settings and comes back on the next
    // Flush).
    void ReleaseWorld();

    // --- Settings ---
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& g);
    float bounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float v);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const {
        return (layerMatrix_[a & 31] & (1u << (b & 31))) != 0;
    }
    void IgnoreCollision(const Collider* a, const Collider* b, bool ignore);
    bool PairIgnored(const ColliderState* a, const ColliderState* b) const;

    // --- Queries ---
    // Hits sorted nearest first; at most maxHits (0: no limit).
    void Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f,
                 size_t maxHits, std::vector<RaycastHit>& out);
    void SphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance,
                    const QueryFilter& f, size_t maxHits, std::vector<RaycastHit>& out);
    // Several short casts lying close together (the wheels of one car) from one broadphase
    // pass: hits[i] is the nearest hit of casts[i], with a null collider when it hits nothing.
    // Each cast finds what Raycast / SphereCast with maxHits 1 would.
    void CastGroup(std::span<const GroupCast> casts, const QueryFilter& f,
                   std::span<RaycastHit> hits);
    void OverlapSphere(const Vec3& center, float radius, const QueryFilter& f,
                       std::vector<Collider*>& out);
    bool AcceptsForQuery(const ColliderState& c, const QueryFilter& f) const;

    // --- Resting bodies (cars asleep on their wheels) ---
    // Every awake body that moves (or is about to be pushed), with its box swept over dt.
    void MovingBodies(float dt, std::vector<MovingBody>& out) const;
    // The body's box in the world as the broadphase keeps it; false without a simulated body.
    bool BodyBounds(const Rigidbody& rb, Vec3& min, Vec3& max) const;
    // For a body held at rest: true when nothing is waiting to push it, or only forces below
    // the limits (N, N m), which are dropped; false when a real push is waiting.
    bool AbsorbSmallPush(const Rigidbody& rb, float forceLimit, float torqueLimit);
    // The body's simulated pose, as Rigidbody::position / rotation read it, from one look-up;
    // false without a simulated body.
    bool SimulatedPose(const Rigidbody& rb, Vec3& position, Quat& rotation) const;
    // Addresses of the body's state that a check of a sleeping body reads, for prefetching;
    // fills the front of `out` (null past the end).
    void BodyLines(const Rigidbody& rb, std::span<const void*> out) const;

    // --- Internals shared by the bullet/ sources ---
    BulletWorld* bullet() { return bt_.get(); }
    BulletWorld& EnsureBullet();
    ContactReports& reports() { return *reports_; }
    BodyState* BodyOf(const Rigidbody& rb) const;
    void QueueBodyRebuild(BodyState* b);
    void QueueCollider(ColliderState* c);
    void QueueJoint(JointState* j);
    const std::vector<BodyState*>& bodies() const { return bodies_; }
    const std::vector<ColliderState*>& colliders() const { return colliders_; }

    // The world of the current runtime's physics module (made when missing) / if any.
    static PhysicsWorld* Get();
    static PhysicsWorld* Find();

private:
    void CreateBody(BodyState* b);
    void DestroyBody(BodyState* b);
    void ApplyBodySettings(BodyState* b);
    void RebuildBody(BodyState* b);
    void UpdateCollider(ColliderState* c);
    void AttachCollider(ColliderState* c, BodyState* body);
    void DetachCollider(ColliderState* c);
    void BuildShape(ColliderState* c);
    void BuildJoint(JointState* j);
    void ComputeJointFrames(JointState* j, const Rigidbody& selfRb);
    void ReleaseJoint(JointState* j);
    void UpdateJointSettings(JointState* j);
    void CheckJointBreaks(float dt);
    void ReleaseJointsOf(BodyState* b);
    void SyncFromScene();
    void ApplyForces(float dt);
    void WriteBack();
    void Readd(ColliderState* c);
    BodyState* ResolveBody(const ColliderState* c) const;
    void ReaddAll();

    std::unique_ptr<BulletWorld> bt_;
    std::unique_ptr<ContactReports> reports_;
    std::vector<BodyState*> bodies_;
    std::vector<ColliderState*> colliders_;
    std::vector<JointState*> joints_;
    std::vector<BodyState*> dirtyBodies_;
    std::vector<ColliderState*> dirtyColliders_;
    std::vector<JointState*> dirtyJoints_;
    std::vector<IPhysicsStepListener*> listeners_;  // null: removed, compacted after a walk
    void CallListeners(float dt, bool afterStep);
    struct BrokenJoint {
        Ref<Joint> joint;
        float breakForce;
    };
    std::vector<BrokenJoint> brokenJoints_;
    std::set<std::pair<const Collider*, const Collider*>> ignoredPairs_;
    Vec3 gravity_ = Vec3(0.0f, -9.81f, 0.0f);
    float bounceThreshold_ = 2.0f;
    uint32_t layerMatrix_[32];
    Scene* worldScene_ = nullptr;
    bool stepping_ = false;
};

}  // namespace engine::phys
