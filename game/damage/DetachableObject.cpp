/*
 * Takes a part from mounted to loose to detached and back again. Start records the mounted pose,
 * the parent and the collider states that RestoreObject later relies on. SetDamageForce spends the
 * part's resistance and calls SetAsLoose, which gives the part its own body and, where it can, a
 * hinge to the car. From then on Update watches the hinge each frame and calls OnJointBreak once
 * the part has been pulled away or blown open long enough. The flags for loose and detached guard
 * each step, so a repeated call does nothing.
 */
#include "game/damage/DetachableObject.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/DamageableObject.h"
#include "game/damage/VehicleDamageController.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void PartJoint::Reflect(engine::RecordBuilder<PartJoint>& r) {
    r.Field("hingeAnchor", &PartJoint::hingeAnchor)
        .Field("hingeAxis", &PartJoint::hingeAxis)
        .Field("useLimits", &PartJoint::useLimits)
        .Field("minLimit", &PartJoint::minLimit)
        .Field("maxLimit", &PartJoint::maxLimit)
        .Field("bounciness", &PartJoint::bounciness)
        .Field("useSpring", &PartJoint::useSpring)
        .Field("springTargetPosition", &PartJoint::springTargetPosition)
        .Field("springForce", &PartJoint::springForce)
        .Field("springDamper", &PartJoint::springDamper)
        .Field("UseDetachSpeed", &PartJoint::UseDetachSpeed)
        .Field("springTargetPositionMaxSpeed", &PartJoint::springTargetPositionMaxSpeed)
        .Field("springForceMaxSpeed", &PartJoint::springForceMaxSpeed)
        .Field("maxDetachSpeed", &PartJoint::maxDetachSpeed)
        .Field("carDirection", &PartJoint::carDirection)
        .Field("DetachTime", &PartJoint::DetachTime);
}

void DetachableObject::Reflect(engine::TypeBuilder<DetachableObject>& t) {
    t.Field("Mass", &DetachableObject::Mass)
        .Field("Drag", &DetachableObject::Drag)
        .Field("AngularDrag", &DetachableObject::AngularDrag)
        .Field("LooseForce", &DetachableObject::LooseForce)
        .Field("BreakForce", &DetachableObject::BreakForce)
        .Field("Joints", &DetachableObject::Joints)
        .Field("DamageCheckPoints", &DetachableObject::DamageCheckPoints)
        .Field("UseLoseHealth", &DetachableObject::UseLoseHealth)
        .Field("DisableCollidersBeetwenLoseAndDetach",
               &DetachableObject::DisableCollidersBeetwenLoseAndDetach);
}

void DetachableObject::Start() {
    setUp_ = true;
    DestroyableChilds.clear();
    for (auto* child : GetComponentsInChildren<DamageableObject>())
        DestroyableChilds.push_back(child);
    CollidersWithState.clear();
    for (auto* collider : GetComponentsInChildren<engine::Collider>(true))
        CollidersWithState.push_back({collider, collider->enabled()});
    // Starts at the parent, so a body on the part itself is not taken, and goes on to the root, so
    // with several bodies above the part the outermost one wins.
    ParentBody = nullptr;
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<engine::Rigidbody>()) ParentBody = body;
    VehicleDamageController = GetComponentInParent<Vexa::VehicleDamageController>();
    Vehicle = VehicleDamageController
                  ? VehicleDamageController->GetComponent<Vexa::VehicleController>()
                  : nullptr;
    initialPos_ = transform()->localPosition();
    InitialRot = transform()->localRotation();
    InitialParent = transform()->parent();
    LooseHealth = LooseForce;
    // Comes last because SetAsLoose uses the parent body, the colliders and the mounted position
    // gathered above.
    if (LooseForce == 0.0f) SetAsLoose();
}

engine::Routine DetachableObject::InterpolateForAWhile(engine::Ref<engine::Rigidbody> body) {
    if (body) body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    co_await engine::WaitForSeconds{15.0f};
    // The body is tested again after the wait, since a restore within those 15 seconds may have
    // destroyed it.
    if (body) body->SetInterpolation(engine::RigidbodyInterpolation::None);
}

