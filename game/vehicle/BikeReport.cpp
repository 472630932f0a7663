#include "game/vehicle/BikeReport.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/vehicle/BikeController.h"
#include "game/vehicle/SceneListReport.h"
#include "game/vehicle/Wheel.h"

namespace Vexa::BikeReport {

void Ensure() {
    static bool added = false;
    if (added) return;
    added = true;
    AddSceneListReport<BikeController>("bikes", &Describe);
}

void Describe(const BikeController& bike, nlohmann::json& out) {
    out["name"] = bike.gameObject()->name;
    // Roll is positive to the left; the report reads positive to the rider's right.
    out["lean_deg"] = std::round(-bike.Roll() * 100.0) / 100.0;
    // Nose up positive; with the wheels' ground contact it shows wheelies and stoppies.
    const engine::Vec3 f = bike.transform()->forward();
    out["pitch_deg"] = std::round(std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 5729.578) / 100.0;
    const Wheel* front = bike.FrontWheel();
    const Wheel* rear = bike.RearWheel();
    out["front_grounded"] = front && front->IsGrounded();
    out["rear_grounded"] = rear && rear->IsGrounded();
    out["in_crash"] = bike.InCrash();
    out["crashes"] = bike.Crashes();
}

}  // namespace Vexa::BikeReport
