/*
 * Ties a car to a route through one number, its distance along the path. StartUp settles the path
 * and config and finds the nearest point; after that TrackProgress pushes the distance forward and
 * refreshes the speed limit, the off-path figures, the laps and the overtakes from it. LookAhead
 * and HaltAtEnd read the same distance. All drivers also share a static list, through which each
 * compares its distance with others on its path.
 */
#include "game/ai/PositioningAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ai/AIRunReport.h"
#include "game/vehicle/CarController.h"

namespace Vexa {

using engine::Vec3;

void PositioningAIControl::Reflect(engine::TypeBuilder<PositioningAIControl>& t) {
    t.Field("AIPath", &PositioningAIControl::AIPath);
}

std::vector<engine::Ref<PositioningAIControl>>& PositioningAIControl::Drivers() {
    static std::vector<engine::Ref<PositioningAIControl>> drivers;
    return drivers;
}

void PositioningAIControl::Awake() {
    auto& all = Drivers();
    // References to destroyed drivers read as null and are dropped here, so the shared list does
    // not keep growing.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& d) { return !d; }), all.end());
    all.emplace_back(this);
    AIRunReport::Register();
}

void PositioningAIControl::OnDestroy() {
    auto& all = Drivers();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const auto& d) { return !d || d.Get() == this; }),
              all.end());
}

void PositioningAIControl::OnDisable() {
    OutputsToRest();
}

bool PositioningAIControl::Finished() const {
    const Vexa::AIPath* path = AIPath.Get();
    return path && !path->LoopedPath && progressDistance_ >= path->Length();
}

int PositioningAIControl::Lap() const {
    const Vexa::AIPath* path = AIPath.Get();
    if (!path || !path->LoopedPath || path->Length() <= 0.0f) return 0;
    // Counted from where the car started, with a distance that is not wrapped on a loop: started
    // at 30 m on a 100 m loop, a distance of 250 gives floor(2.2) = 2 laps.
    return static_cast<int>(std::floor((progressDistance_ - startDistance_) / path->Length()));
}

void PositioningAIControl::StartUp() {
    // Reset first, so that each early return below leaves it false for derived drivers to test.
    ready_ = false;
    Vexa::AIPath* path = AIPath.Get();
    // A path with fewer than two waypoints is no route: it counts as missing.
    if (!path || !path->IsValid()) path = Vexa::AIPath::FirstPath();
    if (!path) {
        engine::Log::Error("AIPath not found");
        SetEnabled(false);
        return;
    }
    AIPath = path;
    if (!AIConfigAsset && !path->AIConfigAsset) {
        engine::Log::Error("AIConfig not found");
        SetEnabled(false);
        return;
    }
    // The driver's own asset wins; the path's only fills a gap. Derived drivers read their
    // settings from this member after the base StartUp.
    if (!AIConfigAsset) AIConfigAsset = path->AIConfigAsset;
    BaseAIControl::StartUp();
    if (!ready_) return;

    const Vec3 car = transform()->position();
    float best = (path->GetRoutePoint(0.0f).Position - car).SqrMagnitude();
    float bestDist = 0.0f;
    // Samples every half metre and tests for the end after sampling, so the end is covered too: a
    // 10.2 m path is sampled up to 10.5. Of equally near points the earliest is kept.
    for (float s = 0.5f;; s += 0.5f) {
        const float d = (path->GetRoutePoint(s).Position - car).SqrMagnitude();
        if (d < best) {
            best = d;
            bestDist = s;
        }
        if (s >= path->Length()) break;
    }
    progressDistance_ = bestDist;
    startDistance_ = bestDist;
    lapStartTime_ = engine::Time::time();
    progressPoint_ = path->GetRoutePoint(bestDist);
}

void PositioningAIControl::TrackProgress() {
    Vexa::AIPath* path = AIPath.Get();
    if (!path) return;
    const Vec3 car = transform()->position();
    // At 20 m/s and 0.02 s the car covers 0.4 m, so the 0.5 m floor applies. It also keeps the
    // loop advancing when the car stands or rolls backwards.
    const float advance = std::fmax(Car()->CurrentSpeed() * engine::Time::fixedDeltaTime(), 0.5f);
    // The point comes to rest at the car: at the end of an open path (zero direction) or at
    // the farthest point of a loop. The bound only guards against a path that never does.
    const int maxAdvances = static_cast<int>(path->Length() / 0.5f) + 8;
    // A negative dot product means the point lies behind the car along the route. The point is
    // only moved forward, so a car driving back does not pull it along.
    for (int k = 0; k < maxAdvances &&
                    Vec3::Dot(progressPoint_.Position - car, progressPoint_.Direction) < 0.0f;
         ++k) {
        progressDistance_ += advance;
        progressPoint_ = path->GetRoutePoint(progressDistance_);
    }
    SpeedLimit = progressPoint_.SpeedLimit;
    MeasureOffPath();
    CountLapsAndOvertakes();
}

