/*
 * Fills a caller's JSON object with one car's tuning as the car holds it now, going through
 * CarTuning and the wheel's transform. Nothing on the car is meant to change, and keys already in
 * the object under other names stay.
 */
#include "game/garage/TuningReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/garage/CarTuning.h"
#include "game/garage/WheelTuner.h"

namespace TuningReport {

void Describe(CarTuning& car, nlohmann::json& out) {
    out["name"] = car.gameObject()->name;
    out["tuning"] = car.TuningToString();
    out["wheels_id"] = car.wheelsID;
    // The model on the first wheel: its holder's active child after the car's own first one.
    std::string model;
    if (!car.Wheels.empty() && car.Wheels.front()) {
        engine::Transform* holder = car.Wheels.front()->transform();
        // Child 0 is skipped. There is no break, so with several active children the last one
        // names the model; without wheels the name stays empty.
        for (int i = 1; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->gameObject()->activeSelf())
                model = holder->GetChild(i)->gameObject()->name;
    }
    out["wheel_model"] = model;
    nlohmann::json colors = nlohmann::json::object();
    for (const TuningCategory& category : car.tuningCategories) {
        const engine::Color c = category.GetColor();
        const auto& names = engine::EnumNames<TuningType>::names;
        // The cast turns a negative type into a huge index, so it fails the bounds test and is
        // filed under "?" like one past the last name.
        const auto index = static_cast<size_t>(category.TuningType);
        colors[index < names.size() ? names[index] : "?"] = {c.r, c.g, c.b, c.a};
    }
    out["colors"] = colors;
    out["front_height_m"] = car.GetFrontWheelH();
    out["rear_height_m"] = car.GetRearWheelH();
    out["front_camber_deg"] = car.GetFrontWheelRoll();
    out["rear_camber_deg"] = car.GetRearWheelRoll();
    out["front_size"] = car.GetFrontWheelSize();
    out["rear_size"] = car.GetRearWheelSize();
}

}  // namespace TuningReport
