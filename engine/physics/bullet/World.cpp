// PhysicsWorld: registration, the lazy making of Bullet objects (Flush) and settings.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/IPhysicsStepListener.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/ContactReports.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/Shapes.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {
namespace {

// Keeps the registered bodies, colliders and joints and turns them into Bullet objects only when
// they are needed. Components register through the Add methods, and later changes mostly mark a
// state dirty and queue it; Flush then does the work in dependency order, creating bodies,
// attaching colliders, rebuilding mass properties and finally building joints. EnsureBullet makes
// the world on first use and ReleaseWorld drops it while the registrations stay, so the same
// states can be queued into a new world. A state's queued flag keeps it from entering its dirty
// list twice, so the code that takes it off the list clears the flag.
template <class T>
void Unqueue(std::vector<T*>& list, T* item) {
    if (!item->queued) return;
    std::erase(list, item);
    item->queued = false;
}

btTransform PoseOf(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

// Collider frame: its transform's pose moved by the (scaled) centre.
btTransform ColliderFrame(const Collider* c) {
    const Transform* t = c->transform();
    return ToBt(t->TransformPoint(c->center()), t->rotation());
}

// Mirrored scales build the same shape: (-2, 1, 1) counts as (2, 1, 1). SyncFromScene compares the
// same absolute values against builtScale.
Vec3 AbsScale(const Transform* t) {
    Vec3 s = t->lossyScale();
    return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

}  // namespace

PhysicsWorld::PhysicsWorld() : reports_(std::make_unique<ContactReports>(*this)) {
    // Bit y of row x set means the two layers collide, so at first each layer collides with each
    // other one.
    for (uint32_t& row : layerMatrix_) row = ~0u;
}

PhysicsWorld::~PhysicsWorld() {
    ReleaseWorld();
    // A state may outlive the world; with the flag cleared, a later RemoveBody or RemoveCollider
    // returns at once.
    for (BodyState* b : bodies_) b->registered = false;
    for (ColliderState* c : colliders_) c->registered = false;
    for (JointState* j : joints_) j->registered = false;
}

PhysicsWorld* PhysicsWorld::Get() {
    PhysicsModule* m = PhysicsModule::Get();
    return m ? &m->world() : nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    PhysicsModule* m = PhysicsModule::Find();
    return m ? &m->world() : nullptr;
}

// Settings made before the world existed are kept in members and applied here.
BulletWorld& PhysicsWorld::EnsureBullet() {
    if (!bt_) {
        bt_ = std::make_unique<BulletWorld>(*this);
        bt_->world->setGravity(ToBt(gravity_));
        bt_->world->getSolverInfo().m_restitutionVelocityThreshold = bounceThreshold_;
        Runtime* rt = Runtime::Current();
        worldScene_ = rt ? &rt->activeScene() : nullptr;
        // Everything registered (objects kept across a scene load) comes back.
        for (BodyState* b : bodies_) QueueBodyRebuild(b);
        for (ColliderState* c : colliders_) {
            // Forces UpdateCollider to attach again even when the body and shape are unchanged.
            c->attachDirty = true;
            QueueCollider(c);
        }
        for (JointState* j : joints_) QueueJoint(j);
    }
    return *bt_;
}

// Takes things down in reverse order of dependence: joints refer to bodies and bodies use the
// colliders' shapes, so the world itself goes last. The registered lists stay intact for
// EnsureBullet.
void PhysicsWorld::ReleaseWorld() {
    if (!bt_) return;
    reports_->Clear();
    for (JointState* j : joints_) ReleaseJoint(j);
    for (ColliderState* c : colliders_) DetachCollider(c);
    for (BodyState* b : bodies_) DestroyBody(b);
    bt_.reset();
    if (ActiveWorld() == this) SetActiveWorld(nullptr);
    worldScene_ = nullptr;
}

// A missing setting leaves gravity as it is; one of the wrong form is logged and also changes
// nothing.
void PhysicsWorld::SceneLoaded(Scene& scene) {
    const auto& settings = scene.settings();
    auto it = settings.find("physics");
    if (it == settings.end() || !it->is_object()) return;
    auto g = it->find("gravity");
    if (g == it->end()) return;
    if (!g->is_array() || g->size() != 3 || !(*g)[0].is_number() || !(*g)[1].is_number() ||
        !(*g)[2].is_number()) {
        Log::Error("Scene '{}': physics.gravity must be [x, y, z]; keeping {}, {}, {}",
                   scene.name(), gravity_.x, gravity_.y, gravity_.z);
        return;
    }
    SetGravity(Vec3((*g)[0].get<float>(), (*g)[1].get<float>(), (*g)[2].get<float>()));
}

void PhysicsWorld::SceneUnloading(Scene& scene) {
    // With no recorded scene, the world is released whichever scene unloads.
    if (&scene != worldScene_ && worldScene_) return;
    ReleaseWorld();
    // Back to the default, so a next scene without its own setting doesn't inherit this one's. A
    // direct write is enough because the world is gone and EnsureBullet passes the value on.
    gravity_ = Vec3(0.0f, -9.81f, 0.0f);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    if (!IsFinite(g)) {
        Log::Error("Physics: refused non-finite gravity");
        return;
    }
    // The same pull again (a stored setting applied at a level's start) wakes nothing.
    if (g == gravity_) return;
    gravity_ = g;
    if (bt_) {
        bt_->world->setGravity(ToBt(g));
        for (BodyState* b : bodies_)
            if (b->body) b->body->activate();
    }
}

void PhysicsWorld::SetBounceThreshold(float v) {
    if (!std::isfinite(v) || v < 0.0f) {
        Log::Error("Physics: bounce threshold must be >= 0 (got {})", v);
        return;
    }
    bounceThreshold_ = v;
    if (bt_) bt_->world->getSolverInfo().m_restitutionVelocityThreshold = v;
}

// The matrix is kept symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0..31 (got {}, {})", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            layerMatrix_[x] &= ~(1u << y);
        else
            layerMatrix_[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Pairs already in the broadphase were filtered with the old matrix, so they have to be found
    // anew.
    ReaddAll();
}

void PhysicsWorld::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
    if (!a || !b) return;
    // The smaller address goes first, so (a, b) and (b, a) are one entry; PairIgnored builds its
    // key the same way.
    auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
    for (const Collider* c : {a, b})
        if (ColliderState* s = c->physicsState(); s && s->registered) Readd(s);
}

bool PhysicsWorld::PairIgnored(const ColliderState* a, const ColliderState* b) const {
    if (ignoredPairs_.empty()) return false;
    const Collider* x = a->owner;
    const Collider* y = b->owner;
    return ignoredPairs_.count(x < y ? std::make_pair(x, y) : std::make_pair(y, x)) > 0;
}

// Pairs are filtered when the broadphase first sees them: re-adding makes it look again.
void PhysicsWorld::Readd(ColliderState* c) {
    if (!bt_) return;
    // A trigger or bodiless collider has its own object. A solid one is only a child of its body's
    // shape, so the whole body is re-added along with its other solid colliders.
    btCollisionObject* o = c->object.get();
    if (!o && c->body && c->body->body) o = c->body->body.get();
    if (!o || !o->getBroadphaseHandle()) return;
    bt_->world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        o->getBroadphaseHandle(), &bt_->dispatcher);
    // A rigid body must go back through addRigidBody, or the dynamics world wouldn't simulate it.
    if (auto* rb = btRigidBody::upcast(o)) {
        bt_->world->removeRigidBody(rb);
        bt_->world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    } else {
        bt_->world->removeCollisionObject(o);
        bt_->world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                       btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::ReaddAll() {
    if (!bt_) return;
    for (ColliderState* c : colliders_)
        if (c->object) Readd(c);
    // Once per body is enough: solids on a body have no object of their own, so Readd reaches the
    // body through the first one.
    for (BodyState* b : bodies_)
        if (b->body && !b->solids.empty()) Readd(b->solids.front());
}

// Null and duplicates are ignored. A removed listener's slot is already null, so one that is
// removed and added again during a walk gets a new slot at the end.
void PhysicsWorld::AddListener(IPhysicsStepListener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void PhysicsWorld::RemoveListener(IPhysicsStepListener* l) {
    auto it = std::find(listeners_.begin(), listeners_.end(), l);
    if (it != listeners_.end()) *it = nullptr;  // compacted after the next walk
}

// --- Queues ---

void PhysicsWorld::QueueBodyRebuild(BodyState* b) {
    if (!b->queued) {
        b->queued = true;
        dirtyBodies_.push_back(b);
    }
}
void PhysicsWorld::QueueCollider(ColliderState* c) {
    if (!c->queued) {
        c->queued = true;
        dirtyColliders_.push_back(c);
    }
}
void PhysicsWorld::QueueJoint(JointState* j) {
    if (!j->queued) {
        j->queued = true;
        dirtyJoints_.push_back(j);
    }
}

BodyState* PhysicsWorld::BodyOf(const Rigidbody& rb) const {
    BodyState* b = rb.state_.get();
    return b && b->registered ? b : nullptr;
}

// --- Bodies ---

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (!rb.state_) rb.state_ = std::make_unique<BodyState>(&rb);
    BodyState* b = rb.state_.get();
    if (b->registered) return;
    b->registered = true;
    bodies_.push_back(b);
    QueueBodyRebuild(b);
    // Colliders below may now belong to this body.
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (ColliderState* s = c->physicsState(); s && s->registered) {
            s->attachDirty = true;
            QueueCollider(s);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb.state_.get();
    if (!b || !b->registered) return;
    if (b->body) {
        // Velocities go back to the component, since the Bullet body is about to be destroyed;
        // CreateBody reads them if it is added again.
        rb.velocity_ = ToVec3(b->body->getLinearVelocity());
        rb.angularVelocity_ = ToVec3(b->body->getAngularVelocity());
    }
    // This queues the body's registered colliders. By the next Flush registered is false, so
    // ResolveBody passes this body over and they join one further up or stand alone.
    DestroyBody(b);
    b->registered = false;
    std::erase(bodies_, b);
    Unqueue(dirtyBodies_, b);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rb) {
    if (BodyState* b = BodyOf(rb)) {
        // RebuildBody reapplies flags, factors and thresholds when this mark is set; a mass change
        // alone goes through without it.
        b->settingsDirty = true;
        QueueBodyRebuild(b);
    }
}

void PhysicsWorld::BodyMassChanged(Rigidbody& rb) {
    if (BodyState* b = BodyOf(rb)) QueueBodyRebuild(b);
}

void PhysicsWorld::CreateBody(BodyState* b) {
    BulletWorld& bt = EnsureBullet();
    Rigidbody* rb = b->owner;
    // Unit inertia and the empty shape are placeholders until RebuildBody. There is no motion
    // state, so poses travel through the sync and write-back code instead.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, &b->empty,
                                                  btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    // Bullet's damping stays off because ApplyForces does the drag itself.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    b->body = std::make_unique<btRigidBody>(info);
    b->com = btTransform::getIdentity();
    btTransform pose = PoseOf(rb->transform());
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyObject);
    b->body->setCollisionFlags(b->body->getCollisionFlags() |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b->position = b->prevPosition = rb->transform()->position();
    b->rotation = b->prevRotation = rb->transform()->rotation();
    // Marks the current pose as known, so the next sync doesn't take it for a move by game code.
    b->writtenStamp = rb->transform()->WorldStamp();
    b->settingsDirty = true;
    ApplyBodySettings(b);
    bt.world->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
}

void PhysicsWorld::DestroyBody(BodyState* b) {
    if (!b->body) return;
    // Constraints point at the body, so they go before it.
    ReleaseJointsOf(b);
    for (ColliderState* c : b->solids) {
        c->body = nullptr;
        c->childIndex = -1;
        c->attachDirty = true;
        if (c->registered) QueueCollider(c);
    }
    for (ColliderState* c : b->triggers) {
        if (c->object && bt_) bt_->world->removeCollisionObject(c->object.get());
        c->object.reset();
        c->body = nullptr;
        c->attachDirty = true;
        if (c->registered) QueueCollider(c);
    }
    b->solids.clear();
    b->triggers.clear();
    if (bt_) bt_->world->removeRigidBody(b->body.get());
    b->body.reset();
    b->compound.reset();
    b->ClearForces();
    b->hasMoveTarget = false;
}

// Both callers run this while the body is out of the world, because addRigidBody sorts bodies by
// these flags and decides on gravity from them.
void PhysicsWorld::ApplyBodySettings(BodyState* b) {
    btRigidBody* body = b->body.get();
    Rigidbody* rb = b->owner;
    int flags = body->getCollisionFlags();
    if (rb->isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Keeps a kinematic body awake, so Bullet goes on deriving its velocity from its poses.
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        // setActivationState can't leave DISABLE_DEACTIVATION, so the state has to be forced when
        // a body stops being kinematic.
        if (body->getActivationState() == DISABLE_DEACTIVATION)
            body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->setCollisionFlags(flags);
    body->setFlags(rb->useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // With the disable flag set, the world won't overwrite this zero when the body is added or
    // world gravity changes.
    body->setGravity(rb->useGravity() ? ToBt(gravity_) : btVector3(0, 0, 0));
    const RigidbodyConstraints k = rb->constraints();
    // A factor of 0 removes movement along that world axis, whatever forces or impulses act.
    body->setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    body->setSleepingThresholds(rb->sleepThreshold(), rb->sleepThreshold());
    b->settingsDirty = false;
}

// Compound, centre of mass and inertia from the solid colliders (mass split by volume).
void PhysicsWorld::RebuildBody(BodyState* b) {
    BulletWorld& bt = EnsureBullet();
    btRigidBody* body = b->body.get();
    Rigidbody* rb = b->owner;
    const bool kinematic = rb->isKinematic();
    const bool wasKinematic = body->isKinematicObject();
    // Read before com changes, so the body's own pose can be put back once the centre has moved.
    const btTransform frame = b->BodyFrame();
    const btVector3 oldComWorld = body->getCenterOfMassPosition();

    // Centre of mass and the inertia tensor about it, in the body frame.
    float volume = 0.0f;
    btVector3 weighted(0, 0, 0);
    for (ColliderState* c : b->solids) {
        const btTransform pose = c->localPose * c->shape.offset;
        volume += c->shape.volume;
        weighted += pose(c->shape.centroid) * c->shape.volume;
    }
    // Volume-weighted mean: volume 1 at x = 0 and volume 3 at x = 4 give x = 3. Without volume the
    // centre is the body's origin.
    btVector3 com = volume > 0.0f ? weighted / volume : btVector3(0, 0, 0);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const float mass = rb->mass();
    for (ColliderState* c : b->solids) {
        if (c->shape.volume <= 0.0f || volume <= 0.0f) continue;
        // Even density is assumed: with mass 8, the two colliders of that example get 2 and 6.
        const float m = mass * c->shape.volume / volume;
        const btTransform pose = c->localPose * c->shape.offset;
        const btMatrix3x3& r = pose.getBasis();
        btMatrix3x3 local;
        local.setIdentity();
        const btVector3 i = c->shape.inertiaPerMass * m;
        local[0][0] = i.x();
        local[1][1] = i.y();
        local[2][2] = i.z();
        btMatrix3x3 rotated = r * local * r.transpose();
        const btVector3 d = pose(c->shape.centroid) - com;
        // Parallel axis theorem. In the same example the offsets from the centre are -3 and 1,
        // adding 2 * 9 + 6 * 1 = 24 about both y and z, and nothing about x.
        btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                          d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                          d.dot(d) - d.z() * d.z());
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                tensor[row][col] += rotated[row][col] + m * shift[row][col];
    }
    btMatrix3x3 axes;
    axes.setIdentity();
    btVector3 principal(1, 1, 1);
    if (volume > 0.0f) {
        btMatrix3x3 diag = tensor;
        diag.diagonalize(axes, 1e-6f, 30);
        principal = btVector3(diag[0][0], diag[1][1], diag[2][2]);
        // Flat or tiny shapes: keep every moment positive.
        const float largest = std::max({principal.x(), principal.y(), principal.z(), 1e-6f});
        // Bullet treats a zero moment as an axis the body can't turn about, so moments have a
        // floor: (0, 24, 24) becomes (0.024, 24, 24).
        for (int k = 0; k < 3; ++k) principal[k] = std::max(principal[k], largest * 1e-3f);
        // tensor == axes * diag * axes^T: the columns of axes are the principal directions.
    } else {
        principal = btVector3(1, 1, 1) * mass;
    }
    b->computedCom = ToVec3(com);
    if (rb->customCenterOfMass_) com = ToBt(rb->centerOfMass_);
    b->com = btTransform(axes, com);
    b->inertia = principal;

    // Compound in the principal frame; a lone collider sitting on the centre of mass is used
    // directly (much cheaper pairs than compound against compound).
    btCollisionShape* const oldShape = body->getCollisionShape();
    if (!b->compound) b->compound = std::make_unique<btCompoundShape>(true, 4);
    while (b->compound->getNumChildShapes() > 0)
        b->compound->removeChildShapeByIndex(b->compound->getNumChildShapes() - 1);
    // Bullet puts the centre of mass at the origin of the body's transform, with the principal
    // axes along its own, so children are placed relative to that frame.
    const btTransform toPrincipal = b->com.inverse();
    for (size_t i = 0; i < b->solids.size(); ++i) {
        ColliderState* c = b->solids[i];
        c->childIndex = static_cast<int>(i);
        b->compound->addChildShape(toPrincipal * c->localPose * c->shape.offset,
                                   c->shape.shape.get());
    }
    btCollisionShape* shape = &b->empty;
    if (b->solids.size() == 1) {
        // Only an unrotated and unshifted child can stand in for the compound, since a shape used
        // directly has no offset.
        const btTransform& t = b->compound->getChildTransform(0);
        const bool centred = t.getOrigin().length2() < 1e-12f &&
                             std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
        shape = centred ? b->solids[0]->shape.shape.get() : b->compound.get();
    } else if (!b->solids.empty()) {
        shape = b->compound.get();
    }
    if (shape == b->compound.get()) b->compound->recalculateLocalAabb();
    const bool hasCompound = !b->solids.empty();
    if (shape != oldShape || kinematic != wasKinematic) {
        // The pairs' collision algorithms were chosen for the old shape or body type.
        bt.world->removeRigidBody(body);
        body->setCollisionShape(shape);
        b->settingsDirty = true;
    }
    if (b->settingsDirty) {
        if (body->isInWorld()) bt.world->removeRigidBody(body);
        ApplyBodySettings(b);
    }
    if (kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        // Must follow ApplyBodySettings: setMassProps recomputes the gravity force from the
        // acceleration set there and the new mass.
        body->setMassProps(mass, principal);
    }
    body->updateInertiaTensor();

    // Same body pose, new centre of mass; the velocity of the new centre follows the old one.
    const btTransform newWorld = frame * b->com;
    body->setWorldTransform(newWorld);
    body->setInterpolationWorldTransform(newWorld);
    const btVector3 w = body->getAngularVelocity();
    // A point away from the old centre also moves with the spin: angular velocity (0, 0, 2) and a
    // shift of (1, 0, 0) add (0, 2, 0).
    body->setLinearVelocity(body->getLinearVelocity() +
                            w.cross(newWorld.getOrigin() - oldComWorld));
    if (kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (!body->isInWorld())
        bt.world->addRigidBody(body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    else
        bt.world->updateSingleAabb(body);
    // CCD: sweep a sphere a bit smaller than the body when it moves more than that per step.
    if (rb->collisionDetectionMode() != CollisionDetectionMode::Discrete && hasCompound) {
        btVector3 lo, hi;
        b->compound->getAabb(btTransform::getIdentity(), lo, hi);
        // Half the smallest extent: extents of 2, 4 and 6 give r = 1 and a swept sphere of radius
        // 0.8.
        const float r = 0.5f * (hi - lo)[(hi - lo).minAxis()];
        body->setCcdMotionThreshold(r);
        body->setCcdSweptSphereRadius(0.8f * r);
    } else {
        body->setCcdMotionThreshold(0.0f);
    }
    // Constraint frames are measured from the centre of mass, so the body's joints are queued for
    // building later in the same Flush pass.
    for (JointState* j : joints_)
        if (j->constraint && (j->self == b || j->connected == b)) QueueJoint(j);
}

// --- Colliders ---

void PhysicsWorld::AddCollider(Collider& c) {
    if (!c.state_) c.state_ = std::make_unique<ColliderState>(&c);
    ColliderState* s = c.state_.get();
    if (s->registered) return;
    s->registered = true;
    s->attachDirty = true;
    s->layer = c.gameObject()->layer();
    colliders_.push_back(s);
    QueueCollider(s);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderState* s = c.state_.get();
    if (!s || !s->registered) return;
    reports_->ColliderRemoved(s);
    DetachCollider(s);
    s->registered = false;
    std::erase(colliders_, s);
    Unqueue(dirtyColliders_, s);
}

void PhysicsWorld::ColliderShapeChanged(Collider& c) {
    ColliderState* s = c.state_.get();
    if (!s) return;
    // Marked even when unregistered, so the shape is rebuilt once the collider is added.
    s->shapeDirty = true;
    if (s->registered) QueueCollider(s);
}

// The nearest registered body wins, starting at the collider's own object; inactive objects and
// unregistered bodies are passed over and the climb goes on.
BodyState* PhysicsWorld::ResolveBody(const ColliderState* c) const {
    for (const Transform* t = c->owner->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        if (Rigidbody* rb = go->GetComponent<Rigidbody>()) {
            BodyState* b = rb->state_.get();
            if (b && b->registered) return b;
        }
    }
    return nullptr;
}

void PhysicsWorld::BuildShape(ColliderState* c) {
    ShapeData fresh;
    const Vec3 scale = AbsScale(c->owner->transform());
    // Reads c->body, which UpdateCollider sets just before the call. Triggers count as not
    // dynamic.
    const bool dynamic = c->body && c->body->dynamic() && !c->owner->isTrigger();
    BulletShapeBuilder builder(fresh, scale, dynamic);
    c->owner->BuildShape(builder);
    if (fresh.shape) fresh.shape->setUserPointer(c);
    c->shape = std::move(fresh);
    c->builtScale = scale;
    c->builtForDynamic = dynamic;
    c->shapeDirty = false;
}

void PhysicsWorld::UpdateCollider(ColliderState* c) {
    BodyState* body = ResolveBody(c);
    // The collider may be reached before its body was made, and attaching needs that body.
    if (body && !body->body) CreateBody(body);
    const bool trigger = c->owner->isTrigger();
    const bool dynamic = body && body->dynamic() && !trigger;
    // A change between dynamic and not dynamic rebuilds the shape, as the builder is told which
    // one it is for.
    const bool needsShape = c->shapeDirty || !c->shape.shape || dynamic != c->builtForDynamic;
    const bool moves = body != c->body || trigger != c->trigger || c->attachDirty || needsShape;
    if (!moves && c->inWorld()) return;
    // Detach first: BuildShape replaces the old shape, which the body or object may still use.
    DetachCollider(c);
    c->body = body;  // so the shape builder knows whether it is on a dynamic body
    if (needsShape) BuildShape(c);
    c->attachDirty = false;
    // Without a shape nothing is attached, and needsShape stays true, so a later visit tries
    // again.
    if (!c->shape.shape) {
        c->body = nullptr;
        return;
    }
    AttachCollider(c, body);
}

void PhysicsWorld::AttachCollider(ColliderState* c, BodyState* body) {
    BulletWorld& bt = EnsureBullet();
    c->trigger = c->owner->isTrigger();
    c->layer = c->owner->gameObject()->layer();
    c->body = body;
    c->syncedStamp = c->owner->transform()->WorldStamp();
    const btTransform frame = ColliderFrame(c->owner);
    if (body) {
        c->localPose = PoseOf(body->owner->transform()).inverse() * frame;
        if (!c->trigger) {
            body->solids.push_back(c);
            // The position in solids equals the child index in the compound; DetachCollider relies
            // on that.
            c->childIndex = static_cast<int>(body->solids.size()) - 1;
            // Keep the compound complete now; the mass properties follow in RebuildBody.
            if (!body->compound) body->compound = std::make_unique<btCompoundShape>(true, 4);
            body->compound->addChildShape(body->com.inverse() * c->localPose * c->shape.offset,
                                          c->shape.shape.get());
            QueueBodyRebuild(body);
            return;
        }
        body->triggers.push_back(c);
    } else {
        c->localPose = btTransform::getIdentity();
    }
    c->object = std::make_unique<btCollisionObject>();
    c->object->setCollisionShape(c->shape.shape.get());
    c->object->setUserPointer(c);
    c->object->setUserIndex(kColliderObject);
    // A trigger on a body is static to Bullet as well: SyncFromScene moves it along with the body.
    int flags =
        btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c->object->setCollisionFlags(flags);
    c->object->setWorldTransform(body ? body->BodyFrame() * c->localPose * c->shape.offset
                                      : frame * c->shape.offset);
    bt.world->addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::DetachCollider(ColliderState* c) {
    if (c->object) {
        if (bt_) bt_->world->removeCollisionObject(c->object.get());
        c->object.reset();
    }
    if (BodyState* b = c->body) {
        if (b->body && b->body->getCollisionShape() == c->shape.shape.get()) {
            // The body used this shape directly: never leave it pointing at a shape that may go.
            if (bt_ && b->body->isInWorld()) bt_->world->removeRigidBody(b->body.get());
            b->body->setCollisionShape(&b->empty);
            if (bt_)
                bt_->world->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
        }
        std::erase(b->triggers, c);
        auto it = std::find(b->solids.begin(), b->solids.end(), c);
        if (it != b->solids.end()) {
            // Mirror btCompoundShape's swap-with-last removal so child indices stay right.
            const size_t i = static_cast<size_t>(it - b->solids.begin());
            if (b->compound && static_cast<int>(i) < b->compound->getNumChildShapes())
                b->compound->removeChildShapeByIndex(static_cast<int>(i));
            b->solids[i] = b->solids.back();
            b->solids.pop_back();
            // Removing A from [A, B, C] leaves [C, B], so C takes index 0. Removing the last one
            // needs no renumbering.
            if (i < b->solids.size()) b->solids[i]->childIndex = static_cast<int>(i);
            if (b->registered) QueueBodyRebuild(b);
        }
    }
    c->body = nullptr;
    c->childIndex = -1;
}

// --- Flush ---

void PhysicsWorld::Flush() {
    EnsureBullet();
    // Loop: rebuilding can queue more (a collider's new body, a body's joints).
    for (int pass = 0; pass < 4; ++pass) {
        // Work still queued after the fourth pass waits for the next Flush.
        if (dirtyColliders_.empty() && dirtyBodies_.empty() && dirtyJoints_.empty()) break;
        // The list is moved out so that work queued meanwhile lands in the member list, for a
        // later stage or pass.
        auto bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodyState* b : bodies) {
            b->queued = false;
            // Bodies are made before colliders, which attach to them.
            if (b->registered && !b->body) CreateBody(b);
        }
        auto colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ColliderState* c : colliders) {
            c->queued = false;
            if (c->registered) UpdateCollider(c);
        }
        // The bodies from the first list still need their rebuild. Queueing them again merges them
        // with those the colliders queued, and the flag keeps out duplicates, so each is rebuilt
        // once in this pass.
        for (BodyState* b : bodies)
            if (b->registered) QueueBodyRebuild(b);
        bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodyState* b : bodies) {
            b->queued = false;
            if (b->registered && b->body) RebuildBody(b);
        }
        auto joints = std::move(dirtyJoints_);
        dirtyJoints_.clear();
        for (JointState* j : joints) {
            j->queued = false;
            // Last, because a constraint needs its bodies with their new centre of mass.
            if (j->registered && !j->broken) BuildJoint(j);
        }
    }
}

// Brings the world up to date without stepping; the second Flush handles what the sync queued.
void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncFromScene();
    Flush();
}

}  // namespace engine::phys
