/*
 * Turns the state of every vehicle's damage controller into JSON. Register hands the run report a
 * callback, and each run of it calls Describe for the cars found at that moment, so nothing is
 * cached between reports.
 */
#include "game/damage/DamageRunReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/RunReport.h"
#include "engine/core/Runtime.h"
#include "game/damage/DetachableObject.h"
#include "game/damage/GlassDO.h"
#include "game/damage/VehicleDamageController.h"

namespace Vexa::DamageRunReport {
namespace {

nlohmann::json Describe(const VehicleDamageController& car) {
    int loose = 0, detached = 0, broken = 0;
    for (const auto& part : car.DetachableObjects) {
        if (!part) continue;
        // Detachment is tested first because a detached part still counts as loose; this way
        // "parts_loose" holds just the parts still hanging.
        if (part->IsDetached())
            ++detached;
        else if (part->IsLoose())
            ++loose;
    }
    nlohmann::json health = nlohmann::json::object();
    for (const auto& collector : car.DamageableObjects) {
        const DamageableObject* object = collector.DamageableObject.Get();
        if (!object) continue;
        if (object->IsDead() && dynamic_cast<const GlassDO*>(object)) ++broken;
        // Percent with one decimal: 0.4567 becomes 456.7, rounds to 457 and is written as 45.7.
        // Objects with the same name share one key, and the last one stays.
        health[object->gameObject()->name] = std::round(object->HealthPercent() * 1000.0) / 10.0;
    }
    return {{"name", car.gameObject()->name}, {"vertices_moved", car.VerticesMoved()},
            {"parts_loose", loose},           {"parts_detached", detached},
            {"panes_broken", broken},         {"health", std::move(health)}};
}

}  // namespace

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RunReport::AddSection("damage", [](nlohmann::json& out) {
        nlohmann::json cars = nlohmann::json::array();
        // With no current runtime there is no scene to search, and "cars" is written as an empty
        // array.
        if (engine::Runtime::Current())
            for (const auto* car : engine::FindObjectsOfType<VehicleDamageController>())
                cars.push_back(Describe(*car));
        out = {{"cars", std::move(cars)}};
    });
}

}  // namespace Vexa::DamageRunReport
