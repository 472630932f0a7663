#pragma once
// TrailerController: a vehicle without an engine that a car can hitch. Hitching makes a
// six-axis joint between the two connectors whose free distance starts at the current gap
// and shrinks to zero, so the trailer is pulled onto the hitch. The support leg moves between
// its parked and towing positions; the wheels are braked while parked and follow the car's
// brake while towed. A joint that breaks unhitches the trailer.
#include "engine/math/Vec3.h"
#include "game/vehicle/TrailerJointConfig.h"
#include "game/vehicle/VehicleController.h"

namespace engine {
class ConfigurableJoint;
}

namespace Vexa {

class CarController;
class CarLighting;

class TrailerController : public VehicleController {
    ENGINE_TYPE(TrailerController, Vexa::VehicleController)

    engine::Ref<engine::Transform> TrailerConnectorPosition;
    engine::Ref<engine::GameObject> TrailerSupportObject;
    engine::Vec3 ConnectedSupportPosition;
    engine::Vec3 DisconnectedSupportPosition;
    float ConnectSpeed = 2.0f;
    TrailerJointConfig JointConfig;
    // The trailer's lights; its own component when not set. The towing car's light commands
    // repeat on them while hitched.
    engine::Ref<Vexa::CarLighting> CarLighting;
    engine::Vec3 SupportTargetPos;
    bool AfterJointCreate = false;

    CarController* ConnectedToCar() const { return connectedToCar_.Get(); }
    // The hitch joint; null once unhitched or broken.
    engine::ConfigurableJoint* Joint() const { return HasJoint() ? joint_.Get() : nullptr; }

    // Hitch to `car`, or unhitch with null. Called by the car's TryConnectDisconnectTrailer.
    void ConnectVehicle(CarController* car);

    void Awake() override;
    void FixedUpdate() override;

private:
    void CreateJoint();
    void DestroyJoint();
    bool HasJoint() const;

    engine::Ref<CarController> connectedToCar_;
    engine::Ref<engine::ConfigurableJoint> joint_;
};

}  // namespace Vexa
