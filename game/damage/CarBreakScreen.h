#pragma once
// CarBreakScreen: the broken-car screen of a level. When a wheel or the engine of the player's
// car dies the screen counts down 3, 2, 1 in real time while the game runs on, then pauses the
// game behind its buttons: repair (optionally for a rewarded ad), another car (or, racing, a
// restart) and the main menu. While it covers the game the listener plays at a third of its
// volume; whatever leaves the screen (a repair, a car change, a restart, the menu) puts the
// sound back, and an ad that closes over the screen does not undo the screen's pause.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Text;
class UIView;
}  // namespace engine

class CarBreakScreen : public engine::Behaviour {
    ENGINE_TYPE(CarBreakScreen, engine::Behaviour)

    static inline Vexa::SceneInstance<CarBreakScreen, Vexa::InstanceRule::KeepLast> Instance;

    // --- Designer fields ---
    bool _enableFullBreakScreen = true;
    bool RepairForAd = false;
    engine::Ref<engine::GameObject> _changeCarBtn, _repairCarBtn, _restartLevelBtn;
    engine::Ref<engine::GameObject> _adLabel;
    engine::Ref<engine::UIView> _carBreakContainer;
    engine::Ref<engine::UIView> _buttonsContainer;
    engine::Ref<engine::Text> _countDownT;

    enum class State { Idle, Countdown, Waiting };

    bool IsCarBroken() const { return isBroken; }
    State CurrentState() const { return state_; }
    // Recomputes the broken state from the player's car (the GameController's car 1).
    void RecheckCarBreakState();
    // A wheel or the engine of the player's car died (from the car HUD).
    void CarBrokeDown();
    // Repairs the car and resumes play. Called while an ad still covers the game, it waits for
    // the ad to close first (the car cannot be restored under an ad).
    void VerifyRepair();

    void OnClick_RepairCar();
    void OnClick_NextCar();
    void OnClick_RestartLevel();
    void OnClick_MainMenu();

    // The time scale and listener volume the screen wants while it covers the game.
    static constexpr float kVolumeDivider = 3.0f;
    // The listener volume after a repair or car change, when "EnableSounds" is set.
    static constexpr float kSoundOnVolume = 0.4f;

    struct Change {
        float t;  // real seconds since the screen was created
        State state;
    };
    const std::vector<Change>& Changes() const { return changes_; }
    static const char* StateName(State s);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine BreakdownSequence();
    engine::Routine RepairAfterAd();
    engine::Routine RebindAfterRestore();
    // Reapplies the screen's pause and volume once an ad that covers the screen has closed
    // (the ad puts back the scale and volume it found when it opened).
    engine::Routine HoldAfterAd();
    void Repair();
    void SetState(State s);
    void ForceTimeScale(float scale);
    // Leaves the screen: the listener back to its level after a repair or car change.
    void ResumeSound();
    // Before a scene load: the listener back to the volume it had before the breakdown.
    void RestoreSoundBeforeBreakdown();
    void PingAd();

    bool isBroken = false;
    State state_ = State::Idle;
    engine::RoutineHandle sequence_, repairAfterAd_, rebind_, holdAfterAd_;
    // The listener volume the breakdown divided, while it is divided.
    bool volumeDivided_ = false;
    float volumeBeforeBreakdown_ = 1.0f;
    float createdAt_ = 0.0f;
    std::vector<Change> changes_;
};
