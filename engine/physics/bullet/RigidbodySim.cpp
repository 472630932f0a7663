// Rigidbody members that read or drive the Bullet body.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/Queries.h"
#include "engine/physics/bullet/States.h"

namespace engine {
namespace {

// Null unless the state is registered and has its Bullet body. The members below use this to
// choose between the live Bullet value and the one stored in the component or transform.
btRigidBody* Sim(const std::unique_ptr<phys::BodyState>& s) {
    return s && s->registered ? s->body.get() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() {
    ++lifeSerial_;
}
Rigidbody::~Rigidbody() {
    ++lifeSerial_;
    // The world lists raw BodyState pointers, so the body has to leave it here, before `state_` is
    // destroyed along with the other members.
    if (state_ && state_->registered)
        if (auto* w = phys::PhysicsWorld::Find()) w->RemoveBody(*this);
}

// In body space. A custom centre wins over the computed one; without either the body origin is
// used.
Vec3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    return state_ && state_->body ? state_->computedCom : Vec3::Zero();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass, so its position is the answer directly.
    if (btRigidBody* b = Sim(state_)) return phys::ToVec3(b->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass();
}

Vec3 Rigidbody::inertiaTensor() const {
    if (state_ && state_->body) return phys::ToVec3(state_->inertia);
    // Before a Bullet body exists this gives the mass on each axis, so mass 2 yields (2, 2, 2).
    return Vec3::One() * mass_;
}

Quat Rigidbody::inertiaTensorRotation() const {
    // `com` is the principal frame within the body frame, so its rotation is that of the tensor's
    // axes.
    if (state_ && state_->body) return phys::RotationOf(state_->com);
    return Quat::Identity();
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = Sim(state_)) return phys::ToVec3(b->getLinearVelocity());
    return velocity_;
}

// The value is stored even when there is no simulated body or it is kinematic; Bullet receives it
// only for a simulated, non-kinematic body. Setting zero does not wake a sleeping body.
void Rigidbody::SetVelocity(const Vec3& v) {
    if (!CheckVector(v, "velocity")) return;
    velocity_ = v;
    if (btRigidBody* b = Sim(state_); b && !isKinematic_) {
        b->setLinearVelocity(phys::ToBt(v));
        if (v.SqrMagnitude() > 0.0f) b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = Sim(state_)) return phys::ToVec3(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (!CheckVector(w, "angular velocity")) return;
    // Limits the speed but keeps the axis: with a maximum of 7, (0, 10, 0) becomes (0, 7, 0). The
    // limited value is what gets stored as well.
    Vec3 limited = w.SqrMagnitude() > maxAngularVelocity_ * maxAngularVelocity_
                       ? w.Normalized() * maxAngularVelocity_
                       : w;
    angularVelocity_ = limited;
    if (btRigidBody* b = Sim(state_); b && !isKinematic_) {
        b->setAngularVelocity(phys::ToBt(limited));
        if (limited.SqrMagnitude() > 0.0f) b->activate(true);
    }
}

Vec3 Rigidbody::position() const {
    // BodyFrame takes the centre of mass offset back out of Bullet's transform, giving the pose
    // that matches the component's transform.
    if (state_ && Sim(state_)) return phys::PositionOf(state_->BodyFrame());
    return transform()->position();
}

Quat Rigidbody::rotation() const {
    if (state_ && Sim(state_)) return phys::RotationOf(state_->BodyFrame());
    return transform()->rotation();
}

// On false the outputs are left as they were. Both values come from one frame, so they belong to
// the same pose.
bool phys::PhysicsWorld::SimulatedPose(const Rigidbody& rb, Vec3& position, Quat& rotation) const {
    if (!Sim(rb.state_)) return false;
    const btTransform frame = rb.state_->BodyFrame();
    position = phys::PositionOf(frame);
    rotation = phys::RotationOf(frame);
    return true;
}

namespace {
// Moves a simulated body at once, without sweeping through the space between. `s.body` must exist;
// callers check that through Sim.
void Teleport(phys::BodyState& s, const btTransform& frame) {
    // The inverse of BodyFrame: Bullet wants the centre of mass frame. With an unrotated frame at
    // (5, 0, 0) and `com` offset by (0, 1, 0), Bullet gets (5, 1, 0).
    const btTransform w = frame * s.com;
    s.body->setWorldTransform(w);
    s.body->setInterpolationWorldTransform(w);
    // Both stepped poses are set to the new one; otherwise interpolation would draw the body
    // sliding from the old place.
    s.position = s.prevPosition = phys::PositionOf(frame);
    s.rotation = s.prevRotation = phys::RotationOf(frame);
    // A target left from an earlier MovePosition or MoveRotation would otherwise pull the body
    // away from its new pose.
    s.hasMoveTarget = false;
    s.body->activate(true);
    if (auto* world = phys::PhysicsWorld::Find(); world && world->bullet()) {
        btDiscreteDynamicsWorld* bw = world->bullet()->world.get();
        // Refreshes the broadphase box now, so that it matches the new pose before the next step.
        bw->updateSingleAabb(s.body.get());
        for (phys::ColliderState* c : s.triggers)
            if (c->object) {
                // Triggers are collision objects of their own and must be moved one by one, while
                // solids follow as children of the body's compound.
                c->object->setWorldTransform(frame * c->localPose * c->shape.offset);
                bw->updateSingleAabb(c->object.get());
            }
    }
}
}  // namespace

void Rigidbody::SetPosition(const Vec3& p) {
    if (!CheckVector(p, "position")) return;
    if (!Sim(state_)) {
        transform()->SetPosition(p);
        return;
    }
    // Starting from the current frame keeps the rotation and changes only the origin.
    btTransform frame = state_->BodyFrame();
    frame.setOrigin(phys::ToBt(p));
    Teleport(*state_, frame);
}

void Rigidbody::SetRotation(const Quat& q) {
    if (!phys::IsFinite(q)) {
        Log::Error("Rigidbody '{}': refused a non-finite rotation", gameObject()->name);
        return;
    }
    if (!Sim(state_)) {
        transform()->SetRotation(q);
        return;
    }
    btTransform frame = state_->BodyFrame();
    // Turns about the body frame's origin, not the centre of mass, so an off-centre mass swings to
    // a new place.
    frame.setRotation(phys::ToBt(q.Normalized()));
    Teleport(*state_, frame);
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!CheckVector(p, "position")) return;
    // Only a simulated kinematic body gets a move target; anything else is placed at once.
    if (!isKinematic_ || !Sim(state_)) {
        SetPosition(p);
        return;
    }
    // The first move since the last target starts from the current pose. A following MoveRotation
    // then changes only the rotation, so both calls combine into one target, and a repeated call
    // replaces its own part.
    if (!state_->hasMoveTarget) state_->moveTarget = state_->BodyFrame();
    state_->moveTarget.setOrigin(phys::ToBt(p));
    state_->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!phys::IsFinite(q)) {
        Log::Error("Rigidbody '{}': refused a non-finite rotation", gameObject()->name);
        return;
    }
    if (!isKinematic_ || !Sim(state_)) {
        SetRotation(q);
        return;
    }
    if (!state_->hasMoveTarget) state_->moveTarget = state_->BodyFrame();
    state_->moveTarget.setRotation(phys::ToBt(q.Normalized()));
    state_->hasMoveTarget = true;
}

// Only adds to the accumulator of its mode, to be used by the next step; repeated calls sum up. On
// an unregistered body the push is dropped, not kept for later.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!CheckVector(force, "force") || !state_ || !state_->registered) return;
    const btVector3 f = phys::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            state_->force += f;
            break;
        case ForceMode::Acceleration:
            state_->acceleration += f;
            break;
        case ForceMode::Impulse:
            state_->impulse += f;
            break;
        case ForceMode::VelocityChange:
            state_->velocityChange += f;
            break;
    }
}