void DetachableObject::SetAsLoose() {
    if (isLoose_) return;
    isLoose_ = true;
    auto* body = GetComponent<engine::Rigidbody>();
    // A body already on the part is reused; this is the case when a part with a LooseForce of 0 is
    // restored and made loose again.
    if (!body) {
        body = gameObject()->AddComponent<engine::Rigidbody>();
        StartCoroutine(InterpolateForAWhile(body));
    }
    RB = body;
    body->SetMass(Mass);
    body->SetDrag(Drag);
    body->SetAngularDrag(AngularDrag);
    if (DisableCollidersBeetwenLoseAndDetach)
        for (auto& entry : CollidersWithState)
            if (entry.collider) entry.collider->SetEnabled(false);
    if (ParentBody) {
        // The car's body keeps some mass of its own however light the part claims to be.
        ParentBody->SetMass(engine::Mathf::Max(ParentBody->mass() - Mass, 0.001f));
        // The part starts with the car's motion at its own position, spin included; starting at
        // rest, it would jerk against the moving car.
        body->SetVelocity(ParentBody->GetPointVelocity(transform()->position()));
        body->SetAngularVelocity(ParentBody->angularVelocity());
        if (!Joints.empty()) {
            chosenJoint = Joints[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(Joints.size())))];
            auto* hinge = gameObject()->AddComponent<engine::HingeJoint>();
            hinge->autoConfigureConnectedAnchor = false;
            hinge->connectedBody = ParentBody.Get();
            hinge->anchor = chosenJoint.hingeAnchor;
            hinge->axis = chosenJoint.hingeAxis;
            // The anchor comes from the mounted position recorded in Start, which is why automatic
            // anchoring is switched off above.
            hinge->connectedAnchor = initialPos_ + chosenJoint.hingeAnchor;
            hinge->enableCollision = false;
            hinge->useLimits = chosenJoint.useLimits;
            hinge->limits = {chosenJoint.minLimit, chosenJoint.maxLimit, chosenJoint.bounciness};
            hinge->useSpring = chosenJoint.useSpring;
            hinge->spring = {chosenJoint.springForce, chosenJoint.springDamper,
                             chosenJoint.springTargetPosition};
            hinge->breakForce = BreakForce;
            // Torque cannot break the hinge, so a hard swing leaves it whole and BreakForce alone
            // decides in the physics step.
            hinge->breakTorque = engine::Mathf::Infinity;
            hinge_ = hinge;
            // Remembers where the hinge point sits in the parent's space, so TornOff can measure
            // later how far the part has drifted from it.
            if (engine::Transform* parent = transform()->parent())
                OnStartJointPos = parent->InverseTransformPoint(
                    transform()->TransformPoint(chosenJoint.hingeAnchor));
        }
    } else {
        // With no parent body there is nothing to hang on. The part leaves the hierarchy without a
        // hinge, TornOff reports true, and the next Update detaches it.
        transform()->SetParent(nullptr, true);
    }
    OnLoseAction.SafeInvoke();
}

// With UseLoseHealth the hits add up: at a LooseForce of 1, hits of 0.6 and 0.5 leave 0.4 and then
// -0.1, and the part comes loose. Without it each hit stands alone, and neither of these two would
// be enough.
void DetachableObject::SetDamageForce(float force) {
    if (isLoose_ || LooseForce <= 0.0f) return;
    if (UseLoseHealth) {
        LooseHealth -= force;
        if (LooseHealth <= 0.0f) SetAsLoose();
    } else if (force >= LooseForce) {
        SetAsLoose();
    }
}

// Torn off means the hinge point is more than 0.5 units from its mounted place; the limit is
// compared squared, so a drift of 0.4 gives 0.16 and holds, while 0.6 gives 0.36 and tears. A part
// without a hinge counts as torn off.
bool DetachableObject::TornOff() const {
    if (!hinge_) return true;
    const engine::Transform* parent = transform()->parent();
    if (!parent) return false;
    const engine::Vec3 mounted = parent->TransformPoint(OnStartJointPos);
    const engine::Vec3 now = transform()->TransformPoint(hinge_->anchor);
    return (mounted - now).SqrMagnitude() > 0.25f;
}

