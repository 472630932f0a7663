#pragma once
// RaceController: the race manager of a race level. The game controller calls InitializeRace
// when it sets the modes up; the pre-race screen's start button puts the field on the grid, a
// 3-2-1-GO countdown frees the cars, checkpoint reports count laps and places, and the finish
// pays the reward, keeps the best time and leads to the results screen. While one exists,
// other systems change their behaviour (no car changes, resets respawn at the last
// checkpoint, no unforced repairs). `Instance` is set at its creation step and reads null
// once it is gone.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/modes/RaceRules.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Text;
class UIView;
}  // namespace engine
namespace Vexa {
class CarController;
}
class CurrencySO;
class PlayerCarRaceSetup;
class WaypointCircuit;
class WaypointTrigger;

class RaceController : public engine::Behaviour {
    ENGINE_TYPE(RaceController, engine::Behaviour)

    static inline Vexa::SceneInstance<RaceController, Vexa::InstanceRule::KeepLast> Instance;

    // --- Designer fields ---
    engine::Ref<engine::GameObject> raceUI;  // the in-race HUD
    engine::Ref<engine::Text> countDownT, currentCheckpointT, currentLapT, currentPlaceT,
        currentTimeT;
    engine::Ref<engine::UIView> _finishRaceContainer, _finishRaceMainContainer,
        _beforeRaceContainer;
    engine::Ref<engine::Text> countDownFinishT, _bestTimeT, _finishTimeT, _finishPlaceT;
    engine::Ref<engine::GameObject> _marker;  // floats over the next checkpoint
    int lapsRace = 1;
    engine::Ref<CurrencySO> _rewardCurrency;
    int _rewardIncome = 0;
    engine::Ref<engine::Text> _rewardT;  // results screen: the reward paid, "+500"

    // --- State ---
    std::vector<engine::Ref<WaypointTrigger>> checkpoints;  // in track order
    std::vector<engine::Ref<PlayerCarRaceSetup>> racers;    // the opponents
    int lastProgress = 0;
    int lapsMade = 0;
    bool IsOnLapCheckpoint = false;
    float startRaceTime = 0.0f;
    float raceTime = 0.0f;
    bool playerFinished = false;
    int playerPlace = 1;
    bool isInRace = false;
    engine::Ref<WaypointCircuit> activeTrack;

    enum class Phase { None, Setup, Countdown, Running, Finished };
    Phase phase() const { return phase_; }
    static const char* PhaseName(Phase p);
    // The reward paid at the finish (0 before, or when there is none to pay).
    int rewardPaid() const { return rewardPaid_; }
    float bestTime() const { return bestTime_; }

    bool IsInRace() const { return isInRace; }
    bool HasRaceEnded() const { return !isInRace && playerFinished; }

    // Sets the race up on the first call; afterwards (a car re-bound during the race) it only
    // puts the player's race component on the player's car.
    void InitializeRace();
    void OnClick_StartRace();
    void StartRace();
    void SetNewPlayerProgress(WaypointTrigger* newWayPoint);
    void SetNewPlayerProgress(WaypointTrigger* newWayPoint, PlayerCarRaceSetup* carSetup);
    void ClearRacers();
    // The car that races for the player where no game controller names one (tools, tests).
    void UsePlayerCar(Vexa::CarController* car);
    void RefreshTexts();

    // While another screen covers the level: hide the race HUD (the first canvas under the
    // race manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    static std::string TimeToString(float time, bool fullValue) {
        return RaceRules::TimeToString(time, fullValue);
    }
    // The stored best time of a level for a lap count, or 0.
    static float GetTrackTime(int trackSeed, int lapsRace);

    void Awake() override;
    void OnDestroy() override;

private:
    Vexa::CarController* PlayerCar() const;
    PlayerCarRaceSetup* BindPlayer();
    void StartRaceFinal();
    void FinishRace();
    void StopPlayerAfterFinish();
    void PruneRacers();
    void PlaceMarker();
    void ReleaseFinishMute();
    engine::Routine StartCountDown();
    engine::Routine PlaceRefresher();
    engine::Routine FinishCountDown();

    Phase phase_ = Phase::None;
    engine::RoutineHandle startRaceCountDown_;
    engine::RoutineHandle placeRefresher_;
    engine::RoutineHandle finishCountDown_;
    engine::Ref<Vexa::CarController> playerCar_;
    int rewardPaid_ = 0;
    float bestTime_ = 0.0f;
    bool finishMuted_ = false;
    bool wasVisible = false;
};
