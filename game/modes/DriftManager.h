#pragma once
// DriftManager: the scene's manager of the drift mode. When the player gets a car it loosens the
// car's grip for sliding; every frame it watches the angle between the car's heading and its
// velocity. While the car slides fast enough at a large enough angle a drift runs and scores;
// the drift ends a grace time after its last sliding moment, and its points are then banked,
// compared with the level's best ("DscoreHS" / "DtimeHS" + the scene's build index) and paid
// out at one currency unit per 100 points.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Rigidbody;
class Text;
class UIView;
}  // namespace engine

class CurrencySO;

class DriftManager : public engine::Behaviour {
    ENGINE_TYPE(DriftManager, engine::Behaviour)

    static inline Vexa::SceneInstance<DriftManager, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _currentDriftContainer;
    engine::Ref<engine::UIView> _HSDriftContainer;
    engine::Ref<engine::Text> _totalDriftScore;
    engine::Ref<engine::Text> _gainDriftScore;
    engine::Ref<engine::Text> _gainDriftMultiplier;
    engine::Ref<engine::Text> _HSDriftScore;
    float RequiredDriftAngle = 27.0f;     // degrees between heading and velocity, exceeded
    float RequiredDriftVeclocity = 6.0f;  // m/s, exceeded
    float RetriveDriftTime = 3.0f;        // seconds of grace after the last sliding moment
    float LevelMultiplier = 1.0f;
    engine::Ref<CurrencySO> _rewardCurrency;

    // Sets the player's car up for sliding and watches it (ends a running drift first).
    void InitializeDrift();
    // Ends the running drift: banks, records and pays it. Nothing happens when none runs.
    void StopDrift();
    // Hide the HUD (the first canvas under the manager) and bring it back as it was.
    void HideUI();
    void ShowUI();

    static int GetBestDriftScore(int trackSeed);
    static float GetBestDriftTime(int trackSeed);

    // --- Scoring rules ---
    // Whether a moment counts: 400 > speed > minSpeed and 100 > |angle| > minAngle.
    static bool IsDriftMoment(float speed, float angleDeg, float minSpeed, float minAngleDeg);
    // The drift's multiplier: 1 for a fresh drift, else score^0.57 / 50 + 1.
    static float Multiplier(float gainedScore);
    // Points of one moment (before the level multiplier).
    static float MomentPoints(float multiplier, float speed, float angleDeg, float dt);

    // One frame of scoring at game time `now` (what Update does with the player body).
    void UpdateDrift(float now, const engine::Vec3& velocity, const engine::Vec3& forward,
                     float dt);

    bool IsDrifting() const { return drifting; }
    float GainedDriftScore() const { return gainedDriftScore; }
    int TotalDriftScore() const { return totalDriftScore; }
    int DriftsBanked() const { return driftsBanked; }
    float LongestDrift() const { return longestDrift; }
    int CurrencyPaid() const { return currencyPaid; }
    // The build index of the scene the manager is in (the level number of the stored keys).
    int LevelNumber() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { Instance.Release(this); }

private:
    void StartDrift(float now);
    void StopDriftAt(float now);
    engine::Routine HideCurrentPanel();

    engine::Ref<engine::Rigidbody> playerRB;
    float driftStartTime = 0.0f;
    float lastValidDriftTime = -1000.0f;
    int totalDriftScore = 0;
    float gainedDriftScore = 0.0f;
    engine::RoutineHandle hidePanel;
    bool wasVisible = false;
    bool drifting = false;
    int driftsBanked = 0;
    float longestDrift = 0.0f;
    int currencyPaid = 0;
};
