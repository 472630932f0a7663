#pragma once
// PositioningAIControl: an AI driver that follows a route. It finds where along its AIPath the
// car starts and keeps a progress point that never falls behind the car; race and drift bots
// derive from it. The player binding leaves a car driven by one of these in the AI's hands.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ai/AIPath.h"
#include "game/ai/BaseAIControl.h"

namespace Vexa {

class PositioningAIControl : public BaseAIControl {
    ENGINE_TYPE(PositioningAIControl, Vexa::BaseAIControl)
public:
    engine::Ref<Vexa::AIPath> AIPath;
    float SpeedLimit = 0.0f;  // the path's limit at the progress point, m/s

    float ProgressDistance() const { return progressDistance_; }
    const Vexa::AIPath::RoutePoint& ProgressPoint() const { return progressPoint_; }
    // The two look-ahead points of the race and drift drivers (see LookAhead).
    const Vexa::AIPath::RoutePoint& TargetPoint() const { return targetPoint_; }
    const Vexa::AIPath::RoutePoint& TurnPredictionPoint() const { return turnPredictionPoint_; }
    bool Finished() const;
    // Whole path lengths covered since the start on a looped path (0 on an open one).
    int Lap() const;
    float OffPathSeconds() const { return offPathSeconds_; }
    // Seconds of each whole path length covered, and how often this car passed another
    // driver on its path.
    const std::vector<float>& LapTimes() const { return lapTimes_; }
    int Overtakes() const { return overtakes_; }
    float MaxLateralOffset() const { return maxLateral_; }
    // How far the car's centre has been beyond the overtaking room on its side, at most.
    float MaxOutsideZone() const { return maxOutsideZone_; }

    void StartUp() override;

    // Every route follower of the scene, for the run report.
    static std::vector<engine::Ref<PositioningAIControl>>& Drivers();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Progress tracking: moves the progress point up to the car and reads the speed limit.
    void TrackProgress();
    // Shared by the race and drift drivers: the halt at the end of an open path. True when
    // the step ends there.
    bool HaltAtEnd();
    // Places the steering target and the turn-prediction point ahead of the progress point,
    // farther the faster the car goes.
    void LookAhead();

    Vexa::AIPath::RoutePoint targetPoint_;
    Vexa::AIPath::RoutePoint turnPredictionPoint_;

private:
    void MeasureOffPath();
    void CountLapsAndOvertakes();

    float progressDistance_ = 0.0f;
    float startDistance_ = 0.0f;
    Vexa::AIPath::RoutePoint progressPoint_;
    float offPathSeconds_ = 0.0f;
    float maxLateral_ = 0.0f;
    float maxOutsideZone_ = 0.0f;
    std::vector<float> lapTimes_;
    int lapsTimed_ = 0;
    float lapStartTime_ = 0.0f;
    struct Order {
        engine::Ref<PositioningAIControl> other;
        bool ahead = false;
    };
    std::vector<Order> order_;
    int overtakes_ = 0;
};

}  // namespace Vexa
