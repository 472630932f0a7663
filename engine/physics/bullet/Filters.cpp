// Pair rules, material mixing and the in-step speed limit.
//
// Pairs (decided per object in the broadphase, per compound child in the narrowphase):
//  - nothing between two colliders without a rigidbody, or within one body;
//  - solid vs solid needs a dynamic body on one side (kinematic vs static/kinematic: none);
//  - a trigger pairs with anything as long as one side has a rigidbody;
//  - the layer matrix and Physics::IgnoreCollision pairs are honoured for every collider pair.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {
namespace {
// Bullet's global callbacks are plain function pointers without a user argument, so they find the
// world's layer and pair rules through this variable.
PhysicsWorld* gActive = nullptr;

// One side of a broadphase pair. `known` stays false for objects that carry neither engine tag.
struct Side {
    bool known = false;
    ColliderState* collider = nullptr;  // null for a body's compound
    BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

// Sorts an object by its tag. A body made of several colliders leaves `collider` null, because the
// broadphase cannot tell which child will touch; `trigger` is set only for objects that stand for
// a single collider. A collider without a body counts as not dynamic.
Side Describe(const btCollisionObject* o) {
    Side s;
    if (BodyState* b = BodyOfObject(o)) {
        s.known = true;
        s.body = b;
        s.dynamic = b->dynamic();
        if (!b->solids.empty() && o->getCollisionShape() == b->solids[0]->shape.shape.get())
            s.collider = b->solids[0];  // a lone collider used directly
    } else if (ColliderState* c = ColliderOfObject(o)) {
        s.known = true;
        s.collider = c;
        s.body = c->body;
        s.trigger = c->trigger;
        s.dynamic = c->body && c->body->dynamic();
    }
    return s;
}

// Makes the per-child decision that the broadphase had to leave open for compounds; returning
// false makes Bullet skip that child pair. It relies on the shapes' user pointers holding their
// ColliderState, and lets the pair through when one is null or no world is active.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
    PhysicsWorld* w = gActive;
    if (!ca || !cb || !w) return true;
    return w->LayersCollide(ca->layer, cb->layer) && !w->PairIgnored(ca, cb);
}

// Without a collider or a material the side counts as friction 0.6 with Average mixing.
float MaterialFriction(const ColliderState* c, PhysicMaterialCombine& mode) {
    const PhysicMaterial* m = c ? c->owner->material() : nullptr;
    mode = m ? m->frictionCombine : PhysicMaterialCombine::Average;
    return m ? m->dynamicFriction : 0.6f;
}
float MaterialBounce(const ColliderState* c, PhysicMaterialCombine& mode) {
    const PhysicMaterial* m = c ? c->owner->material() : nullptr;
    mode = m ? m->bounceCombine : PhysicMaterialCombine::Average;
    return m ? m->bounciness : 0.0f;
}

// Bullet calls this for a new contact point only if one of the two objects has the
// CF_CUSTOM_MATERIAL_CALLBACK flag. Without it, Bullet's own friction and restitution stay and the
// child indices are not stored.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int) {
    // Keep the compound child on each side so reports and materials know the collider.
    cp.m_index0 = ChildIndexOf(w0);
    cp.m_index1 = ChildIndexOf(w1);
    // The indices must be stored first, as they pick the collider here. For a body that uses its
    // lone collider's shape directly the index is -1, and ColliderAt still finds that collider.
    const ColliderState* c0 = ColliderAt(w0->getCollisionObject(), cp.m_index0);
    const ColliderState* c1 = ColliderAt(w1->getCollisionObject(), cp.m_index1);
    PhysicMaterialCombine m0, m1;
    float f0 = MaterialFriction(c0, m0), f1 = MaterialFriction(c1, m1);
    cp.m_combinedFriction = PhysicMaterial::Combine(f0, m0, f1, m1);
    float b0 = MaterialBounce(c0, m0), b1 = MaterialBounce(c1, m1);
    cp.m_combinedRestitution = PhysicMaterial::Combine(b0, m0, b1, m1);
    return true;
}
}  // namespace

PhysicsWorld* ActiveWorld() {
    return gActive;
}
void SetActiveWorld(PhysicsWorld* w) {
    gActive = w;
}

