/*
 * Moves driving figures between a CarController and the editable Preset. Loading reads the car
 * into the preset, and the first load also keeps a copy in OiginalStats. Reverting changes only
 * the preset, so the car follows when the figures are applied. Whole-number fields go through a
 * small upward nudge when read, so repeated loading and applying does not wear them down.
 */
#include "game/garage/CarSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

void CarSetupPreset::Reflect(engine::RecordBuilder<CarSetupPreset>& r) {
    r.Field("Weight", &CarSetupPreset::Weight)
        .Field("HorsePower", &CarSetupPreset::HorsePower)
        .Field("MaxSpeed", &CarSetupPreset::MaxSpeed)
        .Field("BoostAmount", &CarSetupPreset::BoostAmount)
        .Field("BoostPower", &CarSetupPreset::BoostPower)
        .Field("BoostRegenSpeed", &CarSetupPreset::BoostRegenSpeed)
        .Field("GearUpTime", &CarSetupPreset::GearUpTime)
        .Field("GearDownTime", &CarSetupPreset::GearDownTime)
        .Field("WheelStiffness", &CarSetupPreset::WheelStiffness);
}

// Weight is set aside around the whole-record copy, so a field added to the preset later is copied
// without a change here.
void CarSetupPreset::CopyDrivingFrom(const CarSetupPreset& other) {
    const int weight = Weight;
    *this = other;
    Weight = weight;
}

void CarSetup::Reflect(engine::TypeBuilder<CarSetup>& t) {
    t.Field("Preset", &CarSetup::Preset)
        .Method("LoadStatsFromCarController", &CarSetup::LoadStatsFromCarController)
        .Method("ApplyStatsToCarController", &CarSetup::ApplyStatsToCarController)
        .Method("RevertToOriginalStats", &CarSetup::RevertToOriginalStats);
}

namespace {

// Cuts off the fraction after adding a thousandth, so a float just under a whole number does not
// lose one: 199.9995 gives 200, while 199.6 still gives 199.
int WholePart(float v) {
    return static_cast<int>(v + 0.001f);
}

// The first wheel with a collider stands for the whole car when stiffness is read. Null when no
// wheel has one.
engine::WheelCollider* FirstCollider(const Vexa::CarController& car) {
    for (const auto& w : car.Wheels)
        if (w && w->WheelCollider()) return w->WheelCollider();
    return nullptr;
}

}  // namespace

// Figures whose source is absent, the mass without a rigid body or the stiffness without a
// collider, keep their value in the preset.
void CarSetup::LoadStatsFromCarController() {
    auto* car = GetComponent<Vexa::CarController>();
    if (!car) {
        engine::Log::Warning("CarSetup on '{}': no CarController", gameObject()->name);
        return;
    }
    Preset.HorsePower = WholePart(car->Engine.MaxMotorTorque);
    Preset.MaxSpeed = WholePart(car->Engine.SpeedLimit);
    Preset.BoostAmount = WholePart(car->Engine.BoostAmount);
    // Stored as a percentage: a multiplier of 1.2 becomes 1.201, then 120.1, then 120.
    Preset.BoostPower = static_cast<int>((car->RB_Force_Boost_Mult + 0.001f) * 100.0f);
    Preset.BoostRegenSpeed = car->BoostRegenSpeed;
    Preset.GearUpTime = car->Gearbox.ChangeUpGearTime;
    Preset.GearDownTime = car->Gearbox.ChangeDownGearTime;
    if (engine::Rigidbody* rb = car->RB()) Preset.Weight = WholePart(rb->mass());
    if (engine::WheelCollider* wc = FirstCollider(*car))
        Preset.WheelStiffness = wc->forwardFriction.stiffness;
    // Only the first load fills the originals, so loading again after an edit does not replace
    // them. Their Weight stays at the preset's default, since CopyDrivingFrom skips it.
    if (!originalSet) {
        OiginalStats = CarSetupPreset{};
        OiginalStats.CopyDrivingFrom(Preset);
        originalSet = true;
    }
}

// Writes the whole preset to the car, so load first unless the preset's own values are wanted.
void CarSetup::ApplyStatsToCarController() {
    auto* car = GetComponent<Vexa::CarController>();
    if (!car) {
        engine::Log::Warning("CarSetup on '{}': no CarController", gameObject()->name);
        return;
    }
    if (engine::Rigidbody* rb = car->RB()) rb->SetMass(static_cast<float>(Preset.Weight));
    car->Engine.MaxMotorTorque = static_cast<float>(Preset.HorsePower);
    // Boost is enabled on every apply, whatever BoostAmount is.
    car->Engine.EnableBoost = true;
    car->Engine.SpeedLimit = static_cast<float>(Preset.MaxSpeed);
    car->Engine.BoostAmount = static_cast<float>(Preset.BoostAmount);
    // The reverse of the percentage made on loading: 120 gives 1.2.
    car->RB_Force_Boost_Mult = static_cast<float>(Preset.BoostPower) / 100.0f;
    car->BoostRegenSpeed = Preset.BoostRegenSpeed;
    car->Gearbox.ChangeUpGearTime = Preset.GearUpTime;
    car->Gearbox.ChangeDownGearTime = Preset.GearDownTime;
    // Has to follow the MaxMotorTorque change above; the multiplier itself stays the same.
    car->SetTorqueMult(car->TorqueMult());  // the drive wheels take the new torque
    for (const auto& w : car->Wheels)
        if (w && w->WheelCollider())
            w->WheelCollider()->forwardFriction.stiffness = Preset.WheelStiffness;
}

// Does nothing until a first load has stored the originals. The preset's Weight survives the
// revert.
void CarSetup::RevertToOriginalStats() {
    if (!originalSet) return;
    Preset.CopyDrivingFrom(OiginalStats);
}

ENGINE_REGISTER(CarSetup)
