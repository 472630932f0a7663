/*
 * Provides the shared vehicle behaviour: setup and measuring at creation, motion state per physics
 * step, visibility, reset, restore and collision events. Awake finds the body that the later
 * methods rely on and then has MeasureBounds compute the box and size. FixedUpdate caches speed,
 * drift angle and ground contact, and SpeedInHour and VehicleDirection answer from that cache, so
 * they are as old as the last physics step. A subclass that overrides Awake or FixedUpdate has to
 * call the base version to keep this state valid.
 */
#include "game/vehicle/VehicleController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/damage/VehicleDamageController.h"
#include "game/flow/AdsManager.h"
#include "game/modes/PlayerCarRaceSetup.h"
#include "game/modes/RaceController.h"
#include "game/presentation/VehicleSFX.h"
#include "game/vehicle/Settings.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

using engine::Quat;
using engine::Vec3;

void VehicleController::Reflect(engine::TypeBuilder<VehicleController>& t) {
    t.Field("ShowBoundsGizmo", &VehicleController::ShowBoundsGizmo)
        .Field("VehicleName", &VehicleController::VehicleName)
        .Field("Wheels", &VehicleController::Wheels)
        .Field("COM", &VehicleController::COM)
        .Field("BaseViews", &VehicleController::BaseViews)
        .Field("FirstPersonCameraPos", &VehicleController::FirstPersonCameraPos)
        .Field("IsLocalVehicle", &VehicleController::IsLocalVehicle);
}

// Without a Rigidbody the component disables itself and skips measuring, so the bounds stay at
// their defaults and no detection box is made.
void VehicleController::Awake() {
    rb_ = GetComponent<engine::Rigidbody>();
    if (!rb_) {
        engine::Log::Error("[VehicleController] '{}' has no Rigidbody; the vehicle is switched off",
                           gameObject()->name);
        SetEnabled(false);
        return;
    }
    if (COM)
        rb_->SetCenterOfMass(COM->localPosition());
    else
        engine::Log::Error(
            "[VehicleController] '{}' has no COM marker; the centre of mass of "
            "its colliders is kept",
            gameObject()->name);
    MeasureBounds();
}

// Renderer bounds are boxes along the world axes, so a turned vehicle would measure too large. The
// vehicle is set to identity rotation for the measurement and turned back at the end; an early
// return in between would leave it unrotated.
void VehicleController::MeasureBounds() {
    engine::Transform* tr = transform();
    const Quat rotation = tr->rotation();
    tr->SetRotation(Quat::Identity());

    // Decided before the loop: the designer's BaseViews are kept, and only an empty list is filled
    // with the renderer that has the largest box diagonal.
    const bool pickBaseView = BaseViews.empty();
    engine::MeshRenderer* biggest = nullptr;
    float biggestSize = -1.0f;
    engine::Bounds world;
    bool any = false;
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds box = renderer->bounds();
        if (!any) {
            world = box;
            any = true;
        }
        world.Encapsulate(box);
        if (pickBaseView && box.Size().SqrMagnitude() > biggestSize) {
            biggestSize = box.Size().SqrMagnitude();
            biggest = renderer;
        }
    }

    if (any) {
        // The centre is converted to local space but the size is taken over in world units, so the
        // two agree only while the vehicle's root is unscaled.
        bounds_ = engine::Bounds(tr->InverseTransformPoint(world.center), world.Size());
        const Vec3 size = bounds_.Size();
        size_ = engine::Mathf::Max(size.x, engine::Mathf::Max(size.y, size.z));

        // A trigger box with the measured bounds, on its own child so that it can have the AI
        // detection layer without changing the vehicle's layer. As a trigger it detects overlap
        // but does not push anything.
        engine::GameObject* detection = engine::GameObject::Create("Collider for AI detection", tr);
        detection->transform()->SetLocalPosition(Vec3());
        detection->transform()->SetLocalRotation(Quat::Identity());
        detection->SetLayer(B::GameSettings()->LayerForAiDetection);
        auto* box = detection->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(bounds_.Size());
        box->SetCenter(bounds_.center);
        if (pickBaseView && biggest) BaseViews = {engine::Ref<engine::MeshRenderer>(biggest)};
    } else {
        engine::Log::Error(
            "[VehicleController] '{}' has no mesh renderer; it has no bounds and "
            "is never visible",
            gameObject()->name);
    }
    tr->SetRotation(rotation);
}

// Height is ignored, so falling straight down gives 0. A local velocity of (3, 0, 3) gives 45
// degrees and (-3, 0, 0) gives -90. Below 0.1 m/s, whose square is the 0.01 tested here, the
// direction is too unsteady to use and 0 is returned.
float VehicleController::VelocityAngleOf(const Vec3& localVelocity) {
    const Vec3 flat(localVelocity.x, 0.0f, localVelocity.z);
    if (flat.SqrMagnitude() <= 0.01f) return 0.0f;
    // atan2 of (right, forward): positive to the right; straight back reads +180, never -180.
    double degrees = std::atan2(static_cast<double>(flat.x), static_cast<double>(flat.z)) *
                     (180.0 / 3.14159265358979323846);
    // atan2 returns -180 when the sideways part is negative zero and the vehicle moves straight
    // back; this folds it onto +180.
    if (degrees <= -180.0) degrees = 180.0;
    return static_cast<float>(degrees);
}

