/*
 * Sets a car up from its designer data and carries out the operations that callers request: gear
 * changes, starting and stopping the engine, hitching, entering and resetting. Creation builds the
 * gear table and wheel lists first, because the shift limits and the torque per wheel are derived
 * from them. Each physics step runs the base vehicle's step and then the car's own pieces in a
 * fixed order. Gear changes and hitching are announced after the state has changed, while an
 * engine start is announced before the RPM begins to climb.
 */
#include "game/vehicle/CarController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/damage/DamageableObject.h"
#include "game/vehicle/CarSettingsCheck.h"
#include "game/vehicle/PlayerController.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa {

void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
    // The strings are the names by which members are found, so odd spellings such as
    // StartEngineDellay must stay the same wherever a member is referred to by name.
    t.Field("TrailerConnectorMask", &CarController::TrailerConnectorMask)
        .Field("TrailerConnectorPosition", &CarController::TrailerConnectorPosition)
        .Field("SteerWheelMaxAngle", &CarController::SteerWheelMaxAngle)
        .Field("SteerWheel", &CarController::SteerWheel)
        .Field("BlockControl", &CarController::BlockControl)
        .Field("StartEngineInAwake", &CarController::StartEngineInAwake)
        .Field("StartEngineDellay", &CarController::StartEngineDellay)
        .Field("RB_Force_Boost_Mult", &CarController::RB_Force_Boost_Mult)
        .Field("BoostRegenSpeed", &CarController::BoostRegenSpeed)
        .Field("Engine", &CarController::Engine)
        .Field("EngineDamageableObject", &CarController::EngineDamageableObject)
        .Field("Steer", &CarController::Steer)
        .Field("Gearbox", &CarController::Gearbox)
        .Method("NextGear", &CarController::NextGear)
        .Method("PrevGear", &CarController::PrevGear)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("StopEngine", &CarController::StopEngine)
        .Method("EnterInCar", &CarController::EnterInCar)
        .Method("ExitFromCar", &CarController::ExitFromCar)
        .Method("TryConnectDisconnectTrailer", &CarController::TryConnectDisconnectTrailer);
}

void CarController::BuildGears() {
    // Index is gear + 1, so reverse comes first and neutral second. With ReversGearRatio 3,
    // MainRatio 4 and GearsRatio {3, 2} the table becomes {-12, 0, 12, 8}; the minus sign makes
    // reverse turn the wheels backwards.
    AllGearsRatio.clear();
    AllGearsRatio.push_back(-Gearbox.ReversGearRatio * Gearbox.MainRatio);
    AllGearsRatio.push_back(0.0f);
    for (float ratio : Gearbox.GearsRatio) AllGearsRatio.push_back(ratio * Gearbox.MainRatio);
    DriveWheels.clear();
    for (const auto& wheel : Wheels)
        if (wheel && wheel->DriveWheel) DriveWheels.push_back(wheel);
}

void CarController::Awake() {
    VehicleController::Awake();
    // A control assigned before creation is kept; otherwise one is looked up among the car's own
    // components.
    if (!carControl_) carControl_ = GetComponent<ICarControl>();

    CheckCarSettings(Engine, Gearbox, gameObject()->name);
    BuildGears();
    if (DriveWheels.empty())
        engine::Log::Error("[CarController] '{}' has no drive wheel; it cannot drive",
                           gameObject()->name);
    // Needs the DriveWheels list that BuildGears has just filled, since the torque is shared out
    // over its size.
    UpdateMaxMotorTorque();
    boostAmount_ = startBoostAmount_ = Engine.BoostAmount;
    if (StartEngineInAwake) {
        engineIsOn_ = true;
        engineRPM_ = Engine.MinRPM;
    }

    SteeringWheels.clear();
    WheelMaxSteerAngle = 0.0f;
    for (const auto& wheel : Wheels) {
        if (!wheel || !wheel->IsSteeringWheel()) continue;
        // Despite its name, WheelMaxSteerAngle receives the largest SteerPercent magnitude. The
        // absolute value lets counter-steering wheels count too: 1 and -0.3 give 1.
        SteeringWheels.push_back(wheel);
        WheelMaxSteerAngle = engine::Mathf::Max(WheelMaxSteerAngle, std::fabs(wheel->SteerPercent));
    }
    // Wrapped into 0..360, so a local angle of -10 is stored as 350.
    if (SteerWheel)
        SteerWheelStartXAngle = engine::Mathf::Repeat(SteerWheel->localEulerAngles().x, 360.0f);
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    // Without a rigidbody the car's own pieces are skipped, though the base step has already run.
    if (!RB()) return;
    const float dt = engine::Time::fixedDeltaTime();
    UpdateEngine(dt);
    UpdateTransmission(dt);
    UpdateBrakes();
    UpdateSteer(dt);
    UpdateSteerWheel();
}