void PositioningAIControl::CountLapsAndOvertakes() {
    const int lap = Lap();
    const float now = engine::Time::time();
    if (lap > lapsTimed_) {
        lapTimes_.push_back(now - lapStartTime_);
        lapStartTime_ = now;
        lapsTimed_ = lap;
    }
    // An overtake: another driver on this path that was ahead on the road is now behind.
    // Positions on a loop are compared the short way round, and a car counts as ahead or
    // behind only once it is clear by more than a few metres, so running side by side is
    // no string of passes.
    constexpr float kClear = 3.0f;
    const float length = AIPath ? AIPath->Length() : 0.0f;
    for (const auto& ref : Drivers()) {
        const PositioningAIControl* other = ref.Get();
        if (!other || other == this || other->AIPath.Get() != AIPath.Get()) continue;
        float d = progressDistance_ - other->progressDistance_;
        // Removes whole laps from the gap: on a 400 m loop, a lead of 390 becomes -10, that is, 10
        // m behind.
        if (AIPath && AIPath->LoopedPath && length > 0.0f)
            d -= length * std::floor(d / length + 0.5f);
        auto it = std::find_if(order_.begin(), order_.end(),
                               [&](const auto& o) { return o.other.Get() == other; });
        if (it == order_.end()) {
            // The first meeting only records who is ahead and counts no pass.
            order_.push_back({engine::Ref<PositioningAIControl>(ref.Get()), d > 0.0f});
            continue;
        }
        if (d > kClear) {
            // On a loop the gap flips sign at half a length without any pass: on 400 m, -201
            // becomes 199. Requiring less than a quarter, here 100, keeps that from counting,
            // though the order is still updated.
            if (!it->ahead && (length <= 0.0f || d < 0.25f * length)) ++overtakes_;
            it->ahead = true;
        } else if (d < -kClear) {
            it->ahead = false;
        }
    }
}

void PositioningAIControl::MeasureOffPath() {
    const Vec3 dir = progressPoint_.Direction;
    if (dir.SqrMagnitude() < 0.5f) return;
    // Up cross forward points right, so a positive lateral offset is to the right of the path.
    const Vec3 right = Vec3::Cross(Vec3::Up(), dir).Normalized();
    const float lateral = Vec3::Dot(transform()->position() - progressPoint_.Position, right);
    maxLateral_ = std::fmax(maxLateral_, std::fabs(lateral));
    // Off the path: the whole car beyond the overtaking room on that side.
    const float width = Car()->Bounds().Size().x;
    const float room =
        lateral >= 0.0f ? progressPoint_.OvertakeZoneRight : progressPoint_.OvertakeZoneLeft;
    maxOutsideZone_ = std::fmax(maxOutsideZone_, std::fabs(lateral) - room);
    // Stricter than the figure above: with 3 m of room and a 2 m wide car, time counts only beyond
    // 5 m, while maxOutsideZone_ grows from 3 m.
    if (std::fabs(lateral) > room + width) offPathSeconds_ += engine::Time::fixedDeltaTime();
}

bool PositioningAIControl::HaltAtEnd() {
    const Vexa::AIPath* path = AIPath.Get();
    if (!path || path->LoopedPath) {
        handBrake_ = false;
        return false;
    }
    // Written on each call, released as well as pulled, so a driver must set its own handbrake
    // after this call.
    handBrake_ = progressDistance_ >= path->Length();
    if (!handBrake_) return false;
    horizontal_ = 0.0f;
    SetVertical(0.0f);
    return true;
}

void PositioningAIControl::LookAhead() {
    Vexa::AIPath* path = AIPath.Get();
    const float speed = Car()->CurrentSpeed();
    // A fixed distance plus a share that grows with speed: 5 m and 0.5 s at 20 m/s reach 15 m past
    // the progress point. The path must be set.
    targetPoint_ = path->GetRoutePoint(ProgressDistance() + OffsetToTargetPoint() +
                                       SpeedFactorToTargetPoint() * speed);
    turnPredictionPoint_ = path->GetRoutePoint(ProgressDistance() + OffsetTurnPrediction() +
                                               SpeedFactorToTurnPrediction() * speed);
}

}  // namespace Vexa

ENGINE_REGISTER(Vexa::PositioningAIControl)
