#pragma once
// PlayerController: the player object. Spawned once per scene from the player template and
// re-bound whenever the player takes another car; binds and unbinds its per-player components
// (input, camera, HUD) together with itself.
#include <vector>

#include "engine/core/Event.h"
#include "game/vehicle/InitializePlayer.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Transform;
}

namespace Vexa {

class PlayerController : public InitializePlayer {
    ENGINE_TYPE(PlayerController, Vexa::InitializePlayer)

    // The per-player components, bound and unbound with the player, in this order.
    std::vector<engine::Ref<InitializePlayer>> InitializeObjects;
    // Move the game's listening position onto the bound car.
    bool NeedAddAudiolistinerToCar = true;

    // The current player object.
    static inline Vexa::SceneInstance<PlayerController, Vexa::InstanceRule::KeepLast> Instance;

    bool CanExitFromCar() const { return canExitFromCar_; }
    void SetCanExitFromCar(bool value) { canExitFromCar_ = value; }
    // Raised after the player left a car, with that car.
    engine::Action<CarController*> OnExitAction;

    // The player object, spawned from the platform's player template when there is none.
    // Null (logged) when the template is missing or holds no PlayerController.
    static PlayerController* GetOrCreatePlayerController();

    void Awake() override;
    void OnDestroy() override;

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;

    void EnterInCar(CarController* car);
    void ExitFromCar();
    // Takes the position and rotation of `targetPoint`.
    void SetWorldPos(engine::Transform* targetPoint);

private:
    bool canExitFromCar_ = false;
};

}  // namespace Vexa