// --- Read-only state ---

float CarController::HorizontalControl() const {
    ICarControl* control = carControl_.Get();
    return control && !BlockControl ? control->Horizontal() : 0.0f;
}

// BlockControl hides the driver here as it does for steering: a held hand brake then reads as
// released.
bool CarController::InHandBrake() const {
    ICarControl* control = carControl_.Get();
    return control && control->HandBrake() && !BlockControl;
}

float CarController::EngineHealth() const {
    return EngineDamageableObject ? EngineDamageableObject->HealthPercent() : 1.0f;
}

// --- Gears ---

void CarController::SetCurrentGear(int gear) {
    // Listeners hear only real changes. The gear is not range-checked here; NextGear and PrevGear
    // keep it inside the table.
    if (gear == currentGear_) return;
    currentGear_ = gear;
    OnChangeGearAction.SafeInvoke(gear);
}

void CarController::NextGear() {
    if (changeGearTimer_ > 0.0f) return;
    // The table also holds reverse and neutral, so size - 2 is the top forward gear. With five
    // forward gears the size is 7 and the last upshift allowed is from 4 to 5.
    if (currentGear_ < static_cast<int>(AllGearsRatio.size()) - 2) {
        SetCurrentGear(currentGear_ + 1);
        changeGearTimer_ = Gearbox.ChangeUpGearTime;
        PlayBackfireWithProbability();
    }
}

void CarController::PrevGear() {
    if (changeGearTimer_ > 0.0f) return;
    // Neutral may still shift down, into reverse (-1), which is the lowest gear.
    if (currentGear_ >= 0) {
        SetCurrentGear(currentGear_ - 1);
        changeGearTimer_ = Gearbox.ChangeDownGearTime;
    }
}

// --- Engine switch ---

void CarController::StartEngine() {
    // A second request during the start sequence is ignored, so two routines never write the RPM
    // at once.
    if (startRoutine_.IsRunning()) return;
    startRoutine_ = StartCoroutine(DoStartEngine());
}

void CarController::StopEngine() {
    engineIsOn_ = false;
    engineRPM_ = 0.0f;
    OnStopEngineAction.SafeInvoke();
}

engine::Routine CarController::DoStartEngine() {
    // Listeners get the length of the sequence up front. A delay of zero or less skips the loop
    // and goes straight to MinRPM.
    OnStartEngineAction.SafeInvoke(StartEngineDellay);
    float t = 0.0f;
    engineRPM_ = 0.0f;
    // Timed in physics steps: the start ends on the same step at every frame rate, and whether
    // it catches is drawn inside that step.
    while (t < StartEngineDellay) {
        co_await engine::WaitForFixedUpdate{};
        t += engine::Time::fixedDeltaTime();
        // The delay is read afresh after each wait and may have changed meanwhile, hence the check
        // before dividing.
        const float k =
            StartEngineDellay > 0.0f ? engine::Mathf::Clamp01(t / StartEngineDellay) : 0.0f;
        // Squaring makes the RPM rise slowly at first: halfway through the delay it is a quarter
        // of MinRPM.
        engineRPM_ = Engine.MinRPM * engine::Mathf::Min(k * k, 1.0f);
    }
    engineRPM_ = Engine.MinRPM;
    if (EngineDamageableObject)
        engineIsOn_ = EngineDamageableObject->HealthPercent() >= engine::Random::Value();
    else
        engineIsOn_ = true;
    // An empty handle counts as not running, which lets StartEngine be called again.
    startRoutine_ = engine::RoutineHandle();
}

