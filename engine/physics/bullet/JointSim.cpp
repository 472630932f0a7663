// Joint members that read the Bullet constraint.
#include "engine/physics/HingeJoint.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/bullet/States.h"

namespace engine {

// Forces and torques are the values stored by the last break check, while angles and hinge speed
// are computed from the constraint on request; without a state or constraint they read zero.
Joint::Joint() = default;
Joint::~Joint() {
    // Find does not create a world, so a late destructor cannot bring one into being.
    if (state_ && state_->registered)
        if (auto* w = phys::PhysicsWorld::Find()) w->RemoveJoint(*this);
}

Vec3 Joint::currentForce() const {
    return state_ ? state_->lastForce : Vec3::Zero();
}
Vec3 Joint::currentTorque() const {
    return state_ ? state_->lastTorque : Vec3::Zero();
}

float Joint::CurrentAngle(int axisIndex) const {
    if (!state_ || !state_->constraint || axisIndex < 3 || axisIndex > 5) return 0.0f;
    // getAngle returns a cached value; without this refresh it would lag behind the bodies.
    state_->constraint->calculateTransforms();
    return -state_->constraint->getAngle(axisIndex - 3) * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
    const phys::JointState* s = physicsState();
    if (!s || !s->constraint) return 0.0f;
    s->constraint->calculateTransforms();
    const btVector3 axisWorld = s->constraint->getAxis(0);
    const btVector3 wb = s->constraint->getRigidBodyB().getAngularVelocity();
    const btVector3 wa = s->constraint->getRigidBodyA().getAngularVelocity();
    return (wb - wa).dot(axisWorld) * Mathf::Rad2Deg;
}

}  // namespace engine
