// PhysicsWorld: joints as Bullet 6-dof spring constraints. Bullet's body A is the connected
// body (or the fixed world), body B the joint's own body. Bullet's angles are the negated
// rotation of B relative to A about each axis, so angular settings and read-outs flip sign.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletWorld.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine::phys {
namespace {

// Takes position and rotation only, so a point put through the inverse of this pose comes out in
// unscaled world units.
btTransform PoseOf(const Transform* t) {
    return ToBt(t->position(), t->rotation());
}

// Joint frame basis from the primary (X) and secondary (Y) axes.
btMatrix3x3 Basis(const Vec3& primary, const Vec3& secondary) {
    // Gram-Schmidt: the primary axis wins and the secondary loses its part along it. With primary
    // (0, 2, 0) and secondary (1, 1, 0), x is (0, 1, 0) and y is (1, 1, 0) minus 1 * x, which
    // leaves (1, 0, 0).
    Vec3 x = primary.Normalized();
    if (x == Vec3::Zero()) x = Vec3::Right();
    Vec3 y = secondary - x * Vec3::Dot(secondary, x);
    y = y.Normalized();
    // Reached when the secondary is zero or parallel to the primary; some perpendicular is needed
    // or the matrix would not be a rotation.
    if (y == Vec3::Zero()) y = Vec3::AnyPerpendicular(x);
    const Vec3 z = Vec3::Cross(x, y);
    // btMatrix3x3 takes its elements row by row, so this order puts x, y and z in the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The joint settings that shape its frames and its constraint. A copy of them is kept in
// JointState when frames are computed, and a later difference means the joint has to be made
// again.
struct Built {
    const Rigidbody* connected;
    Vec3 anchor, axis, secondary, connectedAnchor;
    bool autoAnchor, collision;
};

// The secondary axis is passed in because it comes from Joint::SecondaryAxis() and not from a
// plain field.
Built Describe(const Joint& j, const Vec3& secondary) {
    return {j.connectedBody.Get(),          j.anchor,         j.axis, secondary, j.connectedAnchor,
            j.autoConfigureConnectedAnchor, j.enableCollision};
}

// With autoAnchor on, connectedAnchor is a result that ComputeJointFrames writes into the joint,
// so it is left out of the comparison.
bool SameStructure(const JointState& s, const Built& b) {
    return s.builtConnected == b.connected && s.builtAnchor == b.anchor && s.builtAxis == b.axis &&
           s.builtSecondary == b.secondary && s.builtAuto == b.autoAnchor &&
           s.builtCollision == b.collision &&
           (b.autoAnchor || s.builtConnectedAnchor == b.connectedAnchor);
}

}  // namespace

// Only registers and queues; BuildJoint makes the constraint later, once the bodies exist. A
// second call for a registered joint does nothing, which keeps joints_ free of duplicates.
void PhysicsWorld::AddJoint(Joint& j) {
    if (!j.state_) j.state_ = std::make_unique<JointState>(&j);
    JointState* s = j.state_.get();
    if (s->registered) return;
    s->registered = true;
    s->broken = false;
    joints_.push_back(s);
    QueueJoint(s);
}

// Clearing hasFrames makes a joint that is added again take its frames from the poses of that
// moment. Both lists hold raw pointers, so the state has to leave dirtyJoints_ as well as joints_.
void PhysicsWorld::RemoveJoint(Joint& j) {
    JointState* s = j.state_.get();
    if (!s || !s->registered) return;
    ReleaseJoint(s);
    s->registered = false;
    s->hasFrames = false;
    std::erase(joints_, s);
    if (s->queued) {
        std::erase(dirtyJoints_, s);
        s->queued = false;
    }
}

// Drops the constraint but keeps the frames and the registration, so the joint can be built again
// with the same rest pose.
void PhysicsWorld::ReleaseJoint(JointState* j) {
    if (j->constraint) {
        // The Bullet world keeps a raw pointer to the constraint, so it has to be taken out before
        // reset() deletes it.
        if (bt_) bt_->world->removeConstraint(j->constraint.get());
        j->constraint.reset();
    }
    j->self = j->connected = nullptr;
}

// A constraint refers to both of its rigid bodies and must not outlive either one. The joints are
// queued again so that BuildJoint can attach them to the replacement body.
void PhysicsWorld::ReleaseJointsOf(BodyState* b) {
    for (JointState* j : joints_)
        if (j->constraint && (j->self == b || j->connected == b)) {
            ReleaseJoint(j);
            QueueJoint(j);
        }
}

// Describes one world frame, placed at the anchor, in the space of each body. The poses at the
// time of the call therefore become the joint's zero angles.
void PhysicsWorld::ComputeJointFrames(JointState* j, const Rigidbody& selfRb) {
    Joint* joint = j->owner;
    Rigidbody* otherRb = joint->connectedBody.Get();
    const Built built = Describe(*joint, joint->SecondaryAxis());
    const Transform* st = selfRb.transform();
    const Vec3 anchorWorld = st->TransformPoint(joint->anchor);
    Vec3 axis = joint->axis, secondary = built.secondary;
    if (joint->FramesInWorldSpace()) {
        // World-space axes are turned into the body's own space first, because Basis feeds
        // frameSelf, which is relative to the body.
        const Quat inv = Quat::Inverse(st->rotation());
        axis = inv * axis;
        secondary = inv * secondary;
    }
    const btMatrix3x3 basis = Basis(axis, secondary);
    const btTransform selfPose = PoseOf(st);
    j->frameSelf = btTransform(basis, selfPose.invXform(ToBt(anchorWorld)));
    // The same orientation goes into both frames, so the relative rotation starts at zero however
    // the two bodies are turned.
    const btMatrix3x3 worldBasis = selfPose.getBasis() * basis;
    if (otherRb) {
        const Transform* ot = otherRb->transform();
        if (joint->autoConfigureConnectedAnchor)
            joint->connectedAnchor = ot->InverseTransformPoint(anchorWorld);
        const btTransform otherPose = PoseOf(ot);
        const Vec3 connectedWorld =
            joint->FramesInWorldSpace() && !joint->autoConfigureConnectedAnchor
                ? joint->connectedAnchor
                : ot->TransformPoint(joint->connectedAnchor);
        // The transpose of a rotation matrix is its inverse, so this brings the world orientation
        // into the connected body's space.
        j->frameConnected = btTransform(otherPose.getBasis().transpose() * worldBasis,
                                        otherPose.invXform(ToBt(connectedWorld)));
    } else {
        // With no connected body the other side is the world, so the anchor and the frame stay in
        // world coordinates.
        if (joint->autoConfigureConnectedAnchor) joint->connectedAnchor = anchorWorld;
        j->frameConnected = btTransform(worldBasis, ToBt(joint->connectedAnchor));
    }
    // Remembers what the frames were made from. The connected anchor is read back from the joint,
    // since the automatic case may just have changed it.
    j->builtConnected = built.connected;
    j->builtAnchor = built.anchor;
    j->builtAxis = built.axis;
    j->builtSecondary = built.secondary;
    j->builtConnectedAnchor = joint->connectedAnchor;
    j->builtAuto = built.autoAnchor;
    j->builtCollision = built.collision;
    j->hasFrames = true;
}

// Works before the joint is registered too: the frames wait in the state, and BuildJoint uses them
// as long as SameStructure holds, even if the bodies have moved since.
void PhysicsWorld::CaptureJointFrames(Joint& joint) {
    const Rigidbody* selfRb = joint.GetComponent<Rigidbody>();
    if (!selfRb) return;  // BuildJoint reports it
    if (!joint.state_) joint.state_ = std::make_unique<JointState>(&joint);
    ComputeJointFrames(joint.state_.get(), *selfRb);
    if (joint.state_->registered) QueueJoint(joint.state_.get());
}

// Makes the constraint, or only moves its frames when it already links the same two bodies.
// Returns without one when the joint's own body is not ready.
void PhysicsWorld::BuildJoint(JointState* j) {
    BulletWorld& bt = EnsureBullet();
    Joint* joint = j->owner;
    Rigidbody* selfRb = joint->GetComponent<Rigidbody>();
    BodyState* self = selfRb ? BodyOf(*selfRb) : nullptr;
    if (!self || !self->body) {
        if (!selfRb)
            Log::Error("{} on '{}' needs a Rigidbody on the same object", joint->GetType().name,
                       joint->gameObject()->name);
        return;
    }
    Rigidbody* otherRb = joint->connectedBody.Get();
    BodyState* other = otherRb ? BodyOf(*otherRb) : nullptr;
    if (otherRb && other && !other->body) return;  // made in this flush's next pass
    if (other == self) {
        Log::Error("{} on '{}' is connected to its own body; ignored", joint->GetType().name,
                   joint->gameObject()->name);
        return;
    }
    if (!j->hasFrames || !SameStructure(*j, Describe(*joint, joint->SecondaryAxis()))) {
        ComputeJointFrames(j, *selfRb);
        // Without this the branch below would keep the old constraint, and a changed
        // enableCollision would not take effect, since it is read only when the constraint is
        // added.
        ReleaseJoint(j);
    }
    // Bullet places a body's origin at its centre of mass, so frames relative to the object are
    // shifted by the inverse of com.
    const btTransform inA = other ? other->com.inverse() * j->frameConnected : j->frameConnected;
    const btTransform inB = self->com.inverse() * j->frameSelf;
    if (j->constraint && j->self == self && j->connected == other) {
        j->constraint->setFrames(inA, inB);
        return;
    }
    ReleaseJoint(j);
    // The fixed body stands at the world origin, which lets the world-space frameConnected serve
    // as it is.
    btRigidBody& a = other ? *other->body : btTypedConstraint::getFixedBody();
    j->constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(a, *self->body, inA, inB, RO_XYZ);
    j->constraint->enableFeedback(true);
    j->constraint->setJointFeedback(&j->feedback);
    j->self = self;
    j->connected = other;
    // Bullet's second argument asks to disable collisions between the linked bodies, hence the
    // negation.
    bt.world->addConstraint(j->constraint.get(), !joint->enableCollision);
    UpdateJointSettings(j);
    self->body->activate(true);
}

// Pushes limits, springs and motors into the live constraint. A structural change is queued
// instead, because it needs new frames.
void PhysicsWorld::UpdateJointSettings(JointState* j) {
    Joint* joint = j->owner;
    if (j->hasFrames && !SameStructure(*j, Describe(*joint, joint->SecondaryAxis()))) {
        QueueJoint(j);
        return;
    }
    btGeneric6DofSpring2Constraint* c = j->constraint.get();
    if (!c) return;
    JointAxes axes;
    joint->ConfigureAxes(axes);
    const float dt = Time::fixedDeltaTime();
    for (int i = 0; i < 6; ++i) {
        AxisSettings s = axes.axis[i];
        if (i >= 3) {
            // Bullet measures these angles the other way round.
            std::swap(s.low, s.high);
            // Negating a range also reverses its order, hence the swap. Limits of -10 and 30
            // degrees become -30 and 10.
            s.low = -s.low;
            s.high = -s.high;
            s.target = -s.target;
            s.motorVelocity = -s.motorVelocity;
        }
        switch (s.motion) {
            case AxisSettings::Locked:
                c->setLimit(i, 0.0f, 0.0f);
                break;
            case AxisSettings::Free:
                // Bullet treats a lower limit above the upper one as a free axis, and equal limits
                // as a locked one.
                c->setLimit(i, 1.0f, -1.0f);
                break;
            case AxisSettings::Limited:
                c->setLimit(i, s.low, s.high);
                break;
        }
        c->setBounce(i, std::clamp(s.bounce, 0.0f, 1.0f));
        if (s.motion == AxisSettings::Limited && s.limitSpring > 0.0f) {
            // A soft stop: the spring/damper pair as error reduction and softness.
            const float k = s.limitSpring, d = std::max(s.limitDamper, 0.0f);
            // With dt 0.02, spring 1000 and damper 10, dt * k is 20, so the error reduction is 20
            // / 30 = 0.67 and the softness 1 / 30 = 0.033. With no damper the error reduction is
            // 1.
            c->setParam(BT_CONSTRAINT_STOP_ERP, dt * k / (dt * k + d), i);
            c->setParam(BT_CONSTRAINT_STOP_CFM, 1.0f / (dt * k + d), i);
        }
        c->enableSpring(i, s.spring);
        if (s.spring) {
            c->setStiffness(i, std::max(s.stiffness, 0.0f));
            c->setDamping(i, std::max(s.damping, 0.0f));
            c->setEquilibriumPoint(i, s.target);
        }
        c->enableMotor(i, s.motor);
        if (s.motor) {
            c->setTargetVelocity(i, s.motorVelocity);
            c->setMaxMotorForce(i, std::max(s.motorForce, 0.0f));
        }
    }
    // A sleeping body would not respond to a motor that has just been switched on or changed.
    if (j->self && j->self->body &&
        (axes.axis[3].motor || axes.axis[4].motor || axes.axis[5].motor || axes.axis[0].motor ||
         axes.axis[1].motor || axes.axis[2].motor))
        j->self->body->activate(true);
}

// Reads the feedback Bullet stored for body B, the joint's own body, and releases joints loaded
// beyond their limits. joints_ itself is not changed here, so the loop stays valid.
void PhysicsWorld::CheckJointBreaks(float) {
    for (JointState* j : joints_) {
        btGeneric6DofSpring2Constraint* c = j->constraint.get();
        if (!c || !j->self || !j->self->body) continue;
        const btVector3 f = j->feedback.m_appliedForceBodyB;
        const btVector3 anchor = j->self->BodyFrame() * j->frameSelf.getOrigin();
        const btVector3 lever = anchor - j->self->body->getCenterOfMassPosition();
        // Bullet's torque is about the centre of mass; the joint's own torque is about the anchor.
        const btVector3 t = j->feedback.m_appliedTorqueBodyB - lever.cross(f);
        j->lastForce = ToVec3(f);
        j->lastTorque = ToVec3(t);
        const Joint* joint = j->owner;
        // The comparison is strict, so an infinite limit cannot be exceeded.
        if (f.length() > joint->breakForce || t.length() > joint->breakTorque) {
            ReleaseJoint(j);
            j->broken = true;
            // The break is only recorded here, with a Ref to the joint and not a raw pointer, so
            // that it can be reported after this walk.
            brokenJoints_.push_back({Ref<Joint>(j->owner), joint->breakForce});
        }
    }
}

}  // namespace engine::phys
