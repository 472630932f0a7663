/*
 * Hitches the trailer to a car with a physics joint and drives its support leg, wheels and hitch
 * state on each physics step. ConnectVehicle records the car, links or unlinks the lights, has
 * CreateJoint build the joint and picks the leg's target. FixedUpdate does the gradual part: it
 * moves the leg, reacts to a lost joint or car, shrinks the joint's slack to zero and sets motor
 * and brake on the wheels. Both sides share connectedToCar_ and joint_, and the two can disagree
 * for a while: after an unhitch the joint stays until the next FixedUpdate removes it.
 */
#include "game/vehicle/TrailerController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/CarLighting.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/TrailerReport.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Vec3;

// BrakeForce has nothing to do with the wheel brakes: CreateJoint copies it to the joint's
// breakForce, as it copies BreakTorque to breakTorque.
void TrailerJointConfig::Reflect(engine::RecordBuilder<TrailerJointConfig>& r) {
    r.Field("Axis", &TrailerJointConfig::Axis)
        .Field("XMotion", &TrailerJointConfig::XMotion)
        .Field("YMotion", &TrailerJointConfig::YMotion)
        .Field("ZMotion", &TrailerJointConfig::ZMotion)
        .Field("AngularXMotion", &TrailerJointConfig::AngularXMotion)
        .Field("AngularYMotion", &TrailerJointConfig::AngularYMotion)
        .Field("AngularZMotion", &TrailerJointConfig::AngularZMotion)
        .Field("HighAngularXLimit", &TrailerJointConfig::HighAngularXLimit)
        .Field("LowAngularXLimit", &TrailerJointConfig::LowAngularXLimit)
        .Field("AngularYLimit", &TrailerJointConfig::AngularYLimit)
        .Field("AngularZLimit", &TrailerJointConfig::AngularZLimit)
        .Field("BrakeForce", &TrailerJointConfig::BrakeForce)
        .Field("BreakTorque", &TrailerJointConfig::BreakTorque);
}

void TrailerController::Reflect(engine::TypeBuilder<TrailerController>& t) {
    t.Field("TrailerConnectorPosition", &TrailerController::TrailerConnectorPosition)
        .Field("TrailerSupportObject", &TrailerController::TrailerSupportObject)
        .Field("ConnectedSupportPosition", &TrailerController::ConnectedSupportPosition)
        .Field("DisconnectedSupportPosition", &TrailerController::DisconnectedSupportPosition)
        .Field("ConnectSpeed", &TrailerController::ConnectSpeed)
        .Field("JointConfig", &TrailerController::JointConfig)
        .Field("CarLighting", &TrailerController::CarLighting);
}

void TrailerController::Awake() {
    VehicleController::Awake();
    TrailerReport::Ensure();
    if (!TrailerSupportObject)
        engine::Log::Error("[{}] trailer without TrailerSupportObject", gameObject()->name);
    // The leg is not placed here. FixedUpdate moves it to this target if the scene has it
    // elsewhere.
    SupportTargetPos = DisconnectedSupportPosition;
    if (!CarLighting) CarLighting = GetComponentInChildren<Vexa::CarLighting>();
}

// connectedToCar_ must be set before CreateJoint, which reads the car from there. With null this
// only clears the links and retargets the leg; the joint itself is removed by the next
// FixedUpdate, which finds joint_ without a car.
void TrailerController::ConnectVehicle(CarController* car) {
    CarController* previous = connectedToCar_.Get();
    connectedToCar_ = car;
    // The previous car's link is cleared before the new car's is set, so a direct change from one
    // car to another leaves only the new one linked to these lights.
    if (previous) {
        if (auto* lights = previous->GetComponentInChildren<Vexa::CarLighting>())
            lights->AdditionalLighting = nullptr;
        if (CarLighting) CarLighting->SwithOffAllLights();
    }
    if (car) {
        CreateJoint();
        if (auto* lights = car->GetComponentInChildren<Vexa::CarLighting>())
            lights->AdditionalLighting = CarLighting.Get();
    }
    SupportTargetPos = car ? ConnectedSupportPosition : DisconnectedSupportPosition;
}

