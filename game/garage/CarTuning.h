#pragma once
// CarTuning: a car's visual and suspension tuning: the mounted wheel set, ride height, camber
// and wheel size per axle, and the paint of each part group (the TunableObjects on the car,
// grouped by type in order of first appearance). Its whole state reads from and writes to
// the tuning string (TuningString.h), the one stored form.
//
// Loading is spread over two frames: the wheels are mounted at once, the colours land one
// frame later, on the groups collected after the new wheel models exist.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/garage/TuningCategory.h"
#include "game/garage/TuningType.h"

namespace engine {
class Routine;
}
namespace Vexa {
class CarController;
}

class WheelTuner;

class CarTuning : public engine::Behaviour {
    ENGINE_TYPE(CarTuning, engine::Behaviour)

    // --- Designer fields ---
    float CameraOffsetFactor = 1.0f;  // size class for the garage and tuning cameras
    std::vector<TuningCategory> tuningCategories;
    std::vector<engine::Ref<WheelTuner>> Wheels;
    int wheelsID = 0;
    int frontWheelH = 10;
    int rearWheelH = 10;
    float minWheelH = 0.1f;  // suspension travel at step 0, m
    float maxWheelH = 1.2f;  // at step 10
    int frontWheelSize = 5;
    int rearWheelSize = 5;
    float minWheelSize = 0.75f;
    float maxWheelSize = 1.25f;
    int frontWheelRoll = 0;
    int rearWheelRoll = 0;
    float maxWheelRoll = 45.0f;  // camber at step 10, degrees

    // --- State ---
    int startWheelsID = -1;  // -1: wheels not yet set up
    engine::Vec3 carPosWas;
    engine::Quat carRotWas = engine::Quat::Identity();
    engine::Ref<Vexa::CarController> car;
    bool inited = false;
    ::TuningType wheelsSwitchFrom = ::TuningType::WheelTyre;

    // --- The tuning string ---
    void LoadFromStr(const std::string& saveStr);
    std::string TuningToString();

    // --- Part groups ---
    void InitializeTuning();
    void ForceInitialize();
    TuningCategory& GetOrAddTuningCategoryByType(::TuningType type);
    TuningCategory* GetExistantCategoryByType(::TuningType type);
    bool HasCategoryByType(::TuningType type);
    TuningCategory* SelectNewCategory(::TuningType type) { return GetExistantCategoryByType(type); }
    void ApplyDefaultColor();

    // --- Wheels (steps as the sliders give them) ---
    void FrontWheelSetHigh(int step);
    void RearWheelSetHigh(int step);
    void FrontWheelSetRoll(int step);
    void RearWheelSetRoll(int step);
    void FrontWheelSetSize(int step);
    void RearWheelSetSize(int step);
    float GetFrontWheelH() const;
    float GetRearWheelH() const;
    float GetFrontWheelRoll() const;
    float GetRearWheelRoll() const;
    float GetFrontWheelSize() const;
    float GetRearWheelSize() const;
    // Last index of the first wheel's sets (0 without wheels or sets).
    int MaxWheelsID() const;
    void NextWheels(::TuningType from);
    void PrevWheels(::TuningType from);
    void InitialzieWheels();

    // --- Parking in front of the tuning camera ---
    void SetupForTuning(const engine::Vec3& teleportToPos);
    void ExitTuning();

    // Authoring aid: fills Wheels and each wheel's side and axle (the car faces world +Z).
    void DetectWheelsOrientation();

    void Start() override;

private:
    engine::Routine LoadRoutine(std::string saveStr);
    engine::Routine RefreshCategories();
    void StartCategoryRefresh();
    void ApplyAxleSteps(WheelTuner& wheel) const;
    void MountWheels();
    Vexa::CarController* FindCar();

    engine::RigidbodyConstraints constraintsWas_ = engine::RigidbodyConstraints::None;
    bool parked_ = false;
};