void DetachableObject::Update() {
    if (!isLoose_ && reseatFrames_ > 0) {
        --reseatFrames_;
        transform()->SetLocalPosition(initialPos_);
        transform()->SetLocalRotation(InitialRot);
    }
    if (!isLoose_ || isDetached_) return;
    // Damageable children die once per loosening, in the first Update after it; RestoreObject
    // clears the flag so that the next loosening kills them again.
    if (!ChildsIsDestroyed) {
        for (auto& child : DestroyableChilds)
            if (child) child->Kill();
        ChildsIsDestroyed = true;
    }
    const bool tornOff = TornOff();
    if (hinge_ && chosenJoint.UseDetachSpeed) {
        const float speed = Vehicle ? Vehicle->CurrentSpeed() : 0.0f;
        const int direction = Vehicle ? Vehicle->VehicleDirection() : 0;
        // Share of the detach speed, from 0 to 1; the zero case avoids a division by zero. At
        // speed 50 with a maxDetachSpeed of 100 it is 0.5, and a spring force going from 10 to 30
        // becomes 20.
        const float s = chosenJoint.maxDetachSpeed == 0.0f
                            ? 0.0f
                            : engine::Mathf::Clamp01(speed / chosenJoint.maxDetachSpeed);
        // Zero or more counts as moving the way that opens the part, so a standing car or a
        // carDirection of 0 qualifies too.
        const int d = chosenJoint.carDirection * direction;
        engine::JointSpring spring = hinge_->spring;
        spring.spring = chosenJoint.springForce +
                        s * (chosenJoint.springForceMaxSpeed - chosenJoint.springForce);
        spring.targetPosition =
            d >= 0 ? chosenJoint.springTargetPositionMaxSpeed : chosenJoint.springTargetPosition;
        hinge_->spring = spring;
        hinge_->useSpring = true;
        if (speed > chosenJoint.maxDetachSpeed && d >= 0) {
            // The time must be unbroken: a frame at or below the detach speed, or in the opposing
            // direction, falls through to the reset below.
            DetachTimer += engine::Time::deltaTime();
            if (DetachTimer >= chosenJoint.DetachTime || tornOff) OnJointBreak();
            return;
        }
        DetachTimer = 0.0f;
    }
    if (tornOff) OnJointBreak();
}

void DetachableObject::OnJointBreak(float) {
    if (isDetached_) return;
    // Stops further Update steps for the detached part; RestoreObject enables it again.
    SetEnabled(false);
    isDetached_ = true;
    if (hinge_) {
        engine::Object::Destroy(hinge_.Get());
        hinge_ = nullptr;
        // A part that still had its hinge flies off at half its speed, 20 becoming 10.
        if (RB) RB->SetVelocity(RB->velocity() * 0.5f);
    }
    // Turns on every recorded collider, including those switched off while the part hung; the
    // states from Start return with RestoreObject.
    for (auto& entry : CollidersWithState)
        if (entry.collider) entry.collider->SetEnabled(true);
    transform()->SetParent(nullptr, true);
    OnDetachAction.SafeInvoke();
}

void DetachableObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!isLoose_ || isDetached_) return;
    // Hits on a hanging door dent and sound like hits on the car.
    if (VehicleDamageController) VehicleDamageController->OnCollision(collision, false);
    if (Vehicle) Vehicle->OnCollisionEnter(collision);
}

void DetachableObject::RestoreObject() {
    if (!setUp_) return;  // nothing has happened to a part that has not started
    if (hinge_) engine::Object::Destroy(hinge_.Get());
    hinge_ = nullptr;
    engine::Rigidbody* leaving = nullptr;
    // A part that is loose from the start keeps its body, because the SetAsLoose at the end needs
    // it again.
    if (auto* body = GetComponent<engine::Rigidbody>(); body && LooseForce > 0.0f) {
        // Gone at the end of the frame; the part must not fall meanwhile.
        body->SetIsKinematic(true);
        engine::Object::Destroy(body);
        leaving = body;
    }
    RB = nullptr;
    SetEnabled(true);
    isLoose_ = false;
    ChildsIsDestroyed = false;
    DetachTimer = 0.0f;
    // The parent must be back before the local pose is set below, as that pose is relative to it.
    transform()->SetParent(InitialParent.Get(), true);
    isDetached_ = false;
    for (auto& entry : CollidersWithState)
        if (entry.collider) entry.collider->SetEnabled(entry.enabled);
    transform()->SetLocalPosition(initialPos_);
    transform()->SetLocalRotation(InitialRot);
    // Until it is gone the body would hold the part where it lay while the car moves on
    // (the restore lifts the car): seat it again in the next frames.
    if (leaving) {
        leaving->SetPosition(transform()->position());
        leaving->SetRotation(transform()->rotation());
        // Update counts these frames down and sets the mounted pose in each, as long as the part
        // stays unloosened.
        reseatFrames_ = 2;
    }
    LooseHealth = LooseForce;
    // Works only because the loose flag was cleared above; otherwise SetAsLoose would return at
    // once and the part would have no hinge.
    if (LooseForce == 0.0f) SetAsLoose();
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::DetachableObject)