// Works as AddForce does, with the angular accumulators.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!CheckVector(torque, "torque") || !state_ || !state_->registered) return;
    const btVector3 t = phys::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            state_->torque += t;
            break;
        case ForceMode::Acceleration:
            state_->angularAcceleration += t;
            break;
        case ForceMode::Impulse:
            state_->angularImpulse += t;
            break;
        case ForceMode::VelocityChange:
            state_->angularVelocityChange += t;
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    // Called per wheel and step: checked once here, then added without going through
    // AddForce's checks again.
    if (!(phys::IsFinite(force) && phys::IsFinite(position)) &&
        (!CheckVector(force, "force") || !CheckVector(position, "position")))
        return;
    if (!state_ || !state_->registered) return;
    const btVector3 f = phys::ToBt(force);
    // The lever arm runs from the centre of mass. A force of (0, 0, 10) at r = (2, 0, 0) gives a
    // torque of (0, -20, 0).
    const Vec3 r = position - worldCenterOfMass();
    // The turning part in the same mode; mass-free modes scale by the mass so that the torque
    // is that of the equivalent force.
    switch (mode) {
        case ForceMode::Force:
            state_->force += f;
            state_->torque += phys::ToBt(Vec3::Cross(r, force));
            break;
        case ForceMode::Impulse:
            state_->impulse += f;
            state_->angularImpulse += phys::ToBt(Vec3::Cross(r, force));
            break;
        case ForceMode::Acceleration:
            state_->acceleration += f;
            // Goes to `torque` rather than `angularAcceleration`, so the body's inertia still
            // decides how fast it turns. With mass 1000, an acceleration of 2 turns it like a
            // force of 2000.
            state_->torque += phys::ToBt(Vec3::Cross(r, force * mass_));
            break;
        case ForceMode::VelocityChange:
            state_->velocityChange += f;
            // Mass times a velocity change is an impulse, hence the angular impulse here.
            state_->angularImpulse += phys::ToBt(Vec3::Cross(r, force * mass_));
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !CheckVector(position, "explosion position"))
        return;
    // The body's nearest collider point to the explosion (its centre of mass without one).
    Vec3 point = worldCenterOfMass();
    float best = Mathf::Infinity;
    for (Collider* c : GetComponentsInChildren<Collider>()) {
        // Children may belong to another body, so the attachment is checked; triggers and disabled
        // colliders do not count either.
        if (c->attachedRigidbody() != this || c->isTrigger() || !c->isActiveAndEnabled()) continue;
        Vec3 q = c->ClosestPoint(position);
        float d = (q - position).SqrMagnitude();
        if (d < best) best = d, point = q;
    }
    const float distance = (point - position).Magnitude();
    // A radius of zero or less means no cutoff and full strength at any distance.
    if (radius > 0.0f && distance > radius) return;
    // Falls off linearly: with force 100 and radius 10, a point 4 away gets 60.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the centre by `upwardsModifier` tilts the push upwards without affecting distance
    // or falloff. For a point 4 to the side and a modifier of 3, the direction is (0.8, 0.6, 0).
    Vec3 dir = (point - (position - Vec3(0.0f, upwardsModifier, 0.0f))).Normalized();
    // When the point coincides with the lowered centre there is no direction to take, so the push
    // goes straight up.
    if (dir == Vec3::Zero()) dir = Vec3::Up();
    // Applied at the nearest point, so an off-centre blast also spins the body.
    AddForceAtPosition(dir * (force * falloff), point, mode);
}

// Linear velocity plus the spin crossed with the arm from the centre of mass. Bullet expects that
// arm in world axes, hence the subtraction; the fallback does the same with the stored velocities.
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (btRigidBody* b = Sim(state_))
        return phys::ToVec3(
            b->getVelocityInLocalPoint(phys::ToBt(worldPoint) - b->getCenterOfMassPosition()));
    return velocity_ + Vec3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Sim(state_); b && !isKinematic_) {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
        // Pushes gathered before the call are discarded, so they do not act once the body wakes.
        state_->ClearForces();
    }
}

void Rigidbody::WakeUp() {
    // Passing true forces activation, which Bullet would otherwise skip for static and kinematic
    // objects.
    if (btRigidBody* b = Sim(state_)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body that merely wants to deactivate still counts as awake, as does one that is not
    // simulated.
    if (btRigidBody* b = Sim(state_)) return b->getActivationState() == ISLAND_SLEEPING;
    return false;
}

}  // namespace engine
