#pragma once
// BikeReport: the run report's "bikes" section and the same list in every sample: per bike
// in the scene its lean (positive to the right), whether the rider is down and how often the
// bike crashed. Added the first time a bike is created.
#include <nlohmann/json_fwd.hpp>

namespace Vexa {

class BikeController;

namespace BikeReport {

// Adds the section and the sample field once per process.
void Ensure();
void Describe(const BikeController& bike, nlohmann::json& out);

}  // namespace BikeReport
}  // namespace Vexa
