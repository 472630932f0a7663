#pragma once
// Checks a car's engine and gearbox settings once, at the car's creation: a value the drivetrain
// cannot use is logged with the car's name and replaced (a non-number by the default, an idle
// above the maximum RPM by the maximum), so a bad template still drives predictably.
#include <string>

namespace Vexa {

struct EngineConfig;
struct GearboxConfig;

void CheckCarSettings(EngineConfig& engine, GearboxConfig& gearbox, const std::string& owner);

}  // namespace Vexa
