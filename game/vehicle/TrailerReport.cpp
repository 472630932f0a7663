/*
 * Describes each trailer for the run report by reading its state without changing it. Ensure
 * registers Describe as the callback of the "trailers" list, and Describe fills one JSON object
 * per trailer, taking the hitch state from StateName. Values that need a towing car and both
 * connectors are written as null when one is absent, so the keys stay the same.
 */
#include "game/vehicle/TrailerReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/physics/ConfigurableJoint.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/SceneListReport.h"
#include "game/vehicle/TrailerController.h"
#include "game/vehicle/Wheel.h"

namespace Vexa::TrailerReport {
namespace {

using engine::Vec3;

// Scales, rounds and scales back: 1.23456 with 3 digits becomes 1235 and then 1.235. Halves round
// away from zero.
double Rounded(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

}  // namespace

// Every trailer's Awake calls this; the static flag lets only the first call register the list.
void Ensure() {
    static bool added = false;
    if (added) return;
    added = true;
    AddSceneListReport<TrailerController>("trailers", &Describe);
}

// Car and joint are checked separately because they can disagree between physics steps.
// "unhitched" is the short time when the car is cleared but FixedUpdate has not yet removed the
// joint.
const char* StateName(const TrailerController& trailer) {
    const bool car = trailer.ConnectedToCar() != nullptr;
    const engine::ConfigurableJoint* joint = trailer.Joint();
    if (car && !joint) return "broken";
    if (!car) return joint ? "unhitched" : "parked";
    // The joint cannot be null here, since both cases without one have returned above.
    return joint->linearLimit.limit > 0.0f ? "pulling_in" : "towed";
}

void Describe(const TrailerController& trailer, nlohmann::json& out) {
    out["name"] = trailer.gameObject()->name;
    out["state"] = StateName(trailer);
    const Vec3 p = trailer.transform()->position();
    out["position"] = {Rounded(p.x, 3), Rounded(p.y, 3), Rounded(p.z, 3)};
    const CarController* car = trailer.ConnectedToCar();
    out["car"] = car ? nlohmann::json(car->gameObject()->name) : nlohmann::json(nullptr);
    if (car && car->TrailerConnectorPosition && trailer.TrailerConnectorPosition) {
        out["gap_m"] = Rounded(Vec3::Distance(car->TrailerConnectorPosition->position(),
                                              trailer.TrailerConnectorPosition->position()),
                               3);
        // Both headings are flattened so that slopes do not add to the angle; only the turn about
        // the vertical axis counts.
        const Vec3 c = car->transform()->forward(), t = trailer.transform()->forward();
        out["hitch_angle_deg"] =
            Rounded(Vec3::SignedAngle(Vec3(c.x, 0.0f, c.z), Vec3(t.x, 0.0f, t.z), Vec3::Up()), 2);
    } else {
        out["gap_m"] = nullptr;
        out["hitch_angle_deg"] = nullptr;
    }
    // Counts the components on the object instead of asking Joint(), so a leftover second joint
    // would show as 2.
    int joints = 0;
    for (const auto* j : trailer.GetComponents<engine::ConfigurableJoint>())
        if (!j->IsDestroying()) ++joints;
    out["joints"] = joints;
    const engine::GameObject* leg = trailer.TrailerSupportObject.Get();
    // True when the leg is nearer its towing position than its parked one; false without a leg or
    // at equal distances.
    out["leg_up"] =
        leg &&
        Vec3::Distance(leg->transform()->localPosition(), trailer.ConnectedSupportPosition) <
            Vec3::Distance(leg->transform()->localPosition(), trailer.DisconnectedSupportPosition);
    float brake = 0.0f;
    int wheels = 0;
    for (const auto& wheel : trailer.Wheels) {
        // Skipping wheels without brake torque also avoids a division by zero. Two wheels at 0.5
        // and 1.0 of their maximum report 0.75.
        if (!wheel || wheel->MaxBrakeTorque <= 0.0f) continue;
        brake += wheel->CurrentBrakeTorque / wheel->MaxBrakeTorque;
        ++wheels;
    }
    out["brake"] = Rounded(wheels ? brake / wheels : 0.0f, 3);
}

}  // namespace Vexa::TrailerReport
