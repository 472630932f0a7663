#pragma once
// PoliceCarLogic: a police car waits until another car runs into it, then chases that car
// with its pursuit driver, lights and siren on, and gives up once the target stays out of
// range. The scene game controller counts police cars among the bot cars.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}
namespace Vexa {
class BaseAIConfigAsset;
class CarController;
class PursuitAIControl;
}  // namespace Vexa
class PoliceSignals;

class PoliceCarLogic : public engine::Behaviour {
    ENGINE_TYPE(PoliceCarLogic, engine::Behaviour)

    bool DisableLogic = false;
    bool _fireAlarmAtStart = false;
    bool onlyChasePlayer = false;
    engine::Ref<Vexa::BaseAIConfigAsset> aiConfig;
    engine::Ref<Vexa::PursuitAIControl> pursuitAIControl;
    engine::Ref<PoliceSignals> policeSignals;
    bool IsInChase = false;
    int MaxSearchDepth = 1;
    float StopChaseDistance = 200.0f;
    float TimeToRetriveTarget = 5.0f;

    // Every police car of the loaded scenes (for the run report).
    static std::vector<engine::Ref<PoliceCarLogic>>& All();

    void StartChasing(Vexa::CarController* target);
    void StopChasing();
    // The chased car's body, or null.
    engine::Rigidbody* Target() const;
    // Metres to the target (0 without one) and whether the pursuer has seen it.
    float TargetDistance() const;
    bool SeesTarget() const;
    int ChasesStarted() const { return chasesStarted_; }

    // Where the car was during its chases, once a second: game time, position on the ground
    // and metres to the target. Kept for the run report; the oldest points go past a limit.
    struct TrackPoint {
        float time, x, z, distance;
    };
    const std::vector<TrackPoint>& ChaseTrack() const { return track_; }
    // Game time the latest chase began and ended (-1 while none has).
    float ChaseStartTime() const { return chaseStart_; }
    float ChaseEndTime() const { return chaseEnd_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ChaseWatch();
    engine::Routine RecordTrack();
    void EndChase();
    engine::RoutineHandle chaseWatch_;
    engine::RoutineHandle trackRecorder_;
    int chasesStarted_ = 0;
    std::vector<TrackPoint> track_;
    float chaseStart_ = -1.0f;
    float chaseEnd_ = -1.0f;
};
