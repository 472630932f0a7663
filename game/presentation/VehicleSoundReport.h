#pragma once
// The "vehicle_sound" section of the run report: when the player's car collided and which
// one-shot sounds it played (clip, time, volume), so a scripted run can check that a hit is
// heard when it happens. Keeps the first 200 of each.
#include <string>

namespace Vexa::VehicleSoundReport {

// Makes sure the section is in the report (empty lists until something happens).
void Open();
void Collision(float timeS);
void OneShot(const std::string& clip, float timeS, float volume);

}  // namespace Vexa::VehicleSoundReport
