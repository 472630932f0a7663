#pragma once
// StuntManager: the scene's manager of the stunt mode. Each physics step it scores three kinds
// of stunt at once: drifting (sliding with a wheel on the ground), speeding (faster than a
// threshold) and jumping (no wheel on the ground for more than half a second since the last
// ground contact or hit). Each category keeps its own running score; all points also flow into
// the run total, whose size raises a shared multiplier. Stunt targets add a fixed bonus. A run
// lasts until the player gets a car or falls out; its total is then recorded ("SscoreHS" +
// the scene's build index) and paid at one currency unit per 100 points.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/vehicle/SceneInstance.h"

namespace engine {
class Rigidbody;
class Text;
class Transform;
class UIView;
}  // namespace engine
namespace Vexa {
class Wheel;
}

class CurrencySO;

class StuntManager : public engine::Behaviour {
    ENGINE_TYPE(StuntManager, engine::Behaviour)

    static inline Vexa::SceneInstance<StuntManager, Vexa::InstanceRule::KeepLast> Instance;

    engine::Ref<engine::UIView> _mainContainer;
    engine::Ref<engine::Text> _gainScore;
    engine::Ref<engine::Text> _gainMultiplier;
    float LevelMultiplier = 1.0f;
    engine::Ref<engine::Text> _extraRewardT;
    engine::Ref<engine::UIView> _extraRewardContainer;
    bool keepCategoriesAlwaysVisible = true;

    // Drift category.
    bool EnableDrift = true;
    float RequiredDriftAngle = 27.0f;     // degrees, exceeded
    float RequiredDriftVeclocity = 6.0f;  // m/s, exceeded
    float RetriveDriftTime = 3.0f;        // grace seconds after its last valid moment
    engine::Ref<engine::Text> _gainDriftScore;
    engine::Ref<engine::UIView> _driftContainer;
    // Speed category.
    bool EnableSpeed = true;
    float RequireSpeed = 27.0f;  // m/s
    float RetriveSpeedTime = 3.0f;
    engine::Ref<engine::Text> _gainSpeedScore;
    engine::Ref<engine::UIView> _speedContainer;
    // Jump category.
    bool EnableJump = true;
    float RetriveJumpTime = 5.0f;
    engine::Ref<engine::Text> _gainJumpScore;
    engine::Ref<engine::UIView> _jumpContainer;
    engine::Ref<CurrencySO> _rewardCurrency;

    void InitializeMechanic();
    // Ends the stunt run: stops the categories, records and pays the run total.
    void StopMechanic();
    void FellOut() { StopMechanic(); }
    // A target's bonus (times the multiplier).
    void StuntReward(int reward);
    // The player's car touched the ground or was hit: restarts the air-time requirement.
    void RegisterPlayerCollision();
    // The wheels below `tr`, depth first, each once.
    static std::vector<engine::Ref<Vexa::Wheel>> SearchForWheels(engine::Transform* tr);
    void StopDrift() { StopCategory(kDrift); }

    enum Kind { kDrift, kSpeed, kJump, kKinds };
    static const char* KindName(Kind k);
    bool IsActive(Kind k) const { return state[k].active; }
    float Gained(Kind k) const { return state[k].gained; }
    // How many times the category started since the level was loaded.
    int Count(Kind k) const { return state[k].count; }
    void HideUI();
    void ShowUI();

    static int GetBestScore(int trackSeed);
    static float GetBestTime(int trackSeed);

    // --- Scoring rules ---
    static float Multiplier(float totalScore);  // 1, else total^0.41 / 50 + 1
    static float DriftPoints(float speed, float angleDeg, float dt);
    static float SpeedPoints(float over, float dt);
    static float JumpPoints(float speed, float gravity, float dt);

    // One physics step at game time `now`. `grounded`: a wheel touches the ground and lives;
    // `airborne`: no wheel touches the ground.
    struct StepInput {
        float now = 0.0f;
        float dt = 0.02f;
        float speed = 0.0f;
        float angleDeg = 0.0f;  // heading to velocity
        bool drivingWheelOnGround = false;
        bool airborne = false;
        float gravity = 9.81f;  // |vertical gravity|
    };
    void UpdateMechanic(const StepInput& in);

    float TotalGainScore() const { return totalGainScore; }
    float GainMultiplier() const { return gainMultiplier; }
    int BankedScore() const { return bankedScore; }
    int CurrencyPaid() const { return currencyPaid; }
    float LastCollisionTime() const { return lastCollisionTime; }
    const std::vector<engine::Ref<Vexa::Wheel>>& Wheels() const { return wheels; }
    int LevelNumber() const;
    // For the run report: the targets collected since the level was loaded, by object name, and
    // the time the player's car spent upside down with a wheel on the ground (a loop driven).
    void NoteTargetCollected(const std::string& name) { collectedTargets.push_back(name); }
    const std::vector<std::string>& CollectedTargets() const { return collectedTargets; }
    float UpsideDownOnWheelsTime() const { return upsideDownOnWheels; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { Instance.Release(this); }

private:
    struct CategoryState {
        bool active = false;
        float lastValidTime = -99999.0f;
        float gained = 0.0f;
        float startTime = 0.0f;
        int count = 0;
    };
    float RetriveTime(Kind k) const;
    engine::Text* Label(Kind k) const;
    engine::UIView* Container(Kind k) const;
    // A valid moment of the category: starts it after its grace time and adds the points.
    void Valid(Kind k, float points, float now);
    // An invalid moment: stops the category once its grace time has passed.
    void Invalid(Kind k, float now);
    void StartCategory(Kind k, float now);
    void StopCategory(Kind k);

    engine::Routine HideBonus();

    CategoryState state[kKinds];
    std::vector<std::string> collectedTargets;
    float upsideDownOnWheels = 0.0f;
    engine::RoutineHandle hideBonus;

    engine::Ref<engine::Rigidbody> playerRB;
    float totalGainScore = 0.0f;
    float gainMultiplier = 1.0f;
    float _deltaTime = 0.02f;
    float lastCollisionTime = 0.0f;
    float stuntsStartTime = 0.0f;
    std::vector<engine::Ref<Vexa::Wheel>> wheels;
    bool wasVisible = false;
    bool running = false;
    int bankedScore = 0;
    int currencyPaid = 0;
};
