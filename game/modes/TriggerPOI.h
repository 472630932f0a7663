#pragma once
// TriggerPOI: a point of interest, a parking spot made of one or more trigger boxes. The
// player's car parks in all of them at once, lined up with the spot either way round, until
// the progress fills: a column in the world that grows (green) or the on-screen bar of
// POIScreen. Leaving early drains the progress faster than it filled; once full the point is
// done and raises onCollected.
#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine
class CarEnterTrigger;

class TriggerPOI : public engine::Behaviour {
    ENGINE_TYPE(TriggerPOI, engine::Behaviour)

    enum class AnimationType { Indicator = 0, UI = 1 };

    // --- Designer fields ---
    AnimationType _animationType = AnimationType::Indicator;
    std::vector<engine::Ref<CarEnterTrigger>> carEnters;
    int accaptableAngle = 90;  // degrees
    float WaitDuration = 3.0f;
    float WaitSpeed = 1.0f;
    engine::Ref<engine::Transform> _indicatorTr;
    engine::Ref<engine::Material> _poiIncrease, _poiDecrease;
    engine::BoundEvent onCollected;

    // --- State ---
    engine::Ref<engine::MeshRenderer> _indicatorMeshRenderer;
    bool isPlayerInTrigger = false;
    float startX = 1.0f, startZ = 1.0f, startY = 1.0f;

    void InitizalizeDeliveryPoint();
    // Re-checks the parking (on each entry and exit of one of its triggers).
    void UpdatePlayerEnter();
    void EnablePoint();
    void DisablePoint();
    void DisablePoint(engine::Material* mat);

    // Whether a car at `degreesBetweenForwards` to the spot is lined up with it.
    bool AngleAccepted(float degreesBetweenForwards) const;
    // 0..1 while the progress runs; 1 once done, until the next start.
    float Progress() const;
    bool IsDone() const { return done_; }
    bool IsFilling() const { return progress_.IsRunning(); }

    void Start() override;
    void Awake() override;
    void OnDestroy() override;

    static const std::vector<engine::Ref<TriggerPOI>>& All();

private:
    engine::Routine ProgressRoutine();
    engine::Routine Deactivation();
    void SetIndicatorMaterial(engine::Material* mat);
    void Finish(bool done);

    engine::RoutineHandle progress_, deactivation_;
    float waited_ = 0.0f;
    bool done_ = false;
    bool doneWhileIn_ = false;  // done, and the car has not left since
    bool warnedNoRenderer_ = false;
};

ENGINE_ENUM_NAMES(TriggerPOI::AnimationType, "Indicator", "UI")
