#pragma once
// InitializePlayer: base of every per-player component that follows one vehicle (the input,
// the camera, the HUD and the PlayerController that groups them). Bound with Initialize,
// released with Uninitialize; an unbound component keeps its object inactive.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Vexa {

class VehicleController;
class CarController;
class GameController;

class InitializePlayer : public engine::Behaviour {
    ENGINE_TYPE(InitializePlayer, engine::Behaviour)

    // Vehicle to bind to on the first frame, if set.
    engine::Ref<VehicleController> TargetVehicle;

    VehicleController* Vehicle() const { return vehicle_.Get(); }
    // The bound vehicle when it is a car, else null.
    CarController* Car() const { return car_.Get(); }
    bool IsInitialized() const { return isInitialized_; }

    // The scene's GameController, or null.
    static Vexa::GameController* GameController();

    // First frame: bind to TargetVehicle, or stay inactive until bound.
    void Start() override;
    // Unbinds first when bound; false (logged) for a null vehicle.
    virtual bool Initialize(VehicleController* vehicle);
    virtual void Uninitialize();

private:
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<CarController> car_;
    bool isInitialized_ = false;
};

}  // namespace Vexa