void CarController::SetTorqueMult(float tm) {
    // NaN, infinite and negative factors leave the previous one in force; zero is accepted and
    // removes the drive torque.
    if (!std::isfinite(tm) || tm < 0.0f) {
        engine::Log::Error("[CarController] '{}': torque multiplier {} ignored", gameObject()->name,
                           tm);
        return;
    }
    torqueMult_ = tm;
    UpdateMaxMotorTorque();
}

void CarController::UpdateMaxMotorTorque() {
    // Torque 400 with a factor of 1.5 on two drive wheels gives 300 each. The empty case avoids
    // dividing by zero.
    MaxMotorTorque = DriveWheels.empty() ? 0.0f
                                         : Engine.MaxMotorTorque * torqueMult_ /
                                               static_cast<float>(DriveWheels.size());
}

void CarController::PlayBackfireWithProbability() {
    PlayBackfireWithProbability(Engine.ProbabilityBackfire);
}

void CarController::PlayBackfireWithProbability(float probability) {
    if (engine::Random::Value() <= probability) BackFireAction.SafeInvoke();
}

// --- Trailer ---

void CarController::TryConnectDisconnectTrailer() {
    if (connectedTrailer_) {
        TrailerController* trailer = connectedTrailer_.Get();
        // Cleared before the trailer is told, so code run by ConnectVehicle already sees the car
        // as unhitched; the local pointer still reaches the trailer.
        connectedTrailer_ = nullptr;
        trailer->ConnectVehicle(nullptr);
    } else if (nearestTrailer_) {
        connectedTrailer_ = nearestTrailer_;
        connectedTrailer_->ConnectVehicle(this);
    } else {
        // Nothing hitched and nothing in reach: leave without raising the event.
        return;
    }
    OnConnectTrailer.SafeInvoke();
}

void CarController::OnTriggerEnter(engine::Collider& other) {
    if (!TrailerConnectorMask.Contains(other.gameObject()->layer())) return;
    // The trigger may be a child collider, so the trailer is looked up on the rigidbody it belongs
    // to.
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    canConnectTrailer_ = true;
    nearestTrailer_ = body->GetComponent<TrailerController>();
}

void CarController::OnTriggerExit(engine::Collider& other) {
    // While hitched, leaving the trigger does not forget the nearest trailer.
    if (connectedTrailer_) return;
    if (!TrailerConnectorMask.Contains(other.gameObject()->layer())) return;
    nearestTrailer_ = nullptr;
    canConnectTrailer_ = false;
}

// --- Player ---

void CarController::EnterInCar() {
    PlayerController* player = PlayerController::GetOrCreatePlayerController();
    if (!player) return;
    // A failed binding removes the player object; it must not be told it may leave.
    if (player->Initialize(this)) player->SetCanExitFromCar(true);
}

void CarController::ExitFromCar() {
    // Looks up the existing player only; unlike entering, leaving never creates one.
    if (PlayerController* player = PlayerController::Instance.Get()) player->ExitFromCar();
}

// --- Reset ---

void CarController::ResetVehicle() {
    const float now = engine::Time::time();
    // Calls within a second of the last accepted reset do nothing at all, so a repeated press
    // cannot restart the reset.
    if (now - lastResetTime < 1.0f) return;
    lastResetTime = now;
    VehicleController::ResetVehicle();
    engineRPM_ = Engine.MinRPM;
    // Goes through the setter so that listeners learn of the return to neutral.
    SetCurrentGear(0);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::CarController)
