#pragma once
// ChaosManager: the scene's manager of the chaos mode. Destruction earns chaos points (damage the
// player's car takes, props it smashes, breakables near it), multiplied by a factor that grows
// with the car's speed. A running chaos ends after a grace time without new points, when the
// player gets a car, or when the settings menu leaves the level; its points are then banked,
// compared with the level's best ("ChaosScoreHS" + the scene's build index) and paid out at one
// currency unit per 100 points.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Canvas;
class Rigidbody;
class Text;
class UIView;
}  // namespace engine

class CurrencySO;

class ChaosManager : public engine::Behaviour {
    ENGINE_TYPE(ChaosManager, engine::Behaviour)

    static inline Vexa::SceneInstance<ChaosManager, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _currentContainer;
    engine::Ref<engine::UIView> _HSContainer;
    engine::Ref<engine::Text> _totalScore;
    engine::Ref<engine::Text> _gainScore;
    engine::Ref<engine::Text> _gainMultiplier;
    engine::Ref<engine::Text> _HSScore;
    float RetriveTime = 999.0f;  // seconds without new points that end a running chaos
    // Whether set-up gives the player's car the chaos mode's drift help, ABS and TCS. A level
    // that only keeps score beside its own modes (the city) leaves the car as it drives there.
    bool SetCarAssists = true;
    engine::Ref<CurrencySO> _rewardCurrency;

    // Watches the player's car (ends a running chaos first) and scores the damage it takes.
    void InitializeChaos();
    // Ends the running chaos: banks, records and pays it. Nothing happens when none runs.
    void StopMechanic();
    void IncreaseChaos(int scoreReward);
    // Adds the points only when `objPos` is less than 5 m from the player's body.
    void IncreaseScoreIfNear(int rewardScore, const engine::Vec3& objPos);
    void HideUI();
    void ShowUI();

    static int GetBestChaosScore(int trackSeed);
    static void SetBestChaosScore(int trackSeed, int gainedChaosScore);

    // --- Scoring rules ---
    // 1 up to 8 m/s, else (speed - 8)^0.7 / 3 + 1.
    static float SpeedMultiplier(float speed);
    // Points of a damage report on the player's car: |force|^0.66 * 0.35, truncated.
    static int DamagePoints(float forceMagnitude);

    // One frame at game time `now` with the player body's speed (what Update does).
    void UpdateChaos(float now, float speed);

    bool IsRunning() const { return running; }
    float GainedScore() const { return gainedScore; }
    int TotalScore() const { return totalScore; }
    float RewardMultiplier() const { return rewardMultiplier; }
    int Destroyed() const { return destroyed; }
    int CurrencyPaid() const { return currencyPaid; }
    // Props and wrecks destroyed while this manager ran (for the run report).
    void CountDestroyed() { ++destroyed; }
    int LevelNumber() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { Instance.Release(this); }

private:
    void StartMechanic(float now);
    engine::Routine HideCurrentPanel();

    engine::Ref<engine::Rigidbody> playerRB;
    float startTime = 0.0f;
    float lastValidTime = 0.0f;
    int totalScore = 0;
    float gainedScore = 0.0f;
    float rewardMultiplier = 1.0f;
    engine::RoutineHandle hidePanel;
    engine::Ref<engine::Canvas> disabledCanvas;
    bool wasVisible = false;
    bool running = false;
    int destroyed = 0;
    int currencyPaid = 0;
};
