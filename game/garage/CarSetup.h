#pragma once
// CarSetup: copies a car's main driving figures (mass, engine torque, speed limit, boost,
// gear change times, tyre stiffness) to and from an editable preset, and can put back the
// figures the car had the first time they were read. Bound to controls; nothing in the game
// calls it on its own.
#include "engine/core/Component.h"

namespace engine {
template <class S>
class RecordBuilder;
}

struct CarSetupPreset {
    int Weight = 1500;     // kg, the body's mass
    int HorsePower = 200;  // engine MaxMotorTorque
    int MaxSpeed = 0;      // engine SpeedLimit, 0 = none
    int BoostAmount = 5;   // engine BoostAmount
    int BoostPower = 100;  // RB_Force_Boost_Mult x 100
    float BoostRegenSpeed = 0.3f;
    float GearUpTime = 0.2f;
    float GearDownTime = 0.1f;
    float WheelStiffness = 1.0f;  // forward friction stiffness of the tyres

    // Every field but Weight.
    void CopyDrivingFrom(const CarSetupPreset& other);
    static void Reflect(engine::RecordBuilder<CarSetupPreset>& r);
};

class CarSetup : public engine::Behaviour {
    ENGINE_TYPE(CarSetup, engine::Behaviour)

    CarSetupPreset Preset;
    CarSetupPreset OiginalStats;
    bool originalSet = false;

    void LoadStatsFromCarController();
    void ApplyStatsToCarController();
    // Puts the first figures read back into the preset (the car changes at the next apply).
    void RevertToOriginalStats();
};
