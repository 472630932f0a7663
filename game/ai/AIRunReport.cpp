/*
 * Writes a snapshot of each live driver into the run report as a JSON array. Register hands Fill
 * to the report as a callback, and Fill reads the drivers' counters and their cars without
 * changing them. Drivers are first gathered into a plain list, because placing one means comparing
 * it with the others.
 */
#include "game/ai/AIRunReport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/core/Transform.h"
#include "game/ai/DriftAIControl.h"
#include "game/vehicle/CarController.h"

namespace Vexa::AIRunReport {
namespace {

// Rounds halves away from zero: 12.3456 with 2 digits becomes 1234.56, then 1235, then 12.35.
double Rounded(double v, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

void Fill(nlohmann::json& out) {
    // Starting from an explicit array makes a scene without drivers report an empty list rather
    // than null.
    out = nlohmann::json::array();
    std::vector<PositioningAIControl*> drivers;
    for (const auto& d : PositioningAIControl::Drivers())
        if (d) drivers.push_back(d.Get());
    for (PositioningAIControl* d : drivers) {
        // Place among the drivers on the same path, by distance covered (1 leads).
        int place = 1;
        for (const PositioningAIControl* other : drivers)
            if (other != d && other->AIPath.Get() == d->AIPath.Get() &&
                other->ProgressDistance() > d->ProgressDistance())
                ++place;
        // The car may be missing; width and speed are then reported as 0.
        const CarController* car = d->Car();
        const engine::Vec3 p = d->transform()->position();
        nlohmann::json e;
        e["name"] = d->gameObject()->name;
        e["kind"] = d->Kind();
        e["ready"] = d->IsReady();
        e["progress"] = Rounded(d->ProgressDistance(), 2);
        e["lap"] = d->Lap();
        e["path_length_m"] = d->AIPath ? Rounded(d->AIPath->Length(), 2) : 0.0;
        e["stuck_resets"] = d->StuckResets();
        e["stuck_reverses"] = d->StuckReverses();
        e["stuck_s"] = Rounded(d->StuckSeconds(), 3);
        e["off_path_s"] = Rounded(d->OffPathSeconds(), 3);
        e["max_lateral_m"] = Rounded(d->MaxLateralOffset(), 3);
        e["max_outside_zone_m"] = Rounded(d->MaxOutsideZone(), 3);
        e["car_width_m"] = car ? Rounded(car->Bounds().Size().x, 3) : 0.0;
        e["car_contacts"] = d->CarContacts();
        nlohmann::json touches = nlohmann::json::array();
        for (float t : d->TouchTimes()) touches.push_back(Rounded(t, 2));
        e["touch_times_s"] = std::move(touches);
        e["overtakes"] = d->Overtakes();
        nlohmann::json laps = nlohmann::json::array();
        for (float t : d->LapTimes()) laps.push_back(Rounded(t, 2));
        e["lap_times_s"] = std::move(laps);
        // The factor turns m/s into km/h: 20 becomes 72.
        e["speed_kmh"] = car ? Rounded(car->CurrentSpeed() * 3.6, 2) : 0.0;
        e["position"] = place;
        e["world_position"] = {Rounded(p.x, 2), Rounded(p.y, 2), Rounded(p.z, 2)};
        // Only drift drivers carry the bend figures, so a reader of the report must expect these
        // keys to be absent from other entries.
        if (const auto* drift = dynamic_cast<const DriftAIControl*>(d)) {
            e["bend_s"] = Rounded(drift->BendSeconds(), 3);
            e["bend_slide_s"] = Rounded(drift->BendSlideSeconds(), 3);
            e["bends"] = drift->Bends();
            e["bends_held"] = drift->BendsHeld();
        }
        out.push_back(std::move(e));
    }
}

}  // namespace

void Register() {
    // The flag outlives the call, so however many drivers register, the section is added once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("ai", Fill);
}

}  // namespace Vexa::AIRunReport