void TrailerController::CreateJoint() {
    CarController* car = connectedToCar_.Get();
    if (!car || !car->RB() || !car->TrailerConnectorPosition || !TrailerConnectorPosition) {
        engine::Log::Error("[{}] cannot hitch: a connector or the car's body is missing",
                           gameObject()->name);
        return;
    }
    // A joint still waiting for its removal (unhitched and hitched again before a physics
    // step) would stay behind and hold the trailer for good once the new one replaces it.
    DestroyJoint();
    engine::Transform* tr = transform();
    const engine::Quat rotation = tr->rotation();
    tr->SetRotation(car->transform()->rotation());

    auto* joint = gameObject()->AddComponent<engine::ConfigurableJoint>();
    // Both anchors come from localPosition(), which is relative to the connector's parent. They
    // match the connectors only while each connector is a direct child of the object that carries
    // its body.
    joint->configuredInWorldSpace = false;
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedBody = car->RB();
    joint->connectedAnchor = car->TrailerConnectorPosition->localPosition();
    joint->anchor = TrailerConnectorPosition->localPosition();
    joint->axis = JointConfig.Axis;
    joint->xMotion = JointConfig.XMotion;
    joint->yMotion = JointConfig.YMotion;
    joint->zMotion = JointConfig.ZMotion;
    joint->angularXMotion = JointConfig.AngularXMotion;
    joint->angularYMotion = JointConfig.AngularYMotion;
    joint->angularZMotion = JointConfig.AngularZMotion;
    joint->highAngularXLimit = {JointConfig.HighAngularXLimit, 0.0f};
    joint->lowAngularXLimit = {JointConfig.LowAngularXLimit, 0.0f};
    joint->angularYLimit = {JointConfig.AngularYLimit, 0.0f};
    joint->angularZLimit = {JointConfig.AngularZLimit, 0.0f};
    // The joint's rest angle is the car's heading: take its frames while the trailer is turned
    // like the car, not when the physics builds it after the trailer has been turned back.
    joint->CaptureFrames();
    tr->SetRotation(rotation);

    // Measured after the trailer has its own rotation back, so the slack equals the real gap at
    // this moment. With the connectors 0.8 apart the joint starts with a limit of 0.8, and
    // FixedUpdate closes it from there.
    joint->linearLimit.limit = Vec3::Distance(car->TrailerConnectorPosition->position(),
                                              TrailerConnectorPosition->position());
    joint->linearLimitSpring = {10000000.0f, 1000000.0f};
    joint->breakForce = JointConfig.BrakeForce;
    joint->breakTorque = JointConfig.BreakTorque;
    joint->enableCollision = false;
    joint_ = joint;
    // Tells FixedUpdate to hold the trailer's velocity at zero until the connectors have nearly
    // met.
    AfterJointCreate = true;
}

// Clears the reference at once, whenever the engine removes the component, so HasJoint is false
// right after this call. Does nothing harmful when there is no joint.
void TrailerController::DestroyJoint() {
    if (joint_) engine::Object::Destroy(joint_.Get());
    joint_ = nullptr;
}

bool TrailerController::HasJoint() const {
    // The physics destroys a broken joint at the end of the frame; it is gone already.
    return joint_ && !joint_->IsDestroying();
}

// The order matters: a lost joint or car is settled first, because the velocity hold and the wheel
// torques below depend on the car and joint that remain.
void TrailerController::FixedUpdate() {
    VehicleController::FixedUpdate();
    const float dt = engine::Time::fixedDeltaTime();

    if (TrailerSupportObject) {
        engine::Transform* leg = TrailerSupportObject->transform();
        // The threshold is a squared distance, so the leg counts as arrived within 0.00001 units.
        // Passing dt as the step makes it travel one unit per second.
        if ((leg->localPosition() - SupportTargetPos).SqrMagnitude() >= 1e-10f)
            leg->SetLocalPosition(Vec3::MoveTowards(leg->localPosition(), SupportTargetPos, dt));
    }

    CarController* car = connectedToCar_.Get();
    // A recorded car without a live joint means the joint broke or was not created. The car is
    // asked to toggle the hitch, which can come back through ConnectVehicle and change
    // connectedToCar_, so the pointer is read again.
    if (!HasJoint() && car) {
        car->TryConnectDisconnectTrailer();
        car = connectedToCar_.Get();
    }
    // Tests joint_ and not HasJoint(), so a joint that is already being destroyed has its
    // reference dropped too.
    if (joint_ && !car) {
        DestroyJoint();
        AfterJointCreate = false;
    }
    // While the joint pulls the trailer in, its velocities are zeroed each step so that it does
    // not build up speed. The hold ends once the connectors are closer than 0.05, the root of
    // 0.0025.
    if (AfterJointCreate && HasJoint() && car) {
        if (engine::Rigidbody* rb = RB()) {
            rb->SetVelocity(Vec3());
            rb->SetAngularVelocity(Vec3());
        }
        if (car->TrailerConnectorPosition && TrailerConnectorPosition &&
            (car->TrailerConnectorPosition->position() - TrailerConnectorPosition->position())
                    .SqrMagnitude() < 0.0025f)
            AfterJointCreate = false;
    }

    float motor;
    float brake;
    if (HasJoint() && joint_->linearLimit.limit > 0.0f) {
        // Each step removes a share of the remaining slack. With ConnectSpeed 2 and a step of 0.02
        // the share is 0.04, so 0.8 becomes 0.768. Such steps only approach zero, so anything
        // under 0.01 snaps to 0, which ends this branch from the next step on.
        float& limit = joint_->linearLimit.limit;
        limit = limit < 0.01f ? 0.0f
                              : limit + (0.0f - limit) * engine::Mathf::Clamp01(dt * ConnectSpeed);
        motor = 1e-7f;
        brake = 0.0f;
    } else if (car) {
        // Once the slack is gone the wheels copy the car's brake, and the tiny motor torque drops
        // to zero in gear 0.
        motor = car->CurrentGear() == 0 ? 0.0f : 1e-7f;
        brake = car->CurrentBrake();
    } else {
        // With no car the wheels are held at full brake.
        motor = 0.0f;
        brake = 1.0f;
    }
    for (const auto& wheel : Wheels) {
        if (!wheel) continue;
        wheel->SetMotorTorque(motor, true);
        wheel->SetBrakeTorque(brake);
    }
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::TrailerController)
