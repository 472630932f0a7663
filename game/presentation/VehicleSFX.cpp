/*
 * Puts the audio listener on the vehicle's object, or on this component's own object when no
 * parent holds a vehicle, and takes it off again; both methods pick that target through Vehicle().
 */
#include "game/presentation/VehicleSFX.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Reflect.h"
#include "game/vehicle/VehicleController.h"

namespace Vexa {

void VehicleSFX::Reflect(engine::TypeBuilder<VehicleSFX>&) {}

VehicleController* VehicleSFX::Vehicle() {
    // Searches again on each call until a vehicle is found, then reuses it.
    if (!vehicle_) vehicle_ = GetComponentInParent<VehicleController>(true);
    return vehicle_.Get();
}

void VehicleSFX::AddStudioListiner() {
    VehicleController* vehicle = Vehicle();
    engine::GameObject* target = vehicle ? vehicle->gameObject() : gameObject();
    auto* listener = target->GetComponent<engine::AudioListener>();
    if (!listener) listener = target->AddComponent<engine::AudioListener>();
    // A listener that was already there may be disabled, so both paths enable it.
    listener->SetEnabled(true);
}

void VehicleSFX::RemoveStudioListiner() {
    VehicleController* vehicle = Vehicle();
    engine::GameObject* target = vehicle ? vehicle->gameObject() : gameObject();
    if (auto* listener = target->GetComponent<engine::AudioListener>())
        engine::Object::Destroy(listener);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::VehicleSFX)
