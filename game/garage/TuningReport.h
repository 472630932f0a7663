#pragma once
// The run report's view of a car's tuning: its string, wheel set and mounted model, and the
// colour of each part group, so a scripted run can read back what the tuning screen did.
#include <nlohmann/json_fwd.hpp>

class CarTuning;

namespace TuningReport {

void Describe(CarTuning& car, nlohmann::json& out);

}  // namespace TuningReport