void InstallCallbacks() {
    // These are process-wide, and each new BulletWorld sets them again to the same functions,
    // which changes nothing. The two child callbacks cover compound against single shape and
    // compound against compound.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

// The user pointer is untyped and may hold a body or a collider state, so the tag must be checked
// before the cast.
BodyState* BodyOfObject(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyObject ? static_cast<BodyState*>(o->getUserPointer())
                                                 : nullptr;
}

ColliderState* ColliderOfObject(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderObject
               ? static_cast<ColliderState*>(o->getUserPointer())
               : nullptr;
}

// Child indices are used directly as indices into `solids`, so both must keep the same order. With
// three solids, index 2 gives the third, while -1 or 3 gives the first if its shape is the
// object's own shape and null otherwise.
ColliderState* ColliderAt(const btCollisionObject* o, int childIndex) {
    if (BodyState* b = BodyOfObject(o)) {
        if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
            return b->solids[static_cast<size_t>(childIndex)];
        if (!b->solids.empty() && o->getCollisionShape() == b->solids[0]->shape.shape.get())
            return b->solids[0];
        return nullptr;
    }
    return ColliderOfObject(o);
}

// Climbs until the parent is the outermost wrapper. For a triangle inside a child of a compound,
// the walk stops at the child and returns its index, not the triangle's. A mesh that is not in a
// compound gives -1.
int ChildIndexOf(const btCollisionObjectWrapper* w) {
    if (!w || !w->m_parent) return -1;
    while (w->m_parent && w->m_parent->m_parent) w = w->m_parent;
    return w->m_parent->getCollisionShape()->isCompound() ? w->m_index : -1;
}

// Bullet asks this when two bounding boxes start to overlap and keeps the pair while they do. A
// later change of layer, ignored pair or body type therefore does not drop a pair already in the
// cache.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    Side a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    Side b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.known || !b.known) {
        // Objects the engine did not make (tools, tests): Bullet's own group/mask rule.
        return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
               (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    // Layers can be checked here only when both sides come down to one collider; otherwise the
    // pair is kept and ChildPairAllowed decides per child.
    if (a.collider && b.collider)
        return world_.LayersCollide(a.collider->layer, b.collider->layer) &&
               !world_.PairIgnored(a.collider, b.collider);
    return true;
}

// Bullet runs this after the solver, so spin gained from contacts in this step is capped before it
// turns the body.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        BodyState* b = BodyOfObject(body);
        if (!b || !body->isActive()) continue;
        const float limit = b->owner->maxAngularVelocity();
        const btVector3 w = body->getAngularVelocity();
        // With a limit of 7, a spin of 14 rad/s is scaled by 0.5 and keeps its axis. A limit of 0
        // stops the spin without dividing by zero, since the length is above 0 here.
        if (w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

// Replaces Bullet's version without calling it, as that would damp the bodies a second time.
// Damping comes before the prediction so that the predicted pose uses the damped velocity.
void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

BulletWorld::BulletWorld(PhysicsWorld& owner) : filter(owner) {
    InstallCallbacks();
    world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    // Only moving objects need new boxes each step; whatever code moves updates its own.
    world->setForceUpdateAllAabbs(false);
    // The pair cache keeps only the address, so `filter` must stay in place while pairs can still
    // be made.
    world->getPairCache()->setOverlapFilterCallback(&filter);
    SetActiveWorld(&owner);
}

// Members are destroyed in reverse order of declaration, so without the reset `filter` would go
// before `world`.
BulletWorld::~BulletWorld() {
    // Constraints and objects are removed by the PhysicsWorld before this runs.
    world.reset();
}

// Uses the collider's own object if it has one, else its place within the body, applied right to
// left: shape offset, local pose, body frame. With neither, only the offset is left.
btTransform ColliderState::ShapeWorldTransform() const {
    if (object) return object->getWorldTransform();
    if (body && body->body) return body->BodyFrame() * localPose * shape.offset;
    return shape.offset;
}

bool BodyState::dynamic() const {
    return !owner->isKinematic();
}

// Empties the sums gathered between two steps; whatever stayed here would act again in the next
// one.
void BodyState::ClearForces() {
    force = torque = impulse = angularImpulse = btVector3(0, 0, 0);
    acceleration = angularAcceleration = btVector3(0, 0, 0);
    velocityChange = angularVelocityChange = btVector3(0, 0, 0);
}

}  // namespace engine::phys
