/*
 * Spawns the player object and ties it to the vehicle being driven. Initialize binds the base
 * first, then the listed per-player components, then marks the vehicle and moves the listener;
 * Uninitialize takes these back. EnterInCar and ExitFromCar wrap the two, and leaving also raises
 * OnExitAction.
 */
#include "game/vehicle/PlayerController.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Spawn.h"
#include "game/presentation/VehicleSFX.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/GameSettings.h"
#include "game/vehicle/Settings.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
    t.Field("InitializeObjects", &PlayerController::InitializeObjects)
        .Field("NeedAddAudiolistinerToCar", &PlayerController::NeedAddAudiolistinerToCar)
        .Method("ExitFromCar", &PlayerController::ExitFromCar);
}

PlayerController* PlayerController::GetOrCreatePlayerController() {
    if (Instance) return Instance.Get();
    ResourcesSettings* resources = B::ResourcesSettings();
    const bool mobile = GameSettings::IsMobilePlatform();
    engine::Template* tpl = mobile ? resources->PlayerControllerTemplate_ForMobile.Get()
                                   : resources->PlayerControllerTemplate.Get();
    if (!tpl) {
        engine::Log::Error(
            "No player template ({}) in the resource settings",
            mobile ? "PlayerControllerTemplate_ForMobile" : "PlayerControllerTemplate");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tpl);
    PlayerController* player = go ? go->GetComponent<PlayerController>() : nullptr;
    if (!player) {
        engine::Log::Error("Player template '{}' has no PlayerController on its root", tpl->name);
        // The object was already spawned, so it is destroyed here rather than left behind without
        // a controller.
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    // Awake makes the same claim. Under KeepLast, repeating it only stores the same pointer again.
    Instance.Claim(player);
    return player;
}

void PlayerController::Awake() {
    Instance.Claim(this);
}

void PlayerController::OnDestroy() {
    if (VehicleController* vehicle = Vehicle()) vehicle->IsPlayerVehicle = false;
}

bool PlayerController::Initialize(VehicleController* vehicle) {
    if (!InitializePlayer::Initialize(vehicle)) {
        // Nothing to bind the per-player components to: the object goes, and they with it.
        engine::Object::Destroy(gameObject());
        return false;
    }
    // Runs only after the base has accepted the vehicle; empty slots in the list are skipped.
    for (auto& entry : InitializeObjects)
        if (entry) entry->Initialize(vehicle);
    vehicle->IsPlayerVehicle = true;
    // A vehicle for which Car() gives null is still bound, just without the listener.
    if (CarController* car = Car(); car && NeedAddAudiolistinerToCar) {
        if (VehicleSFX* sfx = car->VehicleSFX()) sfx->AddStudioListiner();
    }
    return true;
}

void PlayerController::Uninitialize() {
    // The car's listener, engine and flag are dealt with before the base unbinds, while Car() and
    // Vehicle() can still name it.
    if (CarController* car = Car()) {
        if (NeedAddAudiolistinerToCar) {
            if (VehicleSFX* sfx = car->VehicleSFX()) sfx->RemoveStudioListiner();
        }
        car->StopEngine();
    }
    if (VehicleController* vehicle = Vehicle()) vehicle->IsPlayerVehicle = false;
    InitializePlayer::Uninitialize();
    for (auto& entry : InitializeObjects)
        if (entry) entry->Uninitialize();
}

void PlayerController::EnterInCar(CarController* car) {
    Initialize(car);
    canExitFromCar_ = true;
}

void PlayerController::ExitFromCar() {
    // Does nothing while leaving is barred, so the car stays bound and no event is raised.
    if (!canExitFromCar_) return;
    // Taken before Uninitialize so that the listeners of OnExitAction still receive the car that
    // was left.
    CarController* car = Car();
    Uninitialize();
    OnExitAction.SafeInvoke(car);
}

void PlayerController::SetWorldPos(engine::Transform* targetPoint) {
    if (!targetPoint) return;
    transform()->SetPositionAndRotation(targetPoint->position(), targetPoint->rotation());
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PlayerController)