void VehicleController::FixedUpdate() {
    engine::Rigidbody* rb = rb_.Get();
    if (!rb) return;
    const Vec3 velocity = rb->velocity();
    currentSpeed_ = velocity.Magnitude();
    // The old angle must be saved before the next line overwrites it, so that listeners can
    // compare two successive steps.
    prevVelocityAngle_ = velocityAngle_;
    // The inverse body rotation turns the world velocity into the vehicle's own axes, as
    // VelocityAngleOf expects.
    velocityAngle_ = VelocityAngleOf(Quat::Inverse(rb->rotation()) * velocity);
    bool grounded = false;
    for (const auto& wheel : Wheels)
        if (wheel && wheel->IsGrounded()) grounded = true;
    vehicleIsGrounded_ = grounded;
}

// 10 m/s reads as 36 km/h or about 22.4 mph.
float VehicleController::SpeedInHour() const {
    const bool miles = B::GameSettings()->EnumMeasurementSystem == MeasurementSystem::Mile;
    return currentSpeed_ * (miles ? 2.2369363f : 3.6f);
}

// An angle of exactly 90 degrees counts as backward.
int VehicleController::VehicleDirection() const {
    if (currentSpeed_ < 1.0f) return 0;
    return engine::Mathf::Abs(velocityAngle_) < 90.0f ? 1 : -1;
}

// The renderers are asked again only when the last check is more than half a second old; calls in
// between get the cached answer.
bool VehicleController::VehicleIsVisible() {
    const float now = engine::Time::time();
    if (now - LastCheckVisibleTime > 0.5f) {
        visibleCache_ = false;
        for (const auto& view : BaseViews) {
            if (view && view->isVisible()) {
                visibleCache_ = true;
                break;
            }
        }
        LastCheckVisibleTime = now;
    }
    return visibleCache_;
}

// A failed search is not remembered, so a vehicle without the component searches its children
// again on each call.
Vexa::VehicleSFX* VehicleController::VehicleSFX() {
    if (!vehicleSFX_) vehicleSFX_ = GetComponentInChildren<Vexa::VehicleSFX>();
    return vehicleSFX_.Get();
}

// Does nothing during an ad. In a race, a vehicle with a PlayerCarRaceSetup goes to its respawn
// point; otherwise it is lifted and set upright where it is. The body's velocities are cleared
// first in both cases, so it does not carry its old motion into the new pose.
void VehicleController::ResetVehicle() {
    if (AdsManager::IsInAd()) return;
    BeforeResetVehicleAction.SafeInvoke();
    engine::Rigidbody* rb = rb_.Get();
    if (rb) {
        rb->WakeUp();  // a car asleep on its wheels too
        rb->SetVelocity(Vec3());
        rb->SetAngularVelocity(Vec3());
    }
    engine::Transform* tr = transform();
    if (RaceController::Instance) {
        if (auto* setup = GetComponent<PlayerCarRaceSetup>()) {
            const Vec3 position = setup->RespwanPosition();
            const Vec3 forward = setup->RespawnForward();
            tr->SetPosition(position);
            // A zero vector gives no direction, so the current rotation is kept in that case.
            if (forward.SqrMagnitude() > 0.0f) tr->SetForward(forward);
            if (rb) {
                rb->SetPosition(position);
                rb->SetRotation(tr->rotation());
            }
            return;
        }
    }
    // Only the yaw survives: a car on its roof with a yaw of 90 ends up level, still at 90, two
    // units higher so that it drops onto its wheels.
    const float yaw = tr->eulerAngles().y;
    tr->SetPosition(tr->position() + Vec3::Up() * 2.0f);
    tr->SetRotation(Quat::Euler(0.0f, yaw, 0.0f));
    // The body gets the same pose as the transform, so that physics continues from the new place
    // and not from the old one.
    if (rb) {
        rb->SetPosition(tr->position());
        rb->SetRotation(tr->rotation());
    }
    AfterResetVehicleAction.SafeInvoke();
}

// forceRestore overrides the race block and the three-second wait, but not the ad check.
void VehicleController::RestoreVehicle(bool forceRestore) {
    if (AdsManager::IsInAd()) return;
    if (RaceController::Instance && !forceRestore) {
        engine::Log::Info("Cannot restore car in racing Mode");
        return;
    }
    const float now = engine::Time::time();
    if (!forceRestore && now - lastResetTime < 3.0f) return;
    // Set before the damage component is looked up, so an attempt that fails there starts the wait
    // as well.
    lastResetTime = now;
    auto* damage = GetComponent<VehicleDamageController>();
    if (!damage) {
        engine::Log::Error("VehicleDamageController component not found");
        return;
    }
    if (engine::Rigidbody* rb = rb_.Get()) rb->WakeUp();  // a car asleep on its wheels too
    damage->RestoreCar();
}

// Passes the vehicle along with the collision, so one listener can serve several vehicles.
void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    CollisionAction.SafeInvoke(this, collision);
}

void VehicleController::OnCollisionStay(const engine::Collision& collision) {
    CollisionStayAction.SafeInvoke(this, collision);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::VehicleController)
