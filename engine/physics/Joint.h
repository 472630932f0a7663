#pragma once
// Joint: ties the Rigidbody on its object to `connectedBody` (or to the world when null).
// Anchors are in each body's local space; the rotation between the bodies when the joint is
// made counts as zero angle. Settings are plain fields read every step, so limits, springs and
// motors can change at run time; a change of body, anchor or axis rebuilds the joint from the
// current poses. When the force (N) or torque (N m) the joint needs in a step exceeds
// breakForce / breakTorque, the joint's object gets OnJointBreak(breakForce) once and the joint
// is destroyed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace engine {

class Rigidbody;
template <class S>
class RecordBuilder;
namespace phys {
struct JointState;
struct JointAxes;
class PhysicsWorld;
}  // namespace phys

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    float bounciness = 0.0f;
    static void Reflect(RecordBuilder<JointLimits>& r);
};
struct JointSpring {
    float spring = 0.0f;  // N m per radian (linear: N per metre)
    float damper = 0.0f;
    float targetPosition = 0.0f;  // degrees
    static void Reflect(RecordBuilder<JointSpring>& r);
};
struct JointMotor {
    float targetVelocity = 0.0f;  // degrees per second
    float force = 0.0f;           // largest torque the motor may use
    static void Reflect(RecordBuilder<JointMotor>& r);
};
// One-sided limit (angles in degrees, distances in metres).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    static void Reflect(RecordBuilder<SoftJointLimit>& r);
};
// Makes a limit soft: 0 spring means a hard stop.
struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    static void Reflect(RecordBuilder<SoftJointLimitSpring>& r);
};

class Joint : public Component {
    ENGINE_TYPE(Joint, Component)
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor;                // local to this body
    Vec3 axis = Vec3::Right();  // local to this body
    bool autoConfigureConnectedAnchor = true;
    Vec3 connectedAnchor;  // local to the connected body (world without one)
    float breakForce = Mathf::Infinity;
    float breakTorque = Mathf::Infinity;
    bool enableCollision = false;

    // Force and torque (at the anchor) the joint applied to this body in the last step.
    Vec3 currentForce() const;
    Vec3 currentTorque() const;

    void OnEnable() override;
    void OnDisable() override;

    // Takes the joint frames (what counts as zero angle and offset) from the bodies' poses now
    // rather than when the next physics step builds the joint, so a caller may pose a body for
    // the joint's rest position and put it back. Call it after setting anchors, axes and body.
    void CaptureFrames();

    phys::JointState* physicsState() const { return state_.get(); }

protected:
    // Fill in the six axes (linear X, Y, Z, angular X, Y, Z of the joint frame whose X is
    // `axis`).
    virtual void ConfigureAxes(phys::JointAxes& axes) const = 0;
    // The joint frame's secondary (Y) axis, local to this body.
    virtual Vec3 SecondaryAxis() const { return Vec3::Up(); }
    virtual bool FramesInWorldSpace() const { return false; }
    // Current angle of the hinge axis in degrees (for HingeJoint).
    float CurrentAngle(int axisIndex) const;

private:
    friend class phys::PhysicsWorld;
    std::unique_ptr<phys::JointState> state_;
};

}  // namespace engine
