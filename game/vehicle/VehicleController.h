#pragma once
// VehicleController: the base of every drivable vehicle (car, trailer, two-wheeler). It owns
// the vehicle's rigid body and wheels, measures the vehicle once at creation, keeps speed,
// drift angle and ground contact current every physics step, answers whether the vehicle is
// on screen, resets a stuck vehicle upright, restores a damaged one, and republishes the
// body's collisions as events for sound and effects.
//
// The scene must give it a COM marker and at least one mesh renderer below the root.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"

namespace engine {
class Collision;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace Vexa {

class Wheel;
class VehicleSFX;

class VehicleController : public engine::Behaviour {
    ENGINE_TYPE(VehicleController, engine::Behaviour)

    // --- Designer fields ---
    bool ShowBoundsGizmo = false;  // editor debug drawing only
    std::string VehicleName;
    std::vector<engine::Ref<Wheel>> Wheels;
    engine::Ref<engine::Transform> COM;  // centre of mass marker; required
    // Renderers that decide visibility; the biggest renderer when left empty.
    std::vector<engine::Ref<engine::MeshRenderer>> BaseViews;
    engine::Ref<engine::Transform> FirstPersonCameraPos;

    // --- Events ---
    engine::Action<VehicleController*, const engine::Collision&> CollisionAction;
    engine::Action<VehicleController*, const engine::Collision&> CollisionStayAction;
    engine::Action<> BeforeResetVehicleAction;
    engine::Action<> AfterResetVehicleAction;

    // --- State others set ---
    bool IsPlayerVehicle = false;  // set by the player binding
    bool IsLocalVehicle = true;    // simulated on this device
    float LastCheckVisibleTime = 0.0f;
    float lastResetTime = 0.0f;  // game time of the last accepted reset or restore

    // --- Read-only state ---
    engine::Rigidbody* RB() const { return rb_.Get(); }
    // Centre in the vehicle's local space, extents (half-size) along its axes.
    const engine::Bounds& Bounds() const { return bounds_; }
    float Size() const { return size_; }
    bool VehicleIsGrounded() const { return vehicleIsGrounded_; }
    float CurrentSpeed() const { return currentSpeed_; }  // m/s
    // Degrees from the forward axis to the horizontal velocity, positive to the right.
    float VelocityAngle() const { return velocityAngle_; }
    float PrevVelocityAngle() const { return prevVelocityAngle_; }
    // km/h or mph, per GameSettings.EnumMeasurementSystem.
    float SpeedInHour() const;
    // 0 below 1 m/s, 1 forward, -1 backward.
    int VehicleDirection() const;
    // Whether a camera sees one of BaseViews; evaluated at most every 0.5 s of game time.
    bool VehicleIsVisible();
    // The first VehicleSFX on the vehicle or its children, cached.
    Vexa::VehicleSFX* VehicleSFX();

    // --- Operations ---
    virtual void ResetVehicle();
    virtual void RestoreVehicle(bool forceRestore = false);

    // --- Engine steps ---
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override {}
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}

    // The signed angle from +Z to the flat local velocity (0 below 0.1 m/s), in (-180, 180].
    static float VelocityAngleOf(const engine::Vec3& localVelocity);

protected:
    engine::Ref<engine::Rigidbody> rb_;

private:
    void MeasureBounds();

    engine::Bounds bounds_;
    float size_ = 0.0f;
    bool visibleCache_ = false;
    bool vehicleIsGrounded_ = false;
    float currentSpeed_ = 0.0f;
    float velocityAngle_ = 0.0f;
    float prevVelocityAngle_ = 0.0f;
    engine::Ref<Vexa::VehicleSFX> vehicleSFX_;
};

}  // namespace Vexa
