#pragma once
// TrailerReport: the run report's "trailers" section and the same list in every sample: per
// trailer in the scene its hitch state, towing car, gap and angle to the car's hitch, joint
// count, leg and brake. Added the first time a trailer is created.
#include <nlohmann/json_fwd.hpp>

namespace Vexa {

class TrailerController;

namespace TrailerReport {

// Adds the section and the sample field once per process.
void Ensure();
// "parked", "pulling_in", "towed", "unhitched" or "broken".
const char* StateName(const TrailerController& trailer);
void Describe(const TrailerController& trailer, nlohmann::json& out);

}  // namespace TrailerReport
}  // namespace Vexa
