/*
 * Keeps a component's binding to one vehicle in step with the active state of its object: binding
 * activates it, releasing deactivates it. The first frame binds to the designer's vehicle unless a
 * caller has already bound one.
 */
#include "game/vehicle/InitializePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameController.h"
#include "game/vehicle/OtherExtentions.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void InitializePlayer::Reflect(engine::TypeBuilder<InitializePlayer>& t) {
    t.Field("TargetVehicle", &InitializePlayer::TargetVehicle);
}

Vexa::GameController* InitializePlayer::GameController() {
    return Vexa::GameController::Instance.Get();
}

void InitializePlayer::Start() {
    if (IsInitialized()) return;
    if (TargetVehicle)
        Initialize(TargetVehicle.Get());
    else
        OtherExtentions::SetActive(this, false);
}

bool InitializePlayer::Initialize(VehicleController* vehicle) {
    // The call is virtual, so a derived class releases the old vehicle before the new one is
    // stored. It also deactivates the object, which is why activation follows it.
    if (IsInitialized()) Uninitialize();
    OtherExtentions::SetActive(this, true);
    vehicle_ = vehicle;
    car_ = dynamic_cast<CarController*>(vehicle);
    isInitialized_ = vehicle_ != nullptr;
    if (!isInitialized_) engine::Log::Error("Error initialize player: Car is null");
    return isInitialized_;
}

void InitializePlayer::Uninitialize() {
    vehicle_ = nullptr;
    car_ = nullptr;
    isInitialized_ = false;
    OtherExtentions::SetActive(this, false);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::InitializePlayer)
